// The sheet tools' editing operations: rows and cells added, moved and removed, undo snapshots of a
// cell's pixels, colour replacement and the pictures of cells.
#include "tests/render/SpriteFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rendertest {
namespace {

using engine::Color;

// Edits small sheets built in memory and compares the order of keys or the atlas colours after
// each operation. Rows and cells keep their keys while their positions shift, so the order tests
// compare whole key lists. The pixel tests share a fixture whose colours encode their position, so
// a colour shows where it was read. The last tests put a sprite in a scene and step through cells,
// rows and a pending refresh.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kClear{0, 0, 0, 0};

// Reduces the rows to their keys in order, so that one comparison covers both which rows are left
// and where they stand. The overload below does the same for cells.
std::vector<int> Keys(const std::vector<TazzleRow>& rows) {
    std::vector<int> keys;
    for (const TazzleRow& row : rows) {
        keys.push_back(row.key);
    }
    return keys;
}

std::vector<int> Keys(const std::vector<TazzleCell>& cells) {
    std::vector<int> keys;
    for (const TazzleCell& cell : cells) {
        keys.push_back(cell.key);
    }
    return keys;
}

// Exact to the atlas' 8 bits a channel.
::testing::AssertionResult Same(Color actual, Color expected) {
    // Rounds to the nearest byte, so values that the atlas cannot tell apart compare equal: 0.0001
    // * 255 is 0.0255 and becomes 0.
    const auto byte = [](float c) { return std::lround(c * 255); };
    if (byte(actual.r) == byte(expected.r) && byte(actual.g) == byte(expected.g) &&
        byte(actual.b) == byte(expected.b) && byte(actual.a) == byte(expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << ")";
}

TEST(TazzleSheetEditingTest, RowsAreAddedMovedAndRemovedWhileOneAlwaysStays) {
    auto sheet = MakeSheet(); // keys 10, 20, 30
    TazzleRow& added = sheet->AddRow(40, 8, 6);
    // The reference points into the sheet's rows, so it is read before the next AddRow, which may
    // move them.
    EXPECT_EQ(added.pixelSizeX, 8);
    EXPECT_EQ(added.pixelSizeY, 6);
    EXPECT_EQ(added.newPixelSizeX, 8);
    EXPECT_EQ(added.newPixelSizeY, 6);
    EXPECT_TRUE(added.fontCharacter.empty());
    // The second argument of this form is the position: key 50 goes in at 1, between 10 and 20.
    sheet->AddRow(50, 1, 4, 4);
    sheet->AddRow(60, 99, 4, 4); // past the end: appended
    EXPECT_EQ(Keys(sheet->rows), (std::vector<int>{10, 50, 20, 30, 40, 60}));

    // The target is the position after the row has been taken out. Without 10 the list is 50, 20,
    // 30, 40, 60, and position 3 puts it between 30 and 40.
    sheet->MoveRow(0, 3);
    EXPECT_EQ(Keys(sheet->rows), (std::vector<int>{50, 20, 30, 10, 40, 60}));
    sheet->MoveRow(4, 1);
    EXPECT_EQ(Keys(sheet->rows), (std::vector<int>{50, 40, 20, 30, 10, 60}));
    // Six rows have the positions 0 to 5. A target of 6 is refused here, while AddRow turns a
    // position past the end into an append.
    sheet->MoveRow(0, 6);
    sheet->MoveRow(-1, 0);
    EXPECT_EQ(Keys(sheet->rows), (std::vector<int>{50, 40, 20, 30, 10, 60})) << "an index outside moves nothing";

    sheet->rows[0].key = 20; // two rows of key 20: the last one goes
    sheet->RemoveRowByKey(20);
    EXPECT_EQ(Keys(sheet->rows), (std::vector<int>{20, 40, 30, 10, 60}));
    // Neither key 99 nor position 7 exists, so only the call for position 1 takes a row away, the
    // one with key 40.
    sheet->RemoveRowByKey(99);
    sheet->RemoveRowByIndex(1);
    sheet->RemoveRowByIndex(7);
    EXPECT_EQ(Keys(sheet->rows), (std::vector<int>{20, 30, 10, 60}));

    test::LogCapture log;
    // Shrinking the vector directly leaves the row of key 20 at position 0. Both removals below
    // therefore name a row that exists, and only the rule about the last row stops them.
    sheet->rows.resize(1);
    sheet->RemoveRowByKey(20);
    sheet->RemoveRowByIndex(0);
    EXPECT_EQ(sheet->rows.size(), 1u);
    EXPECT_EQ(log.Count("Can't remove the only row."), 2);
}

TEST(TazzleSheetEditingTest, GlyphLookUpsStayRightWhileRowsAreEdited) {
    auto sheet = MakeBlankSheet();
    sheet->AddRow(1, 5, 7).fontCharacter = "A";
    sheet->AddRow(2, 6, 7).fontCharacter = "B";
    // Looking a glyph up before the edits means that a result remembered from here would be out of
    // date later. The look-ups below have to follow the rows and not an old address or position.
    ASSERT_EQ(sheet->GetRowForChar(U'A')->key, 1);
    for (int key = 3; key < 40; ++key) {
        sheet->AddRow(key, 0, 4, 4); // inserted at the front, reallocating the rows
    }
    // The last row is the one for "B", so this also swaps the order in which the two glyph rows
    // stand.
    sheet->MoveRow(static_cast<int>(sheet->rows.size()) - 1, 0);
    ASSERT_NE(sheet->GetRowForChar(U'A'), nullptr);
    EXPECT_EQ(sheet->GetRowForChar(U'A')->key, 1);
    EXPECT_EQ(sheet->GetRowForChar(U'B')->key, 2);
    sheet->RemoveRowByKey(1);
    // A character whose row is gone gives null, so callers have to check the pointer before using
    // it.
    EXPECT_EQ(sheet->GetRowForChar(U'A'), nullptr);
}

TEST(TazzleSheetEditingTest, CellsAndAnimationsOfARow) {
    TazzleRow row = MakeRow(1, "Walker", 16, 16, 3, 100); // keys 100, 101, 102
    TazzleCell& inserted = row.InsertCell(2, 7);
    // The reference is used only until the next insertion, which may move the cells.
    EXPECT_EQ(inserted.key, 7);
    EXPECT_EQ(inserted.delay, 200);
    EXPECT_EQ(inserted.uv, row.cells[1].uv) << "the rectangle of the cell before";
    EXPECT_EQ(row.InsertCell(0, 8).uv, engine::Rect{}) << "at the front: an empty rectangle";
    EXPECT_EQ(Keys(row.cells), (std::vector<int>{8, 100, 101, 7, 102}));

    // As with rows, the cell is taken out first: 102 leaves the end and the other cells move up by
    // one.
    row.MoveCell(4, 0);
    EXPECT_EQ(Keys(row.cells), (std::vector<int>{102, 8, 100, 101, 7}));
    // The first and the last cell now share key 7. Removal by key takes the last of them, removal
    // at position 1 takes key 8, and position 9 does not exist.
    row.cells[0].key = 7;
    row.RemoveCellByKey(7);
    row.RemoveCellByIndex(1);
    row.RemoveCellByIndex(9);
    EXPECT_EQ(Keys(row.cells), (std::vector<int>{7, 100, 101}));

    const TazzleAnimation& animation = row.AddAnimation();
    EXPECT_EQ(animation.name, "New animation");
    EXPECT_EQ(animation.mode, TazzleAnimationMode::PlayOnce);
    EXPECT_EQ(animation.startIndex, 0);
    // The range of a new animation spans the whole row, here the three cells 0 to 2.
    EXPECT_EQ(animation.endIndex, 2);
    EXPECT_EQ(animation.speed, 1);
    row.AddAnimation().name = "second";
    // Position 0 is the default animation, so "second" moves down to it. Position 5 is then
    // outside the list and changes nothing.
    row.RemoveAnimation(0);
    row.RemoveAnimation(5);
    ASSERT_EQ(row.animations.size(), 1u);
    EXPECT_EQ(row.animations[0].name, "second");

    test::LogCapture log;
    // The cell left over has key 7, so both removals match it and each one reports the refusal.
    row.cells.resize(1);
    row.RemoveCellByKey(7);
    row.RemoveCellByIndex(0);
    EXPECT_EQ(row.cells.size(), 1u);
    EXPECT_EQ(log.Count("Can't remove the last cell. Remove row instead"), 2);
    // Animations have no minimum, unlike rows and cells: the list may become empty, and removing
    // from an empty list simply returns.
    row.animations.clear();
    row.RemoveAnimation(0);
}

// An 8 x 4 atlas, pixel (x, y) coloured by its position, with a row "Pair" of two 2 x 2 cells at
// (2, 1) and (4, 1) and a row "Wide" of one 4 x 2 cell at (0, 2).
class PixelSheet : public ::testing::Test {
protected:
    PixelSheet() {
        texture = engine::Texture::Create(8, 4, kClear);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                texture->SetPixel(x, y, At(x, y));
            }
        }
        auto material = std::make_shared<engine::Material>();
        material->SetMainTexture(texture);
        // The material holds the same texture object as the fixture, so a test can change or read
        // the atlas through `texture` while the sheet works on it.
        sheet.atlas = material;
        TazzleRow pair = MakeRow(1, "Pair", 2, 2, 0, 0);
        // The rectangle is x, y, width and height as fractions of the atlas. 2 / 8 and 1 / 4 with
        // the size 2 / 8 by 2 / 4 cover pixels 2 to 3 across and 1 to 2 up.
        pair.cells.push_back({1, {2.0f / 8, 1.0f / 4, 2.0f / 8, 2.0f / 4}, 100, {}});
        pair.cells.push_back({2, {4.0f / 8, 1.0f / 4, 2.0f / 8, 2.0f / 4}, 100, {}});
        TazzleRow wide = MakeRow(2, "Wide", 4, 2, 0, 0);
        wide.cells.push_back({3, {0, 2.0f / 4, 4.0f / 8, 2.0f / 4}, 100, {}});
        // The rows are copied into the sheet, so tests have to take their cells from sheet.rows.
        sheet.rows = {pair, wide};
    }
    // The steps of 30 and 60 give each pixel its own colour and stay within a byte, at most 7 * 30
    // = 210 and 3 * 60 = 180, so the values survive storage in the atlas exactly.
    static Color At(int x, int y) { return {static_cast<float>(x * 30) / 255, static_cast<float>(y * 60) / 255, 0, 1}; }

    std::shared_ptr<engine::Texture> texture;
    TazzleSpriteSheet sheet;
};

TEST_F(PixelSheet, UndoPutsACellsPixelsBackLatestSnapshotFirst) {
    TazzleCell& cell = sheet.rows[0].cells[0];
    sheet.saveUndo(cell);
    ASSERT_EQ(cell.GetUndoHistory().size(), 1u);
    // This refers to an entry of the cell's history and is read before the next saveUndo adds to
    // it. Pixel (x, y) of the cell stands at x + y * 2.
    const game::TazzleCellPixels& snapshot = cell.GetUndoHistory().back();
    ASSERT_EQ(snapshot.size(), 4u);
    EXPECT_TRUE(Same(snapshot[0], At(2, 1))) << "bottom line first";
    EXPECT_TRUE(Same(snapshot[1], At(3, 1)));
    EXPECT_TRUE(Same(snapshot[2], At(2, 2)));

    // Red is written before the atlas is copied, so it belongs to the second snapshot. Green
    // follows after that snapshot, so the first undo has to remove it.
    texture->SetPixel(2, 1, kRed);
    std::vector<Color> buffer = sheet.GetAtlasPixels();
    ASSERT_EQ(buffer.size(), 32u);
    buffer[3 + 2 * 8] = kBlue; // (3, 2) in the copy only
    sheet.saveUndo(buffer, cell);
    texture->SetPixel(2, 2, kGreen);

    // The newest snapshot goes back first and brings blue to (3, 2), which until now existed only
    // in the copied buffer. The second undo then restores the colours from before the red.
    sheet.DoUndo(cell);
    EXPECT_TRUE(Same(texture->GetPixel(2, 1), kRed)) << "the copy's pixels";
    EXPECT_TRUE(Same(texture->GetPixel(3, 2), kBlue));
    EXPECT_TRUE(Same(texture->GetPixel(2, 2), At(2, 2)));
    sheet.DoUndo(cell);
    EXPECT_TRUE(Same(texture->GetPixel(2, 1), At(2, 1)));
    EXPECT_TRUE(Same(texture->GetPixel(3, 2), At(3, 2)));
    EXPECT_TRUE(cell.GetUndoHistory().empty());
    EXPECT_TRUE(Same(texture->GetPixel(1, 1), At(1, 1))) << "nothing outside the cell";
    sheet.DoUndo(cell); // no snapshot left: nothing

    sheet.saveUndo(sheet.rows[0].cells[1]);
    sheet.saveUndo(cell);
    // Clearing works on the whole row, so a snapshot is saved for each of its two cells first.
    sheet.rows[0].ClearUndoHistory();
    EXPECT_TRUE(cell.GetUndoHistory().empty());
    EXPECT_TRUE(sheet.rows[0].cells[1].GetUndoHistory().empty());
}

TEST_F(PixelSheet, ReplacingAColourStartsFromTheGivenPixels) {
    const std::vector<Color> before = sheet.GetAtlasPixels();
    texture->SetPixel(0, 0, kBlue); // undone by the replacement's restore
    const Color old = At(3, 1);
    const Color almostRed{1, 0.0001f, 0, 1};
    EXPECT_TRUE(Same(sheet.replaceColor(before, old, almostRed), kRed)) << "the colour read back";
    EXPECT_TRUE(Same(texture->GetPixel(3, 1), kRed));
    EXPECT_TRUE(Same(texture->GetPixel(0, 0), At(0, 0)));
    // Each call begins by writing the given pixels back. Blue does not occur in them, so nothing
    // is replaced, the requested colour is returned, and the red of the previous call disappears.
    EXPECT_TRUE(Same(sheet.replaceColor(before, kBlue, kGreen), kGreen)) << "no pixel had it";
    EXPECT_TRUE(Same(texture->GetPixel(3, 1), old)) << "back to before";

    // Inside one row only: (3, 3) lies in the row's cell, (6, 0) carries its colour outside it.
    texture->SetPixel(6, 0, At(3, 3));
    const std::vector<Color> marked = sheet.GetAtlasPixels();
    // The row argument limits the replacement to that row's cells. "Wide" covers x 0 to 3 and y 2
    // to 3, which includes (3, 3) but not (6, 0).
    sheet.replaceColor(marked, At(3, 3), kRed, sheet.rows[1]);
    EXPECT_TRUE(Same(texture->GetPixel(3, 3), kRed));
    EXPECT_TRUE(Same(texture->GetPixel(6, 0), At(3, 3))) << "outside the row's cells";
    // "Wide" starts at y 2, so the pixel (2, 1) of "Pair" keeps its colour although it matches.
    sheet.replaceColor(marked, At(2, 1), kRed, sheet.rows[1]);
    EXPECT_TRUE(Same(texture->GetPixel(2, 1), At(2, 1))) << "a pixel of the other row";
}

TEST_F(PixelSheet, ImagesOfACellAndOfAPart) {
    // The arguments are the positions of the row and the cell, not their keys. The pixels come
    // line by line from the bottom.
    const std::vector<Color> image = sheet.getImage(0, 1);
    ASSERT_EQ(image.size(), 4u);
    EXPECT_TRUE(Same(image[0], At(4, 1)));
    EXPECT_TRUE(Same(image[1], At(5, 1)));
    EXPECT_TRUE(Same(image[2], At(4, 2)));
    EXPECT_TRUE(Same(image[3], At(5, 2)));

    // The last four arguments are x, y, width and height inside the cell. The cell starts at atlas
    // pixel (0, 2), so the part covers (1, 3) to (3, 3).
    const std::vector<Color> part = sheet.getImage(1, 0, 1, 1, 3, 1);
    ASSERT_EQ(part.size(), 3u);
    EXPECT_TRUE(Same(part[0], At(1, 3)));
    EXPECT_TRUE(Same(part[2], At(3, 3)));
    // A part that does not fit is refused as a whole and not clipped: 2 + 3 is more than the width
    // of 4, and below, 1 + 2 is more than the height of 2.
    EXPECT_EQ(sheet.getImage(1, 0, 2, 0, 3, 1).size(), 0u) << "past the row's width";
    EXPECT_EQ(sheet.getImage(1, 0, 0, 1, 1, 2).size(), 0u) << "past its height";
    EXPECT_EQ(sheet.getImage(1, 0, -1, 0, 1, 1).size(), 0u);

    // Eight pixels are the 4 x 2 cell of "Wide", which tells it from the four pixels of a "Pair"
    // cell.
    EXPECT_EQ(sheet.getImage(9, 0).size(), 8u) << "the row index is clamped: the last row";
    EXPECT_EQ(sheet.getImage(0, 2).size(), 0u) << "no such cell";
    TazzleSpriteSheet noAtlas = sheet;
    // Only the copied sheet loses its atlas; the fixture's sheet keeps its own pointer.
    noAtlas.atlas.reset();
    EXPECT_EQ(noAtlas.getImage(0, 0).size(), 0u);
}

TEST_F(PixelSheet, PreviewsScaleTheLongerSideAndDimWhatIsNotSelected) {
    // The 4 x 2 cell on a 4 x 4 thumbnail: one atlas pixel per pixel, the upper half past the cell.
    const std::vector<Color> dim = sheet.getPreviewImage(1, 0, 4, 4, false, kRed);
    ASSERT_EQ(dim.size(), 16u);
    EXPECT_TRUE(Same(dim[0], {At(0, 2).r / 2, At(0, 2).g / 2, 0, 0.5f})) << "every channel halved";
    EXPECT_TRUE(Same(dim[3 + 1 * 4], {At(3, 3).r / 2, At(3, 3).g / 2, 0, 0.5f}));
    EXPECT_TRUE(Same(dim[1 + 2 * 4], kClear)) << "past the cell";

    // Twice the size: every atlas pixel twice each way; selected, framed, in full colour.
    const std::vector<Color> big = sheet.getPreviewImage(0, 0, 4, 4, true, kBlue);
    ASSERT_EQ(big.size(), 16u);
    // The frame replaces the outermost pixels of the thumbnail, so only the inner 2 x 2 still
    // shows the cell.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Same(big[static_cast<std::size_t>(i)], kBlue)) << "bottom border " << i;
        EXPECT_TRUE(Same(big[static_cast<std::size_t>(i * 4)], kBlue)) << "left border " << i;
        EXPECT_TRUE(Same(big[static_cast<std::size_t>(3 + i * 4)], kBlue)) << "right border " << i;
        EXPECT_TRUE(Same(big[static_cast<std::size_t>(i + 12)], kBlue)) << "top border " << i;
    }
    // Thumbnail pixels map back by halving: 1 / 2 is 0 and 2 / 2 is 1, so the inner pixels show
    // cell pixels 0 and 1 each way.
    EXPECT_TRUE(Same(big[1 + 1 * 4], At(2, 1)));
    EXPECT_TRUE(Same(big[2 + 1 * 4], At(3, 1)));
    EXPECT_TRUE(Same(big[2 + 2 * 4], At(3, 2)));

    // The result still has the requested 3 * 2 pixels, and no border is drawn even though it is
    // marked as selected.
    const std::vector<Color> none = sheet.getPreviewImage(0, 5, 3, 2, true, kBlue);
    EXPECT_EQ(none, std::vector<Color>(6, kClear)) << "a missing cell is all transparent";
}

} // namespace
} // namespace rendertest

namespace rendertest {
namespace {

TEST(TazzleSpriteEditingTest, CellStepsStayInTheAnimationRangeOrWrapWithLoop) {
    SpriteScene scene; // "Walker": 8 cells
    TazzleSprite& sprite = *scene.sprite;
    // Both bounds belong to the range, so the cells 2 to 5 can be reached.
    sprite.animationMinIndex = 2;
    sprite.animationMaxIndex = 5;
    struct Case {
        int from, amount;
        bool loop;
        int to;
    };
    // Without looping, a step past a bound stops on it. With looping it lands on the opposite
    // bound, and the excess is not carried over: 3 by -3 reaches 0 and gives 5, where counting
    // round would give 4.
    const Case cases[] = {
        {3, 1, false, 4}, {5, 1, false, 5}, {5, 1, true, 2}, {2, -1, false, 2}, {2, -1, true, 5},
        {3, -1, true, 2}, // one above the lower bound lands on it
        {4, 2, true, 2},  {3, -3, true, 5},
    };
    for (const Case& c : cases) {
        // Every case selects its own start, so the result of one does not affect the next.
        sprite.selectCell(c.from);
        sprite.shiftCell(c.amount, c.loop);
        EXPECT_EQ(sprite.GetCurrentCellIndex(), c.to)
            << "from " << c.from << " by " << c.amount << (c.loop ? " looping" : "");
    }
    // Without a range the whole row counts; a minimum below 0 counts as 0.
    sprite.animationMinIndex = -1;
    sprite.animationMaxIndex = -1;
    sprite.selectCell(0);
    sprite.shiftCell(-1, true);
    EXPECT_EQ(sprite.GetCurrentCellIndex(), 7);
    sprite.shiftCell(1, true);
    EXPECT_EQ(sprite.GetCurrentCellIndex(), 0);
}

TEST(TazzleSpriteEditingTest, RowStepsWrapAndShowTheFirstCell) {
    SpriteScene scene; // Walker, Box, Four
    TazzleSprite& sprite = *scene.sprite;
    // Cell 3 is selected first, so that the later 0 shows the row step resetting the cell.
    sprite.selectCell(3);
    sprite.shiftRow(-1);
    EXPECT_EQ(sprite.getCurrentRowName(), "Four");
    EXPECT_EQ(sprite.GetCurrentCellIndex(), 0);
    sprite.shiftRow(1);
    EXPECT_EQ(sprite.getCurrentRowName(), "Walker");
    // A step of 2 goes from "Walker" straight to "Four", past "Box", in one move.
    sprite.shiftRow(2);
    EXPECT_EQ(sprite.getCurrentRowName(), "Four");
}

TEST(TazzleSpriteEditingTest, APendingRefreshIsCarriedOutAtTheNextStep) {
    SpriteScene scene;
    scene.sprite->playAnimation = false; // no frame step refreshes it
    // One step beforehand lets first-frame work finish, so that it cannot clear the flag set
    // below.
    scene.stepper.Step();
    scene.sprite->tintColor = kRed;
    scene.sprite->vertexColorsAreDirty = true;
    scene.stepper.Step();
    // Without this check the last expectation could pass even if toBeRefreshed did nothing.
    ASSERT_TRUE(scene.sprite->vertexColorsAreDirty) << "nothing else refreshes a still sprite";
    scene.sprite->toBeRefreshed = true;
    scene.stepper.Step();
    EXPECT_FALSE(scene.sprite->toBeRefreshed);
    EXPECT_FALSE(scene.sprite->vertexColorsAreDirty) << "the refresh took the new colour";
}

} // namespace
} // namespace rendertest
