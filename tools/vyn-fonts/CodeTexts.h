// The characters that C++ source can put on screen: those of its string and character literals,
// escapes decoded, comments and code left out. vyn-fonts adds them to the font so that a text written
// in code (a prompt, a keyboard layout, a label) has its glyphs.
#pragma once

#include <functional>
#include <string_view>

namespace fonts {

// Calls `found` for every character of every literal in `source`, in order (duplicates included):
// plain, u8, u, U and L literals, raw strings, and the escapes \n \t ... \xNN \NNN \uXXXX \UXXXXXXXX.
// Narrow literals are read as UTF-8 once their escapes are turned into bytes; a sequence that is no
// valid UTF-8 gives U+FFFD. A "'" right after a digit is a digit separator, not a literal.
void ForEachLiteralCharacter(std::string_view source, const std::function<void(char32_t)>& found);

} // namespace fonts
