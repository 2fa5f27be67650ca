// Click regions of a text: their order, names, hit boxes, the by-name dictionary and their renewal
// on every rebuild.
#include "tests/render/text/TextFixtures.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using texttest::TextScene;

// The option after the comma is blank-tolerant: "Yes, dict " still gives the name "Yes" and puts
// the region in the dictionary. A name without a comma is kept as written, so " Later" keeps its
// leading blank. The dictionary holds the same region object as the list, and the hit area hangs
// on a child of the text's object that carries the region's name.
TEST(TextRegionsTest, RegionsComeInOpeningOrderAndOnlyDictRegionsByName) {
    TextScene scene;
    scene.text->SetText("<click=Yes, dict >ab</click> <click=No>c</click><click= Later>d</click>");
    const auto& regions = scene.text->textColliders;
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0]->name, "Yes");
    EXPECT_EQ(regions[1]->name, "No");
    EXPECT_EQ(regions[2]->name, " Later"); // the name is not trimmed
    ASSERT_EQ(scene.text->TextColliderDictionary.size(), 1u);
    EXPECT_EQ(scene.text->TextColliderDictionary.at("Yes"), regions[0]);
    ASSERT_TRUE(regions[0]->cursorCollider);
    EXPECT_EQ(regions[0]->cursorCollider->GetObject().Name(), "Yes");
    EXPECT_EQ(regions[0]->cursorCollider->GetObject().Parent(), scene.object);
}

// One laid-out text with the box it must get. The offset is the centre of the box, not a corner,
// and hang is how far the text reaches below its line, as zero or a negative number.
struct BoxCase {
    const char* label;
    std::string text;
    float minWidth, minHeight;
    engine::Vector3 position;
    engine::Vector2 size, offset;
    int hang;
};

// GoogleTest finds this overload by argument lookup and prints the label for a case; without it
// the parameter would be dumped as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.label;
}

class TextRegionBoxTest : public ::testing::TestWithParam<BoxCase> {};

// The minimum sizes and the position are set before SetText, because SetText is what builds the
// box from them.
TEST_P(TextRegionBoxTest, TheBoxCoversTheLettersAndGrowsRightAndUp) {
    const BoxCase& c = GetParam();
    TextScene scene;
    scene.object->SetPosition(c.position);
    scene.text->minColliderWidth = c.minWidth;
    scene.text->minColliderHeight = c.minHeight;
    scene.text->SetText(c.text);
    // The size checks here and below must stop the test, since the next lines index the first
    // region and its first collider.
    ASSERT_EQ(scene.text->textColliders.size(), 1u);
    const auto& region = *scene.text->textColliders[0];
    ASSERT_EQ(region.cursorCollider->Colliders.size(), 1u);
    const game::BoxCollider2D& box = *region.cursorCollider->Colliders[0];
    EXPECT_FLOAT_EQ(box.size.x, c.size.x) << c.label;
    EXPECT_FLOAT_EQ(box.size.y, c.size.y) << c.label;
    EXPECT_FLOAT_EQ(box.offset.x, c.offset.x) << c.label;
    EXPECT_FLOAT_EQ(box.offset.y, c.offset.y) << c.label;
    EXPECT_EQ(region.hangValue, c.hang) << c.label;
}

// The edges follow from centre and size. In the first case 11 - 10 / 2 = 6, so the box starts
// after the "x" and ends at 16. A minimum of 20 x 10 keeps the lower left corner at 0, 0 and moves
// the centre to 10, 5. With "ag" the box runs from 2 - 4 = -2 to 6, and the hang is the same -2.
// Over two lines it runs from -1 - 7 = -8 to 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRegionBoxTest,
    ::testing::Values(BoxCase{"two letters", "x<click=A>ab</click>", 0, 0, {0, 0, 0}, {10, 6}, {11, 3}, 0},
                      BoxCase{"minimum size grows right and up",
                              "<click=A>ab</click>",
                              20,
                              10,
                              {0, 0, 0},
                              {20, 10},
                              {10, 5},
                              0},
                      BoxCase{"the text's position moves the box",
                              "<click=A>a</click>",
                              0,
                              0,
                              {100, 50, 0},
                              {4, 6},
                              {102, 53},
                              0},
                      BoxCase{"a descender lowers the box and the hang",
                              "<click=A>ag</click>",
                              0,
                              0,
                              {0, 0, 0},
                              {10, 8},
                              {5, 2},
                              -2},
                      BoxCase{"a region over two lines gets one box",
                              "<click=A>ab\ng</click>",
                              0,
                              0,
                              {0, 0, 0},
                              {10, 14},
                              {5, -1},
                              -2}));

// The box of "ab" is 10 wide and 6 high from the origin, with half-open ranges: 0 <= x < 10 and 0
// <= y < 6. Two boxes that share an edge therefore never both answer a point on it.
TEST(TextRegionsTest, ABoxAnswersPointsInsideIt) {
    TextScene scene;
    scene.text->SetText("<click=A>ab</click>");
    const game::CursorCollider& area = *scene.text->textColliders[0]->cursorCollider;
    EXPECT_TRUE(area.Contains({0, 0, 0})) << "left and bottom edges are inside";
    EXPECT_TRUE(area.Contains({9.9f, 5.9f, 0}));
    EXPECT_FALSE(area.Contains({10, 6, 0})) << "right and top edges are outside";
    EXPECT_FALSE(area.Contains({11, 1, 0}));
    EXPECT_FALSE(area.Contains({1, -1, 0}));
}

// The stray close makes no region at all, while the open tag makes one that stays without a
// collider, as the box is added only at the closing tag. Code that walks the regions must cope
// with an empty collider list.
TEST(TextRegionsTest, UnclosedRegionsAndStrayClosesAddNoBox) {
    TextScene scene;
    scene.text->SetText("a</click><click=Open>b");
    ASSERT_EQ(scene.text->textColliders.size(), 1u);
    EXPECT_TRUE(scene.text->textColliders[0]->cursorCollider->Colliders.empty());
}

TEST(TextRegionsTest, EveryRebuildReplacesTheRegionsAndTintKeepsTheDictionary) {
    TextScene scene;
    scene.text->SetText("<click=Yes,dict>ab</click>");
    // This has to be a copy of the reference: the list entry it comes from is replaced by the
    // rebuild, and the copy shows whether the old object is gone.
    const engine::Ref<game::CursorCollider> first = scene.text->textColliders[0]->cursorCollider;
    scene.text->SetTintColor({1, 0, 0, 1});
    EXPECT_FALSE(first) << "the old hit area is destroyed at once";
    ASSERT_EQ(scene.text->textColliders.size(), 1u);
    ASSERT_EQ(scene.text->TextColliderDictionary.count("Yes"), 1u);
    EXPECT_EQ(scene.text->TextColliderDictionary.at("Yes"), scene.text->textColliders[0]);
    // A single child proves that the rebuild removed the old region's object and did not add the
    // new one beside it.
    EXPECT_EQ(scene.object->ChildCount(), 1u);
    scene.text->SetText("plain");
    EXPECT_TRUE(scene.text->textColliders.empty());
    EXPECT_TRUE(scene.text->TextColliderDictionary.empty());
    EXPECT_EQ(scene.object->ChildCount(), 0u);
}

} // namespace
