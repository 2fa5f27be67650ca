// Glyph look-ups for texts: the row that draws a character, or the font's fallback glyph for a
// character the font lacks, so that no letter disappears without a trace.
#pragma once

#include "src/render/TazzleSpriteSheet.h"

#include <string_view>

namespace game {

// The row that draws the character, else the font's fallback glyph: U+FFFD, else "?". The first time
// a character falls back, "Font <path> has no glyph for U+XXXX; drawing the fallback glyph" is
// logged (once per character for the whole run). Nullptr only when the font has neither fallback.
const TazzleRow* GlyphOrFallback(const TazzleSpriteSheet& font, char32_t character);

// Line feeds, spaces and characters that draw a glyph (their own or the fallback).
bool IsDrawable(const TazzleSpriteSheet& font, char32_t character);

// Forgets which characters were logged (tests start clean).
void ResetFallbackLog();

} // namespace game
