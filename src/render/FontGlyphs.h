// Glyph look-ups for texts: the row that draws a character, or none, in which case the character is
// skipped (it takes no room and draws nothing), and a character the font should have is reported.
#pragma once

#include "src/render/TazzleSpriteSheet.h"

#include <string_view>

namespace game {

// The row that draws the character, else nullptr. The first time a character other than a control
// character (tab, carriage return ...) is missing, "Font <path> has no glyph for U+XXXX; it is
// skipped" is logged (once per character for the whole run).
const TazzleRow* GlyphToDraw(const TazzleSpriteSheet& font, char32_t character);

// Line feeds, spaces and characters that have a glyph.
bool IsDrawable(const TazzleSpriteSheet& font, char32_t character);

// Forgets which characters were logged (tests start clean).
void ResetMissingGlyphLog();

} // namespace game
