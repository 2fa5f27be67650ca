// Word wrap of dialogue text for the pixel font: line feeds go in at blanks so that no printed line is
// wider than the dialogue box; markup tags and the choices block take no width.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

// The width in pixels of one character's glyph (0 for a character the font cannot draw).
using GlyphWidth = std::function<int(char32_t)>;

class DialogWordWrap {
public:
    // Texts shorter than this many printable characters are never wrapped.
    static constexpr int MIN_WRAP_LENGTH = 30;
    // Room a line keeps for the portrait box while a "profileBox" tag is still to come.
    static constexpr int PORTRAIT_INDENT = 36;

    // The text broken into lines of at most lineWidth pixels, each letter taking kerning + its glyph width
    // (nothing at all for one of width 0, which the text skips). Line feeds and runs of blanks in the source
    // become single blanks first, and a "<setText" page (and the page after a keyboard tag) starts on a line
    // of its own. A run without blanks that is wider than a line (Japanese text) is broken before the
    // character that overflows, never before a closing punctuation mark. Texts of fewer than 30 printable
    // characters and texts narrower than lineWidth come back unchanged; a lineWidth of 0 or less then wraps
    // at fallbackWidth, and with no width at all the text comes back unchanged. Indexes are UTF-8 bytes;
    // breaks fall on character boundaries outside tags.
    static std::string Wrap(std::string_view source, int lineWidth, int kerning, const GlyphWidth& width,
                            int fallbackWidth = 0);

    // Index of the ">" that closes the tag opened at `open`, counting nested tags; the text's size when
    // nothing closes it.
    static std::size_t TagEnd(std::string_view text, std::size_t open);
    // True when a page starts at `at`: a "<setText" tag, or a keyboard tag (the rest of the text is
    // printed once the entry is complete).
    static bool StartsPage(std::string_view text, std::size_t at);
    // A blank or a control character 9-13: what prints nothing.
    static bool IsBlankOrControl(char32_t character) {
        return character == U' ' || (character >= 9 && character <= 13);
    }

    // Characters outside tags that are neither "<", ">", a blank nor a control character 9-13.
    static int PrintableTextLength(std::string_view source);
    // kerning + glyph width summed over the characters outside tags that are neither blanks nor
    // control characters 9-13.
    static int PrintableTextPixels(std::string_view source, int kerning, const GlyphWidth& width);
};

} // namespace game
