// The glyph test's fixed symbols, as a story writes them in its `glyph` tag: a comma-separated list of
// symbols, each the glyph numbers that make it up joined by "+" ("0+5,0+5,0+1+3+7,3" draws the digits
// 7, 7, 3 and 1 from the story's bar glyphs). A lock whose code the story tells the player shows these
// in turn instead of symbols drawn by chance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GlyphSymbols {
    // Each symbol's glyph numbers, in the order written; empty when the text was refused.
    std::vector<std::vector<int>> symbols;
    // Why the text was refused; empty when it was read.
    std::string error;
};

// Reads `text` for a puzzle of `numGlyphs` glyphs. Refused whole (with the reason) when an entry is
// empty, holds something other than glyph numbers, names a glyph the puzzle does not build, or names
// one glyph twice (a symbol lays distinct glyphs over each other).
GlyphSymbols ParseGlyphSymbols(std::string_view text, int numGlyphs);

} // namespace game
