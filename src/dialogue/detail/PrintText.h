// Text helpers that only the printer uses: punctuation classes, letter case, blanks and settings
// read without raising.
#pragma once

#include <string>
#include <string_view>

namespace game::printtext {

// A number setting, or the fallback when it is undefined or no number.
float SafeFloat(std::string_view key, float fallback);
// A truth setting, or the fallback when it is undefined or no truth value.
bool SafeFlag(std::string_view key, bool fallback);

std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement);
// Exactly one blank after each of "、", "。", "!", "?" and "！".
std::string SpaceJapanesePunctuation(std::string_view text);

// Anything but blanks (space, tab, line feed, carriage return).
bool HasNonBlank(std::string_view text);
std::string TrimEndBlanksAndLineFeeds(std::string_view text);

// Upper and lower case of ASCII and Latin-1 letters; every other character is itself.
char32_t ToUpper(char32_t character);
char32_t ToLower(char32_t character);

// Blanks and punctuation marks never start the talk sounds.
bool IsQuietCharacter(char32_t character);
// How many characters' time the printer pauses after a character; 0 for none.
float PauseMultiplier(char32_t character, bool japanese);

} // namespace game::printtext
