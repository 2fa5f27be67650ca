// Reading GNU Unifont's ".hex" glyph files: one "CODEPOINT:BITMAP" line per glyph, 16 pixel rows,
// 8 pixels wide (32 hex digits) or 16 pixels wide (64 hex digits), most significant bit leftmost.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fonts {

struct HexGlyph {
    int width = 8; // 8 or 16
    // 16 rows of `width` pixels, top row first; true where the glyph has ink.
    std::vector<bool> ink;
    bool At(int x, int y) const { return ink[static_cast<std::size_t>(y * width + x)]; }
};

inline constexpr int kGlyphHeight = 16;

// Adds (or replaces) the glyphs of one file's text; a malformed line sets `error` to
// "<file>:<line>: ..." and stops.
void ParseUnifontHex(std::string_view text, const std::string& file, std::map<char32_t, HexGlyph>& glyphs,
                     std::string& error);

} // namespace fonts
