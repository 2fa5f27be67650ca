// Selecting font rows and cells on a text, and the edit-mode preview of the selected cell.
#include "tests/render/text/TextFixtures.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using texttest::TextScene;

TEST(TextSelectionTest, ShiftRowWrapsAroundTheSheet) {
    TextScene scene;
    const int last = static_cast<int>(scene.font->rows.size()) - 1;
    struct Case {
        int startIndex, amount, expected;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{0, -1, last}, Case{last, 1, 0}, Case{2, 3, 5}}) {
        scene.text->selectRow(c.startIndex);
        scene.text->shiftRow(c.amount);
        EXPECT_EQ(scene.text->GetCurrentRowIndex(), c.expected) << c.startIndex << " + " << c.amount;
        EXPECT_EQ(scene.text->GetCurrentCellIndex(), 0);
    }
    scene.text->currentRowKey = 9999; // not in the sheet: the shift starts at the first row
    scene.text->shiftRow(2);
    EXPECT_EQ(scene.text->GetCurrentRowIndex(), 2);
}

TEST(TextSelectionTest, OutOfRangeSelectionsAreIgnored) {
    TextScene scene;
    scene.text->selectRow(3);
    const int key = scene.text->currentRowKey;
    scene.text->selectRow(-1);
    scene.text->selectRow(10000);
    scene.text->selectCell(1);
    EXPECT_EQ(scene.text->currentRowKey, key);
    EXPECT_EQ(scene.text->getCurrentRowName(), scene.font->rows[3].name);
}

TEST(TextSelectionTest, SetSpriteRefusesUnknownNamesAndFrames) {
    test::LogCapture log;
    TextScene scene;
    scene.text->SetSprite("glyph5");
    EXPECT_EQ(scene.text->GetCurrentRowIndex(), 4);
    scene.text->SetSprite("nothing");
    EXPECT_EQ(scene.text->GetCurrentRowIndex(), 4);
    EXPECT_EQ(log.Count("No Tazzle sprite with name nothing found!"), 1);
    scene.text->SetSprite("glyph7", 3);
    EXPECT_EQ(scene.text->GetCurrentRowIndex(), 6);
    EXPECT_EQ(log.Count("Tazzle has only 1 frames!"), 1);
}

TEST(TextSelectionTest, EditModeDrawsTheSelectedCellAlone) {
    TextScene scene;
    scene.text->editMode = true;
    scene.text->tintColor = {1, 0, 0, 1};
    scene.text->SetSprite("glyph49"); // "W", 8 x 6
    const auto& mesh = *scene.text->GetMesh();
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    EXPECT_EQ(mesh.Vertices()[1].x, 8);
    EXPECT_EQ(mesh.Vertices()[1].y, 6);
    EXPECT_FLOAT_EQ(mesh.Uvs()[3].x, scene.font->rows[48].cells[0].uv.x);
    EXPECT_EQ(mesh.Colors()[0], (engine::Color{1, 0, 0, 1}));
}

} // namespace

namespace {

// The row and cell look-ups are cached; every change of key or sheet must still be seen.
TEST(TextSelectionTest, CachedLookUpsFollowEveryChangeOfKeyAndSheet) {
    TextScene scene;
    game::TazzleText& text = *scene.text;
    text.currentRowKey = scene.font->rows[2].key;
    EXPECT_EQ(text.GetCurrentRow(), &scene.font->rows[2]);
    text.currentRowKey = scene.font->rows[5].key;
    EXPECT_EQ(text.GetCurrentRow(), &scene.font->rows[5]);
    text.currentCellKey = scene.font->rows[5].cells.front().key;
    EXPECT_EQ(text.GetCurrentCell(), &scene.font->rows[5].cells.front());
    // Another row with the same cell key: the cell of the new row (its first, as the key is not
    // there), never the cached cell of the old one.
    text.currentRowKey = scene.font->rows[6].key;
    EXPECT_EQ(text.GetCurrentCell(), &scene.font->rows[6].cells.front());
    // Another sheet with the same keys.
    auto other = texttest::MakeFont();
    text.spriteSheet = other;
    EXPECT_EQ(text.GetCurrentRow(), &other->rows[6]);
    EXPECT_EQ(text.GetCurrentCell(), &other->rows[6].cells.front());
    text.spriteSheet.reset();
    EXPECT_EQ(text.GetCurrentRow(), nullptr);
    EXPECT_EQ(text.GetCurrentCell(), nullptr);
}

} // namespace
