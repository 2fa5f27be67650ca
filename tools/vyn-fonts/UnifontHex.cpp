/*
 * Splits the text into lines and unpacks the hex digits of each bitmap into one flag per pixel,
 * stored in the caller's map by code point. The first malformed line ends the run, but glyphs
 * stored from earlier lines stay in the map.
 */
#include "tools/vyn-fonts/UnifontHex.h"

#include "engine/text/Hex.h"

namespace fonts {

void ParseUnifontHex(std::string_view text, const std::string& file, std::map<char32_t, HexGlyph>& glyphs,
                     std::string& error) {
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const auto fail = [&](const char* what) {
            error = file + ":" + std::to_string(lineNumber) + ": " + what;
        };
        const std::size_t colon = line.find(':');
        // Six digits are enough for the highest code point, 10FFFF, and keep the sum below far
        // from overflowing.
        if (colon == std::string_view::npos || colon == 0 || colon > 6) {
            return fail("expected CODEPOINT:BITMAP");
        }
        char32_t codePoint = 0;
        for (char c : line.substr(0, colon)) {
            const int d = engine::HexDigit(c);
            if (d < 0)
                return fail("the code point is not hexadecimal");
            codePoint = codePoint * 16 + static_cast<char32_t>(d);
        }
        const std::string_view bits = line.substr(colon + 1);
        if (bits.size() != 32 && bits.size() != 64) {
            return fail("a bitmap has 32 or 64 hex digits");
        }
        HexGlyph glyph;
        // A digit holds four pixels: 32 digits make 128, which is 8 by 16, and 64 make 256, which
        // is 16 by 16.
        glyph.width = bits.size() == 32 ? 8 : 16;
        glyph.ink.reserve(static_cast<std::size_t>(glyph.width * kGlyphHeight));
        for (char c : bits) {
            const int d = engine::HexDigit(c);
            if (d < 0)
                return fail("the bitmap is not hexadecimal");
            // The high bit goes first, so the digit 8 gives one inked pixel and then three clear
            // ones.
            for (int bit = 3; bit >= 0; --bit)
                glyph.ink.push_back(((d >> bit) & 1) != 0);
        }
        glyphs[codePoint] = std::move(glyph);
    }
}

} // namespace fonts
