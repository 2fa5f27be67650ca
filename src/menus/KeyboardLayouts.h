// The fixed data of the kana and roman keyboard: its twenty layouts (character rows and function-key
// labels), what each function key does, which layout a layout switch draws and the voicing marks of
// the kana.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The layouts the keyboard can draw.
enum class KeyboardMenus {
    Hiragana = 0,
    Katakana = 1,
    Romaji = 2,
    OnlyRomaji = 3,
    English = 4,
    ENLowerABC = 5,
    ENUpperABC = 6,
    JPLowerABC = 7,
    JPUpperABC = 8,
    Pronouns = 9,
    MobileENLowerABC = 10,
    MobileENUpperABC = 11,
    MobileHiraganaA = 12,
    MobileHiraganaB = 13,
    MobileKatakanaA = 14,
    MobileKatakanaB = 15,
    MobileRomajiA = 16,
    MobileRomajiB = 17,
    MobileOnlyRomaji = 18,
    MobileOnlyABC123 = 19,
};

// What a function key does.
enum class DataManagerTypes {
    Done = 0,
    Space = 1,
    Delete = 2,
    Katakana = 3,
    Hiragana = 4,
    Romaji = 5,
    ENLowerABC = 6,
    ENUpperABC = 7,
    JPLowerABC = 8,
    JPUpperABC = 9,
    MobileENLower = 10,
    MobileENUpper = 11,
    MobileHiraganaA = 12,
    MobileHiraganaB = 13,
    MobileKatakanaA = 14,
    MobileKatakanaB = 15,
    MobileRomajiA = 16,
    MobileRomajiB = 17,
};

namespace keyboard {

// The voicing marks: ゛ (dakuten) and ゜ (handakuten). Typed after a kana they voice it.
inline constexpr char32_t Dakuten = U'\u309B';
inline constexpr char32_t Handakuten = U'\u309C';
// The label of the space key; typed as text it is a blank too.
inline constexpr std::string_view SpaceLabel = "ø";

// The layout a caller's word names ("japanese", "english", "mobileEN", ...); none for another word.
std::optional<KeyboardMenus> LayoutForWord(std::string_view word);

// The character rows of a layout, row 0 first; a blank is a gap that still takes a column.
const std::vector<std::u32string>& RowsOf(KeyboardMenus layout);
// The labels of the layout's function keys, top to bottom.
std::vector<std::string> FunctionLabelsOf(KeyboardMenus layout);
// What the key with that label does; none for a label the table does not know.
std::optional<DataManagerTypes> TypeOfLabel(std::string_view label);

// A layout switch: the layout drawn and the label of the key highlighted there.
struct LayoutSwitch {
    KeyboardMenus layout;
    std::string_view highlight;
};
// The switch a function key type performs; none for Done, Space and Delete.
std::optional<LayoutSwitch> SwitchFor(DataManagerTypes type);

// The saves layouts (5 to 8), the mobile layouts (10 to 19) and the pronoun layout, which the key
// pitches and the function-key column depend on.
bool IsSavesLayout(KeyboardMenus layout);
bool IsMobileLayout(KeyboardMenus layout);

// The voiced form of a kana (か to が, う to ゔ), or none when it has no voiced form.
std::optional<char32_t> ConvertCharToDakuten(char32_t character);
// The semi-voiced form of a kana of the h row (は to ぱ), or none.
std::optional<char32_t> ConvertCharToHandakuten(char32_t character);

} // namespace keyboard
} // namespace game
