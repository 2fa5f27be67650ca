// Word wrap of dialogue text: where the line feeds go, by line width and language.
#include "src/dialogue/DialogWordWrap.h"

#include "src/render/SpriteSheetFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using game::DialogWordWrap;

// Latin letters and blanks 5 pixels wide, every other character 16 (the width of a kanji).
int TestWidth(char32_t c) {
    return c < 0x80 ? 5 : 16;
}

struct WrapCase {
    std::string name;
    std::string source;
    int lineWidth;
    int kerning;
    std::string expected;
};

void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class WordWrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrapCases, BreaksWhereTheLineIsFull) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(DialogWordWrap::Wrap(c.source, c.lineWidth, c.kerning, TestWidth), c.expected);
}

const std::string kLatin = "aaaa bbbb cccc dddd eeee ffff gggg hhhh";
const std::string kKana = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり";

// With 5-pixel letters and kerning 1 a 60-pixel line takes ten characters; the eleventh is where the
// backward search for a blank starts.
INSTANTIATE_TEST_SUITE_P(
    Table, WordWrapCases,
    ::testing::Values(
        WrapCase{"FewerThanThirtyPrintableKeepItsLineFeeds", "Hello\nworld, this is short", 60, 1,
                 "Hello\nworld, this is short"},
        WrapCase{"NarrowerThanTheLineIsUnchanged", kLatin, 1000, 1, kLatin},
        WrapCase{"LatinBreaksAtTheBlankBeforeTheOverflow", kLatin, 60, 1,
                 "aaaa bbbb\ncccc dddd\neeee ffff\ngggg hhhh"},
        // 58 pixels: the tenth character would end at 60, so it goes to the next line with its word.
        WrapCase{"ALetterPastTheWidthGoesToTheNextLine", "aaaa bbbbb cccc dddd eeee ffff gggg hh", 58, 1,
                 "aaaa\nbbbbb\ncccc dddd\neeee ffff\ngggg hh"},
        // The text's very last letter (a 16-pixel kanji) overflows: the last line still breaks.
        WrapCase{"ALastLetterPastTheWidthStillBreaksTheLine", "aaaa bbbb cccc dddd eeee ffff gggg hhhh\u5ca1", 60,
                 1, "aaaa bbbb\ncccc dddd\neeee ffff\ngggg\nhhhh\u5ca1"},
        WrapCase{"WiderLinesTakeMoreWords", kLatin, 120, 1, "aaaa bbbb cccc dddd\neeee ffff gggg hhhh"},
        WrapCase{"LineFeedsAndDoubleBlanksBecomeOneBlank", "aaaa\nbbbb\r\ncccc  dddd\reeee ffff gggg hhhh",
                 60, 1, "aaaa bbbb\ncccc dddd\neeee ffff\ngggg hhhh"},
        WrapCase{"TagsTakeNoWidth", "aaaa <color=255,0,0>bbbb</color> cccc dddd eeee ffff gggg hhhh", 60, 1,
                 "aaaa <color=255,0,0>bbbb</color>\ncccc dddd\neeee ffff\ngggg hhhh"},
        // The blank inside the tag is passed over; the line is cut after the letters instead.
        WrapCase{"ABreakNeverFallsInsideATag", "aaaa bbbbbbbb<playSound name=x>ccc dddd eeee ffff gggg", 60,
                 1, "aaaa\nbbbbbbbb<playSound name=x>cc\nc dddd\neeee ffff\ngggg"},
        WrapCase{"APageStartsOnALineOfItsOwn", "aaaa bbbb<setText>cccc dddd eeee ffff gggg hhhh", 60, 1,
                 "aaaa bbbb\n<setText>cccc dddd\neeee ffff\ngggg hhhh"},
        WrapCase{"TheTextAfterAKeyboardStartsALine", "aaaa bbbb<keyboard>cccc dddd eeee ffff gggg hhhh", 60,
                 1, "aaaa bbbb\n<keyboard>cccc dddd\neeee ffff\ngggg hhhh"},
        WrapCase{"TheChoicesTakeNoWidth",
                 "aaaa bbbb cccc<menu>[[x x x x x x x x x x x x]]</menu> dddd eeee ffff gggg", 60, 1,
                 "aaaa bbbb\ncccc<menu>[[x x x x x x x x x x x x]]</menu> dddd\neeee ffff\ngggg"},
        WrapCase{"PortraitIndentWhileAProfileBoxFollows",
                 "<profileBox name=Mara>aaaa bbbb cccc dddd eeee ffff gggg hhhh", 60, 1,
                 "<profileBox name=Mara>aaaa\nbbbb cccc\ndddd eeee\nffff gggg\nhhhh"},
        WrapCase{"AWordWiderThanALineIsCut", std::string(35, 'x'), 60, 1,
                 "xxxxxxxxxx\nxxxxxxxxxx\nxxxxxxxxxx\nxxxxx"},
        // 16-pixel kana with kerning 1 take 17 pixels: fourteen fit in 240, the fifteenth overflows.
        WrapCase{"JapaneseWithoutBlanksBreaksBeforeTheOverflowingCharacter", kKana, 240, 1,
                 "あいうえおかきくけこさしすせ\nそたちつてとなにぬねのはひふ\nへほまみむめもやゆよらり"},
        WrapCase{"JapaneseNeverOpensALineWithAClosingMark",
                 "あいうえおかきくけこさしすせ。たちつてとなにぬねのはひふへほまみむめもやゆよらり", 240, 1,
                 "あいうえおかきくけこさしす\nせ。たちつてとなにぬねのはひ\nふへほまみむめもやゆよらり"},
        WrapCase{"JapaneseBreaksAtABlankWhenItHasOne",
                 "あいうえおかきくけこ さしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり", 240, 1,
                 "あいうえおかきくけこ\nさしすせそたちつてとなにぬね\nのはひふへほまみむめもやゆよ\nらり"},
        WrapCase{"ATagThatNeverClosesEndsTheScan", "aaaa bbbb cccc dddd eeee ffff gggg hhhh <oops", 60, 1,
                 "aaaa bbbb\ncccc dddd\neeee ffff\ngggg hhhh\n<oops"}),
    [](const auto& info) { return info.param.name; });

TEST(DialogWordWrapTest, NoWidthAtAllLeavesTheTextAsItIs) {
    EXPECT_EQ(DialogWordWrap::Wrap(kLatin, 0, 1, TestWidth), kLatin);
    EXPECT_EQ(DialogWordWrap::Wrap(kLatin, 0, 1, TestWidth, 60),
              "aaaa bbbb\ncccc dddd\neeee ffff\ngggg hhhh");
}

TEST(DialogWordWrapTest, ACharacterWithoutAGlyphTakesNoRoomAsTheTextSkipsIt) {
    // Tabs and the snowman have no glyph (width 0): like the text, the wrap gives them no kerning either,
    // so ten tabs inside a word leave the lines where they are without them.
    const auto width = [](char32_t c) { return c == U'\t' || c == U'\u2603' ? 0 : TestWidth(c); };
    const std::string tabs(10, '\t');
    EXPECT_EQ(DialogWordWrap::Wrap("aaaa bbb" + tabs + "b cccc dddd eeee ffff gggg hhhh", 60, 1, width),
              "aaaa bbb" + tabs + "b\ncccc dddd\neeee ffff\ngggg hhhh");
    std::string snowmen;
    for (int i = 0; i < 10; ++i) {
        snowmen += "\xE2\x98\x83";
    }
    EXPECT_EQ(DialogWordWrap::Wrap("aaaa bb" + snowmen + "bb cccc dddd eeee ffff gggg hhhh", 60, 1, width),
              "aaaa bb" + snowmen + "bb\ncccc dddd\neeee ffff\ngggg hhhh");
}

TEST(DialogWordWrapTest, PrintableLengthAndPixelsSkipTagsAndBlanks) {
    EXPECT_EQ(DialogWordWrap::PrintableTextLength("<color=1,2,3>ab</color> c\td\n"), 4);
    EXPECT_EQ(DialogWordWrap::PrintableTextLength("岡田です"), 4);
    EXPECT_EQ(DialogWordWrap::PrintableTextPixels("<b>ab c</b>", 1, TestWidth), 18);
    EXPECT_EQ(DialogWordWrap::PrintableTextPixels("岡田", 0, TestWidth), 32);
}

// Every wrapped line of the real demo font stays inside the dialogue box, in every language.
TEST(DialogWordWrapTest, DemoTextInTheBundledFontFitsTheLines) {
    const char* contentRoot = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(contentRoot, nullptr);
    std::ifstream in(std::filesystem::path(contentRoot) / "Fonts/Unifont.json", std::ios::binary);
    std::stringstream json;
    json << in.rdbuf();
    auto parsed = game::ParseSpriteSheet(json.str(), "Fonts/Unifont.json");
    ASSERT_TRUE(parsed) << parsed.Error();
    const auto font = parsed.Value().sheet;
    const game::GlyphWidth width = [&font](char32_t c) {
        return font->GetWidthOfChar(c);
    };
    for (const std::string& text :
         {std::string(
              "Built in the sixties. The lift has never worked, and the landlord lives in another city."),
          std::string("Construido en los sesenta. El ascensor nunca ha funcionado y el casero vive lejos."),
          std::string(
              "六十年代の建物よ。エレベーターは一度も動いたことがないの。大家さんは別の町に住んでるの。")}) {
        const std::string wrapped = DialogWordWrap::Wrap(text, 240, 1, width);
        EXPECT_NE(wrapped.find('\n'), std::string::npos) << wrapped;
        std::stringstream lines(wrapped);
        std::string line;
        while (std::getline(lines, line)) {
            EXPECT_LE(DialogWordWrap::PrintableTextPixels(line, 1, width), 240) << line;
        }
    }
}

} // namespace
