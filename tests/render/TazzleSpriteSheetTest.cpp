// Sheet and row look-ups never fail, and the glyph cache answers the first row of a character.
#include "tests/render/SpriteFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace rendertest {
namespace {

// Checks how sprite sheets and their rows answer look-ups, on the three-row sheet from MakeSheet
// and on a font sheet built here. A row, cell or index that is asked for and missing falls back to
// the first one, while animations and glyphs answer null instead. Fallbacks are checked together
// with what they log. The last tests cover the glyph cache, which has to follow changes to the
// rows and must not tie a copy to its source.
TEST(TazzleSpriteSheetTest, RowLookupsFallBackToTheFirstRow) {
    auto sheet = MakeSheet();
    EXPECT_EQ(sheet->GetRow(30)->name, "Four");
    EXPECT_EQ(sheet->GetRow(99)->name, "Walker");
    EXPECT_EQ(sheet->GetRowByName("Box")->key, 20);
    EXPECT_EQ(sheet->GetRowByName("box")->key, 10) << "names are case-sensitive";
    EXPECT_EQ(sheet->GetIndexByName("Missing"), 0);
    // Position 0 is both the real place of Walker and the answer for a missing name, so a caller
    // cannot tell the two apart by the index.
    EXPECT_EQ(sheet->GetIndexByName("Walker"), 0);
    EXPECT_EQ(sheet->GetIndex(20), 1);
    EXPECT_EQ(sheet->GetIndex(99), 0);
    EXPECT_EQ(sheet->GetTotalCellCount(), 13);
    EXPECT_EQ(TazzleSpriteSheet().GetIndex(1), 0) << "an empty sheet answers position 0";
    EXPECT_EQ(TazzleSpriteSheet().GetRow(1), nullptr);
}

TEST(TazzleSpriteSheetTest, ANamedRowTheSheetLacksIsLoggedOnceAndTheFirstRowStandsIn) {
    auto sheet = MakeSheet();
    test::LogCapture log;
    EXPECT_EQ(sheet->GetRowByName("Lamp")->name, "Walker");
    EXPECT_EQ(sheet->GetRowByName("Lamp")->name, "Walker");
    // Two failed look-ups of the same name leave a single entry, so a name asked for every frame
    // does not flood the log.
    EXPECT_EQ(log.Count("no row \"Lamp\""), 1) << log.All();
    // The first row asked for by its own name, and no name at all, are no fault.
    sheet->GetRowByName("Walker");
    sheet->GetRowByName("");
    EXPECT_EQ(log.Count("no row"), 1) << log.All();
}

TEST(TazzleSpriteSheetTest, KeyOfAnIndexPastTheEndIsLoggedAndFallsBack) {
    auto sheet = MakeSheet();
    test::LogCapture log;
    EXPECT_EQ(sheet->GetKey(2), 30);
    EXPECT_EQ(sheet->GetKey(3), 10);
    EXPECT_EQ(log.Count("Invalid array size"), 1);
    TazzleRow& row = sheet->rows[2];
    EXPECT_EQ(row.GetKey(3), 303);
    // This row ends at index 3, so index 4 gives its first key, 300.
    EXPECT_EQ(row.GetKey(4), 300);
    EXPECT_EQ(log.Count("Indvalid array size"), 1);
}

TEST(TazzleSpriteSheetTest, CellAndAnimationLookups) {
    auto sheet = MakeSheet();
    TazzleRow& row = sheet->rows[0];
    EXPECT_EQ(row.GetCell(103)->key, 103);
    EXPECT_EQ(row.GetCell(999)->key, 100);
    EXPECT_EQ(row.GetIndex(105), 5);
    EXPECT_EQ(row.GetIndex(999), 0);
    EXPECT_EQ(row.GetAnimationByName("walk"), nullptr) << "a row without animations";
    row.animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "4-7"));
    row.animations.push_back(MakeAnimation("walk", TazzleAnimationMode::PingPong, "0-1"));
    ASSERT_NE(row.GetAnimationByName("walk"), nullptr);
    EXPECT_EQ(row.GetAnimationByName("walk")->mode, TazzleAnimationMode::Loop) << "the first of that name";
    EXPECT_EQ(row.GetAnimationByName("Walk"), nullptr);
}

// The row AB follows A and begins with the same letter, so a look-up of A must still give key 1.
// The last row has no font character and can never be a glyph.
std::shared_ptr<TazzleSpriteSheet> FontSheet() {
    auto sheet = std::make_shared<TazzleSpriteSheet>();
    TazzleRow a = MakeRow(1, "A", 5, 7, 1, 1);
    a.fontCharacter = "A";
    TazzleRow ab = MakeRow(2, "AB", 9, 7, 1, 2);
    ab.fontCharacter = "AB";
    TazzleRow b = MakeRow(3, "B", 6, 7, 1, 3);
    b.fontCharacter = "B";
    TazzleRow kana = MakeRow(4, "a", 8, 8, 1, 4);
    kana.fontCharacter = "あ";
    TazzleRow plain = MakeRow(5, "plain", 4, 4, 1, 5);
    sheet->rows = {a, ab, b, kana, plain};
    return sheet;
}

TEST(TazzleSpriteSheetTest, GlyphOfACharacterIsItsFirstRow) {
    auto sheet = FontSheet();
    ASSERT_NE(sheet->GetRowForChar(U'A'), nullptr);
    EXPECT_EQ(sheet->GetRowForChar(U'A')->key, 1);
    EXPECT_EQ(sheet->GetRowForChar("Bxyz")->key, 3);
    // Only the first character counts, and it is cut by code point: this one takes three bytes in
    // UTF-8.
    EXPECT_EQ(sheet->GetRowForChar("あいう")->key, 4);
    EXPECT_EQ(sheet->GetRowForChar(U'C'), nullptr);
    EXPECT_EQ(sheet->GetRowForChar(""), nullptr);
    EXPECT_EQ(sheet->GetWidthOfChar(U'B'), 6);
    EXPECT_EQ(sheet->GetWidthOfChar(U' '), 0) << "no row draws the space";
}

TEST(TazzleSpriteSheetTest, ValidCharactersAreGlyphsLineFeedsAndSpaces) {
    auto sheet = FontSheet();
    EXPECT_TRUE(sheet->CharIsValid(U'\n'));
    EXPECT_TRUE(sheet->CharIsValid(U' '));
    EXPECT_FALSE(sheet->CharIsValid(U'\t'));
    EXPECT_EQ(sheet->StripInvalidChars("A\tB\n"), "AB\n");
    EXPECT_EQ(sheet->StripInvalidChars("xAあ"), "Aあ");
    // A, the space and B count; the tab and C have no row.
    EXPECT_EQ(sheet->GetValidCharCount("A B\tC"), 3);

    TazzleRow tab = MakeRow(9, "tab", 4, 4, 1, 9);
    tab.fontCharacter = "\t";
    sheet->rows.push_back(tab);
    // The sheet has already answered look-ups, so this passes only if the cache takes in a row
    // added later.
    EXPECT_EQ(sheet->StripInvalidChars("A\tB\n"), "A\tB\n") << "a row that draws the tab keeps it";
}

TEST(TazzleSpriteSheetTest, CopiesDoNotShareTheGlyphCache) {
    auto sheet = FontSheet();
    ASSERT_NE(sheet->GetRowForChar(U'A'), nullptr);
    TazzleSpriteSheet copy = *sheet;
    sheet.reset();
    ASSERT_NE(copy.GetRowForChar(U'A'), nullptr);
    // The original is gone by now, so the pointer must lead into the copy's own rows.
    EXPECT_EQ(copy.GetRowForChar(U'A'), &copy.rows[0]);
}

} // namespace
} // namespace rendertest
