// Layout of marked-up text: letter positions, spacing, wrapping, split, colours, swallowed tags, the
// quad budget, characters without a glyph and the blink.
#include "tests/render/text/TextFixtures.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using texttest::TextScene;

// One text with the two settings under test and the places where its letters must land. Letters
// step by 6 here: 4 for the glyph's width plus TextScene's kerning of 2. Lines go down in negative
// y, so a drop of 3 or 6 is expected as -3 or -6. The cases with maxWidth 0 expect no wrapping.
struct LayoutCase {
    const char* label;
    std::string text;
    int maxWidth;
    int leadingSplit;
    // Lower-left corner of each drawn letter.
    std::vector<std::pair<float, float>> corners;
};

// gtest finds this overload by argument lookup and prints the label for a failing case instead of
// the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.label;
}

class TextLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// maxWidth and textLeadingSplit are set before SetText, because SetText is what lays the text out.
// Corners() leaves out zero quads, so swallowed tags must not appear in the expected lists.
TEST_P(TextLayoutTest, PlacesEveryLetter) {
    const LayoutCase& c = GetParam();
    TextScene scene;
    scene.text->maxWidth = c.maxWidth;
    scene.text->textLeadingSplit = c.leadingSplit;
    scene.text->SetText(c.text);
    std::vector<std::pair<float, float>> got;
    for (const auto& corner : scene.Corners()) {
        got.emplace_back(corner.x, corner.y);
    }
    // Comparing floats exactly works because the expected corners are small whole numbers, which
    // float holds without rounding.
    EXPECT_EQ(got, c.corners);
}

// Worked sums: in "a b" the b stands at 4 + 2 + 5 = 11, and after <kerning=5> it stands at 4 + 5 =
// 9, not 11. The pair at widths 29 and 30 pins the wrapping limit; at 30 the f starts at 35 and
// ends at 39, so the limit is not compared with the drawn right edge. The g in "abcdefgh i" sits
// at -2 through its glyph offset, not through a wrap. The escaped <split> case sets a split of 9,
// so a tag still obeyed would show in y.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(
        LayoutCase{"letters advance by width and kerning", "abc", 0, 0, {{0, 0}, {6, 0}, {12, 0}}},
        LayoutCase{"a wide glyph advances further", "Wa", 0, 0, {{0, 0}, {10, 0}}},
        LayoutCase{"a space advances by the space width", "a b", 0, 0, {{0, 0}, {11, 0}}},
        LayoutCase{"a line break returns and drops by the leading", "ab\nc", 0, 0, {{0, 0}, {6, 0}, {0, -6}}},
        LayoutCase{"the font y offset lowers a letter", "ag", 0, 0, {{0, 0}, {6, -2}}},
        LayoutCase{"kerning 0 makes letters touch, closing restores it",
                   "<kerning=0>ab</kerning>cd",
                   0,
                   0,
                   {{0, 0}, {4, 0}, {8, 0}, {14, 0}}},
        LayoutCase{"kerning replaces the spacing, it does not add", "<kerning=5>ab", 0, 0, {{0, 0}, {9, 0}}},
        LayoutCase{"a kerning that is no number spaces by 0", "<kerning=x>ab", 0, 0, {{0, 0}, {4, 0}}},
        LayoutCase{
            "a surplus closing kerning keeps the base", "a</kerning></kerning>b", 0, 0, {{0, 0}, {6, 0}}},
        LayoutCase{
            "split lowers the following letters only in y", "a<split>bc", 0, 3, {{0, 0}, {6, -3}, {12, -3}}},
        LayoutCase{"the second word wraps when the width is below 30",
                   "abc def",
                   29,
                   0,
                   {{0, 0}, {6, 0}, {12, 0}, {0, -6}, {6, -6}, {12, -6}}},
        LayoutCase{"the second word stays at width 30",
                   "abc def",
                   30,
                   0,
                   {{0, 0}, {6, 0}, {12, 0}, {23, 0}, {29, 0}, {35, 0}}},
        LayoutCase{"tags inside the next word count nothing",
                   "abc <color=255,0,0>def</color>x",
                   36,
                   0,
                   {{0, 0}, {6, 0}, {12, 0}, {23, 0}, {29, 0}, {35, 0}, {41, 0}}},
        LayoutCase{"a space in the last two places never wraps",
                   "abcdefgh i",
                   2,
                   0,
                   {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {24, 0}, {30, 0}, {36, -2}, {42, 0}, {53, 0}}},
        LayoutCase{"a text without spaces never wraps",
                   "abcdef",
                   4,
                   0,
                   {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {24, 0}, {30, 0}}},
        LayoutCase{"an unknown tag is swallowed", "a<foo=1>b", 0, 0, {{0, 0}, {6, 0}}},
        LayoutCase{"a lone < is drawn as a letter", "a<b", 0, 0, {{0, 0}, {6, 0}, {12, 0}}},
        LayoutCase{"an escaped tag is drawn, its backslash dropped",
                   "\\<split>",
                   0,
                   9,
                   {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {24, 0}, {30, 0}, {36, 0}}}),
    [](const auto& info) {
        // gtest accepts letters and digits in a case name, and names must be unique within the
        // suite. Other characters are dropped and the next letter becomes a capital: "a lone < is
        // drawn as a letter" gives ALoneIsDrawnAsALetter. Two labels that differ in punctuation or
        // spacing alone would therefore clash.
        std::string name;
        bool upper = true;
        for (const char* p = info.param.label; *p; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    });

// Reads the first vertex of each quad, four colours apart. Unlike Corners(), it keeps zero quads,
// so the result can be longer than the number of drawn letters.
std::vector<engine::Color> LetterColors(const TextScene& scene) {
    std::vector<engine::Color> colors;
    const auto& all = scene.text->GetMesh()->Colors();
    for (std::size_t q = 0; q < all.size(); q += 4) {
        colors.push_back(all[q]);
    }
    return colors;
}

// The blue tint differs from the default white, so falling back to the tint can be told from
// falling back to white. The first close ends red, the second has nothing to end and leaves d in
// the tint, and the value "zz" turns f magenta.
TEST(TextColorTest, ColourTagsColourTheirLettersAndSurplusClosesKeepTheTint) {
    TextScene scene;
    scene.text->tintColor = {0, 0, 1, 1};
    scene.text->SetText("a<color=255,0,0>b</color>c</color>d<color=0,255,0,255>e<color=zz,1,2>f");
    const engine::Color tint{0, 0, 1, 1};
    const engine::Color red{1, 0, 0, 1};
    const engine::Color green{0, 1, 0, 1};
    const engine::Color magenta{1, 0, 1, 1};
    auto colors = LetterColors(scene);
    ASSERT_EQ(scene.Corners().size(), 6u);
    colors.resize(6); // the tags' characters leave zero quads after the letters
    EXPECT_EQ(colors, (std::vector<engine::Color>{tint, red, tint, tint, green, magenta}));
}

TEST(TextColorTest, TintChangesColoursButKeepsGeometry) {
    TextScene scene;
    scene.text->SetText("ab");
    // This is a copy, not a reference, so it still holds the earlier geometry after the tint has
    // changed the mesh.
    const auto vertices = scene.text->GetMesh()->Vertices();
    scene.text->SetTintColor({1, 0, 0, 1});
    EXPECT_EQ(scene.text->GetMesh()->Vertices().size(), vertices.size());
    EXPECT_EQ(LetterColors(scene), (std::vector<engine::Color>{{1, 0, 0, 1}, {1, 0, 0, 1}}));
}

// The text has 17 characters: the backslash, 15 for the tag and the a. That makes 17 quads but 16
// drawn letters, so the last quad's colour is left unchecked.
TEST(TextColorTest, AnEscapedColourTagDoesNotChangeTheColour) {
    TextScene scene;
    scene.text->SetText("\\<color=255,0,0>a");
    const auto colors = LetterColors(scene);
    // The budget counts the backslash; the 16 letters of "<color=255,0,0>a" are drawn in the tint.
    ASSERT_EQ(colors.size(), 17u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(colors[i], (engine::Color{1, 1, 1, 1})) << i;
    }
    EXPECT_EQ(scene.Corners().size(), 16u);
}

TEST(TextTagTest, AUserTagWhoseHandlerTheTextLacksIsSwallowed) {
    TextScene scene;
    scene.text->userTags = {std::make_shared<game::Tag>("shout", "Shout", "Whisper")};
    // Clearing the flag and the list makes the tags get built again, now with the user tag among
    // them. Without this, "shout" could be missing from a list built before it was added.
    scene.text->tagsBuilt = false;
    scene.text->tags.clear();
    scene.text->SetText("a<shout>b</shout>c<lightbar=1,2,3>d</lightbar>");
    ASSERT_EQ(scene.text->tags.size(), 6u);
    EXPECT_TRUE(std::any_of(scene.text->tags.begin(), scene.text->tags.end(),
                            [](const auto& tag) { return tag && tag->Identifier == "shout"; }));
    EXPECT_EQ(scene.Corners().size(), 4u);
    // Four letters and no tag characters take room, so d stands at 3 * 6 = 18.
    EXPECT_EQ(scene.Corners()[3].x, 18);
}

// The second text is a snowman, which the font lacks. Both texts must still give a mesh of four
// vertices, all at the origin and with alpha 0.
TEST(TextBudgetTest, EmptyOrUndrawableTextsGiveOneInvisibleQuad) {
    TextScene scene;
    for (const std::string text : {"", "\xE2\x98\x83"}) {
        scene.text->SetText(text);
        const auto& mesh = *scene.text->GetMesh();
        ASSERT_EQ(mesh.Vertices().size(), 4u) << text;
        for (const auto& v : mesh.Vertices()) {
            EXPECT_EQ(v.x, 0);
            EXPECT_EQ(v.y, 0);
        }
        EXPECT_EQ(mesh.Colors()[0].a, 0);
    }
}

// The budget goes by characters, not drawn letters: 13 for the opening tag and 8 for the closing
// one make 21 quads.
TEST(TextBudgetTest, ATextOfTagsGivesItsCharacterCountOfZeroQuads) {
    TextScene scene;
    scene.text->SetText("<color=1,2,3></color>");
    const auto& mesh = *scene.text->GetMesh();
    EXPECT_EQ(mesh.Vertices().size(), 4u * 21u);
    EXPECT_TRUE(scene.Corners().empty());
}

// The snowman occurs three times over two texts and is logged once. The font made by MakeFont()
// does hold U+FFFD, yet nothing is drawn in the snowman's place.
TEST(TextMissingGlyphTest, ACharacterWithoutAGlyphIsSkippedAndLoggedOnce) {
    test::LogCapture log;
    TextScene scene;
    scene.text->SetText("ab");
    const auto plain = scene.Corners();
    ASSERT_EQ(plain.size(), 2u);
    // A snowman (not in the font), a tab and a carriage return between the letters take no room.
    scene.text->SetText("a\xE2\x98\x83\t\rb");
    const auto corners = scene.Corners();
    ASSERT_EQ(corners.size(), 2u) << "nothing drawn in their place";
    EXPECT_EQ(corners[1].x, plain[1].x) << "b stands where it stands without them";
    scene.text->SetText("\xE2\x98\x83\xE2\x98\x83");
    EXPECT_TRUE(scene.Corners().empty());
    EXPECT_EQ(log.Count("Font Fonts/Test has no glyph for U+2603; it is skipped"), 1) << log.All();
    EXPECT_EQ(log.Count("U+0009"), 0) << "control characters are no news";
    EXPECT_EQ(log.Count("U+000D"), 0);
}

TEST(TextMissingGlyphTest, CharactersInsideTagsAreNeverReportedMissing) {
    // The tag's text is swallowed, not drawn, so the font lacking its characters is no news.
    test::LogCapture log;
    // The TextScene constructor resets the missing-glyph log, so a count of 0 here cannot come
    // from another test having reported the snowman already.
    TextScene scene;
    scene.text->SetText("a<click=\xE2\x98\x83,x>b</click>");
    EXPECT_EQ(scene.Corners().size(), 2u);
    EXPECT_EQ(log.Count("has no glyph"), 0) << log.All();
}

TEST(TextBlinkTest, CycleShowsEachCharacterOfTheBlinkStringInTurn) {
    TextScene scene;
    scene.text->blinkStyle = game::TazzleText::BlinkStyle::cycle;
    scene.text->blinkOnNextLine = false;
    scene.text->blinkRate = 0.5f;
    // Starting the time at the rate lets the first short step show the "!" at once. It lasts
    // through the second step, and the third brings the "?".
    scene.text->blinkTime = 0.5f;
    scene.text->blinkString = "!?";
    scene.text->SetText("ab");
    scene.text->StepBlink(0.25f);
    ASSERT_EQ(scene.Corners().size(), 3u);
    // With blinkOnNextLine off, the blink character takes the next place after "ab", 2 * 6 = 12.
    EXPECT_EQ(scene.Corners()[2].x, 12);
    EXPECT_EQ(scene.text->blinkChar, U'!');
    scene.text->StepBlink(0.25f);
    EXPECT_EQ(scene.text->blinkChar, U'!');
    scene.text->StepBlink(0.25f);
    EXPECT_EQ(scene.text->blinkChar, U'?');
    // An empty blink string leaves nothing to cycle through, so the next step must switch the
    // blink off and take its quad away.
    scene.text->blinkString.clear();
    scene.text->StepBlink(0.25f);
    EXPECT_FALSE(scene.text->blinkOn);
    EXPECT_EQ(scene.Corners().size(), 2u);
}

// The colour tag is never closed, so red is still in force when the blink character is placed. It
// goes one leading of 6 down, at 87 space widths of 5, which is x = 435. With steps of 0.5 and a
// rate of 1 it is on after the first and second step and off after the third.
TEST(TextBlinkTest, BlinkTogglesOnItsOwnLineInTheColourInForce) {
    TextScene scene;
    scene.text->blinkChar = U'!';
    scene.text->blinkRate = 1;
    scene.text->blinkTime = 0;
    scene.text->SetText("<color=255,0,0>a");
    scene.text->StepBlink(0.5f);
    ASSERT_TRUE(scene.text->blinkOn);
    const auto corners = scene.Corners();
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners[1].y, -6);
    EXPECT_EQ(corners[1].x, 87 * 5);
    EXPECT_EQ(LetterColors(scene)[1], (engine::Color{1, 0, 0, 1}));
    scene.text->StepBlink(0.5f);
    EXPECT_TRUE(scene.text->blinkOn);
    scene.text->StepBlink(0.5f);
    EXPECT_FALSE(scene.text->blinkOn);
    EXPECT_EQ(scene.Corners().size(), 1u);
}

} // namespace
