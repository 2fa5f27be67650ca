/*
 * Answers the keyboard's lookups from constant tables and small rules, and keeps no changing
 * state. A caller's word becomes a layout through LayoutForWord; RowsOf and FunctionLabelsOf give
 * what to draw for it. A pressed function key goes back through TypeOfLabel to a type, and
 * SwitchFor turns that into the next layout and the key to highlight there. The labels in
 * kLayouts, kLabels and SwitchFor have to be spelled alike, since they are matched as text. The
 * two convert functions work on the Unicode positions of the kana instead of a table.
 */
#include "src/menus/KeyboardLayouts.h"

#include <array>
#include <sstream>
#include <utility>

namespace game::keyboard {
namespace {

using Rows = std::vector<std::u32string>;

// Each character is one char32_t, so its index in the string is its column. The blanks line the
// groups up: every row has 17 columns, with な, は, ま and ら at column 6.
const Rows kHiragana = {U"あいうえお なにぬねの やゆよ ゛", U"かきくけこ はひふへほ わをん ゜",
                        U"さしすせそ まみむめも ゃゅょっー", U"たちつてと らりるれろ ぁぃぅぇぉ"};
const Rows kKatakana = {U"アイウエオ ナニヌネノ ヤユヨ ゛", U"カキクケコ ハヒフヘホ ワヲン ゜",
                        U"サシスセソ マミムメモ ャュョッー", U"タチツテト ラリルレロ ァィゥェォ"};
// The blanks keep the digits in one block: 14 letters and a blank, or 12 letters, a blank, a sign
// and a blank, both put the first digit at column 15.
const Rows kRoman = {U"ABCDEFGHIJKLMN 123", U"OPQRSTUVWXYZ ! 456", U"abcdefghijklmn 789",
                     U"opqrstuvwxyz ? 0-_"};
const Rows kSavesUpper = {U"ABCDEFG 123", U"HIJKLMN 456", U"OPQRSTU 789", U"VWXYZ   0-_"};
const Rows kSavesLower = {U"abcdefg 123", U"hijklmn 456", U"opqrstu 789", U"vwxyz   0-_"};
const Rows kPronouns = {U"abcdefghijklm", U"nopqrstuvwxyz"};
const Rows kMobileLower = {U"abcdefghijklm", U"nopqrstuvwxyz", U"0123456789-_ "};
const Rows kMobileUpper = {U"ABCDEFGHIJKLM", U"NOPQRSTUVWXYZ", U"0123456789-_ "};
const Rows kMobileHiraganaA = {U"あいうえお なにぬねの", U"かきくけこ はひふへほ", U"ゃゅょっー やゆよ゛゜"};
const Rows kMobileHiraganaB = {U"さしすせそ まみむめも", U"たちつてと らりるれろ", U"ぁぃぅぇぉ わをん゛゜"};
const Rows kMobileKatakanaA = {U"アイウエオ ナニヌネノ", U"カキクケコ ハヒフヘホ", U"ャュョッー ヤユヨ゛゜"};
const Rows kMobileKatakanaB = {U"サシスセソ マミムメモ", U"タチツテト ラリルレロ", U"ァィゥェォ ワヲン゛゜"};

struct LayoutEntry {
    const Rows* rows;
    std::string_view labels;
};

// Indexed by KeyboardMenus.
const std::array<LayoutEntry, 20> kLayouts = {{
    {&kHiragana, "おわり けす カナ ø"},
    {&kKatakana, "おわり けす ABC ø"},
    {&kRoman, "おわり けす かな ø"},
    {&kRoman, "おわり けす ø"},
    {&kRoman, "Done Delete ø"},
    {&kSavesLower, "Done Delete UPPER ø"},
    {&kSavesUpper, "Done Delete lower ø"},
    {&kSavesLower, "おわり けす UPPER ø"},
    {&kSavesUpper, "おわり けす lower ø"},
    {&kPronouns, "Done Delete"},
    {&kMobileLower, "Done Delete ABCD ø"},
    {&kMobileUpper, "Done Delete abcd ø"},
    {&kMobileHiraganaA, "おわり けす かな2 ø"},
    {&kMobileHiraganaB, "おわり けす カナ1 ø"},
    {&kMobileKatakanaA, "おわり けす カナ2 ø"},
    {&kMobileKatakanaB, "おわり けす ABC1 ø"},
    {&kMobileLower, "おわり けす ABC2 ø"},
    {&kMobileUpper, "おわり けす かな1 ø"},
    {&kMobileUpper, "おわり けす"},
    {&kMobileUpper, "Done Delete"},
}};

// The enum value is the index, so a new layout needs its entry at the same position; at throws
// std::out_of_range for a value past the table.
const LayoutEntry& EntryOf(KeyboardMenus layout) {
    return kLayouts.at(static_cast<std::size_t>(layout));
}

// Neither case key of the English saves layouts leads to an English-labelled layout: "UPPER" and
// "lower" name the Japanese-labelled saves layouts.
constexpr std::pair<std::string_view, DataManagerTypes> kLabels[] = {
    {"おわり", DataManagerTypes::Done},
    {"Done", DataManagerTypes::Done},
    {"ø", DataManagerTypes::Space},
    {"けす", DataManagerTypes::Delete},
    {"Delete", DataManagerTypes::Delete},
    {"カナ", DataManagerTypes::Katakana},
    {"かな", DataManagerTypes::Hiragana},
    {"ABC", DataManagerTypes::Romaji},
    {"UPPER", DataManagerTypes::JPUpperABC},
    {"lower", DataManagerTypes::JPLowerABC},
    {"ABCD", DataManagerTypes::MobileENUpper},
    {"abcd", DataManagerTypes::MobileENLower},
    {"かな1", DataManagerTypes::MobileHiraganaA},
    {"かな2", DataManagerTypes::MobileHiraganaB},
    {"カナ1", DataManagerTypes::MobileKatakanaA},
    {"カナ2", DataManagerTypes::MobileKatakanaB},
    {"ABC1", DataManagerTypes::MobileRomajiA},
    {"ABC2", DataManagerTypes::MobileRomajiB},
};

// The words are matched exactly, case included. A word for a layout family names where it opens:
// "savesEN" starts on the upper-case layout and "mobileJP" on the first hiragana half.
constexpr std::pair<std::string_view, KeyboardMenus> kWords[] = {
    {"japanese", KeyboardMenus::Hiragana},
    {"onlyRomaji", KeyboardMenus::OnlyRomaji},
    {"english", KeyboardMenus::English},
    {"savesJP", KeyboardMenus::JPUpperABC},
    {"savesEN", KeyboardMenus::ENUpperABC},
    {"pronouns", KeyboardMenus::Pronouns},
    {"mobileEN", KeyboardMenus::MobileENUpperABC},
    {"mobileJP", KeyboardMenus::MobileHiraganaA},
    {"mobileJPRomaji", KeyboardMenus::MobileOnlyRomaji},
    {"mobileENRomaji", KeyboardMenus::MobileOnlyABC123},
};

// Kana whose voiced form is the next code point: the k, s, t and h rows of both syllabaries.
bool HasNextCodePointVoicing(char32_t c) {
    for (const char32_t base : {U'\u304B', U'\u30AB'}) { // か, カ
        // Below the base the unsigned subtraction wraps to a huge number, which is why such
        // characters are skipped before offset is used.
        const char32_t offset = c - base;
        if (c < base) {
            continue;
        }
        // か き く け こ さ し す せ そ た ち: every second code point from the base.
        if (offset <= 0x16 && offset % 2 == 0) {
            return true;
        }
        // つ て と (after the small っ), then は ひ ふ へ ほ, three apart.
        if (offset == 0x19 || offset == 0x1B || offset == 0x1D) {
            return true;
        }
        // は ひ ふ へ ほ each come with a voiced and a semi-voiced form, hence the step of three: ふ is
        // U+3075, offset 0x2A, and 0x2A - 0x24 = 6.
        if (offset >= 0x24 && offset <= 0x30 && (offset - 0x24) % 3 == 0) {
            return true;
        }
    }
    return false;
}

bool IsHRow(char32_t c) {
    for (const char32_t base : {U'\u306F', U'\u30CF'}) { // は, ハ
        if (c >= base && c <= base + 12 && (c - base) % 3 == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<KeyboardMenus> LayoutForWord(std::string_view word) {
    for (const auto& [name, layout] : kWords) {
        if (name == word) {
            return layout;
        }
    }
    return std::nullopt;
}

const std::vector<std::u32string>& RowsOf(KeyboardMenus layout) {
    return *EntryOf(layout).rows;
}

std::vector<std::string> FunctionLabelsOf(KeyboardMenus layout) {
    std::vector<std::string> labels;
    // Reading with >> splits at blanks, so "Done Delete ø" yields three labels. A label can
    // therefore hold no blank itself, and the space key goes by ø.
    std::istringstream words{std::string(EntryOf(layout).labels)};
    for (std::string label; words >> label;) {
        labels.push_back(label);
    }
    return labels;
}

std::optional<DataManagerTypes> TypeOfLabel(std::string_view label) {
    for (const auto& [name, type] : kLabels) {
        if (name == label) {
            return type;
        }
    }
    return std::nullopt;
}

std::optional<LayoutSwitch> SwitchFor(DataManagerTypes type) {
    using T = DataManagerTypes;
    using K = KeyboardMenus;
    // highlight is the key on the new layout that leads onward, so repeated presses go round: かな2,
    // カナ1, カナ2, ABC1, ABC2, かな1 and again かな2 on the mobile Japanese layouts.
    switch (type) {
    case T::Katakana:
        return LayoutSwitch{K::Katakana, "ABC"};
    case T::Hiragana:
        return LayoutSwitch{K::Hiragana, "カナ"};
    case T::Romaji:
        return LayoutSwitch{K::Romaji, "かな"};
    case T::ENLowerABC:
        return LayoutSwitch{K::ENLowerABC, "UPPER"};
    case T::ENUpperABC:
        return LayoutSwitch{K::ENUpperABC, "lower"};
    case T::JPLowerABC:
        return LayoutSwitch{K::JPLowerABC, "UPPER"};
    case T::JPUpperABC:
        return LayoutSwitch{K::JPUpperABC, "lower"};
    case T::MobileENLower:
        return LayoutSwitch{K::MobileENLowerABC, "ABCD"};
    case T::MobileENUpper:
        return LayoutSwitch{K::MobileENUpperABC, "abcd"};
    case T::MobileHiraganaA:
        return LayoutSwitch{K::MobileHiraganaA, "かな2"};
    case T::MobileHiraganaB:
        return LayoutSwitch{K::MobileHiraganaB, "カナ1"};
    case T::MobileKatakanaA:
        return LayoutSwitch{K::MobileKatakanaA, "カナ2"};
    case T::MobileKatakanaB:
        return LayoutSwitch{K::MobileKatakanaB, "ABC1"};
    case T::MobileRomajiA:
        return LayoutSwitch{K::MobileRomajiA, "ABC2"};
    case T::MobileRomajiB:
        return LayoutSwitch{K::MobileRomajiB, "かな1"};
    case T::Done:
    case T::Space:
    case T::Delete:
        break;
    }
    return std::nullopt;
}

bool IsSavesLayout(KeyboardMenus layout) {
    const int value = static_cast<int>(layout);
    return value >= 5 && value <= 8;
}

bool IsMobileLayout(KeyboardMenus layout) {
    return static_cast<int>(layout) >= 10;
}

std::optional<char32_t> ConvertCharToDakuten(char32_t character) {
    // う and ウ stand apart from their voiced forms (U+3046 and U+3094, U+30A6 and U+30F4), so
    // adding one does not reach them.
    if (character == U'う') {
        return U'ゔ';
    }
    if (character == U'ウ') {
        return U'ヴ';
    }
    if (HasNextCodePointVoicing(character)) {
        // か, U+304B, becomes が, U+304C. A kana already voiced gives none: が has the odd offset 1.
        return character + 1;
    }
    return std::nullopt;
}

std::optional<char32_t> ConvertCharToHandakuten(char32_t character) {
    if (IsHRow(character)) {
        // は, U+306F, plus 2 is ぱ, U+3071, since ば lies between them.
        return character + 2;
    }
    return std::nullopt;
}

} // namespace game::keyboard
