#include "src/dialogue/DialogWordWrap.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

constexpr std::size_t npos = std::string::npos;

// Marks that must not open a line: a forced break moves in front of the character before them.
bool IsClosingMark(char32_t character) {
    switch (character) {
    case U'、':
    case U'。':
    case U'，':
    case U'．':
    case U'！':
    case U'？':
    case U'」':
    case U'』':
    case U'）':
    case U'】':
    case U'〉':
    case U'》':
    case U'ー':
    case U'…':
    case U'!':
    case U'?':
    case U'.':
    case U',':
    case U')':
        return true;
    default:
        return false;
    }
}

// Index of the "<" that opens the tag closed at `close`, not looking before `floor`; npos when none.
std::size_t TagStart(std::string_view text, std::size_t close, std::size_t floor) {
    int depth = 0;
    for (std::size_t k = close + 1; k-- > floor;) {
        if (text[k] == '>') {
            ++depth;
        } else if (text[k] == '<' && --depth == 0) {
            return k;
        }
    }
    return npos;
}

// Line feeds and carriage returns become blanks, pairs of blanks single ones (one pass, as the
// authors' texts expect), and every "<setText" page starts a line, as does the page a keyboard tag
// starts (the rest of the text, printed once the entry is complete).
std::string Normalise(std::string_view source) {
    std::string flat;
    flat.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\r') {
            if (i + 1 < source.size() && source[i + 1] == '\n') {
                ++i;
            }
            flat += ' ';
        } else {
            flat += c == '\n' ? ' ' : c;
        }
    }
    std::string text;
    text.reserve(flat.size() + 16);
    for (std::size_t i = 0; i < flat.size();) {
        if (flat[i] == ' ' && i + 1 < flat.size() && flat[i + 1] == ' ') {
            text += ' ';
            i += 2;
            continue;
        }
        if (DialogWordWrap::StartsPage(flat, i)) {
            text += '\n';
        }
        text += flat[i];
        ++i;
    }
    return text;
}

} // namespace

int DialogWordWrap::PrintableTextLength(std::string_view source) {
    int count = 0;
    int depth = 0;
    for (const engine::Utf8Char& c : engine::Utf8Chars(source)) {
        if (c.codePoint == U'<') {
            ++depth;
        } else if (c.codePoint == U'>') {
            --depth;
        } else if (depth <= 0 && !IsBlankOrControl(c.codePoint)) {
            ++count;
        }
    }
    return count;
}

int DialogWordWrap::PrintableTextPixels(std::string_view source, int kerning, const GlyphWidth& width) {
    int pixels = 0;
    int depth = 0;
    for (const engine::Utf8Char& c : engine::Utf8Chars(source)) {
        if (c.codePoint == U'<') {
            ++depth;
        } else if (c.codePoint == U'>') {
            --depth;
        } else if (depth <= 0 && !IsBlankOrControl(c.codePoint)) {
            pixels += kerning + width(c.codePoint);
        }
    }
    return pixels;
}

std::string DialogWordWrap::Wrap(std::string_view source, int lineWidth, int kerning, const GlyphWidth& width,
                                 int fallbackWidth) {
    if (PrintableTextLength(source) < MIN_WRAP_LENGTH || PrintableTextPixels(source, 1, width) < lineWidth) {
        return std::string(source);
    }
    if (lineWidth <= 0) {
        lineWidth = fallbackWidth;
    }
    // Without a width the line loop could not end.
    if (lineWidth <= 0) {
        return std::string(source);
    }
    std::string text = Normalise(source);
    std::vector<std::size_t> glyphStarts;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = text.size();
        const std::size_t lineStart = i;
        int lineWidthSoFar = text.find("profileBox", i) != npos ? PORTRAIT_INDENT : 0;
        glyphStarts.clear();
        // Every line takes at least one letter, so a portrait indent wider than the line cannot stall.
        while (i < n && (lineWidthSoFar < lineWidth || glyphStarts.empty())) {
            const char c = text[i];
            if (c == '<') {
                if (text.compare(i + 1, 4, "menu") == 0) {
                    // The choices are cut off before printing; the letter after the block is passed
                    // over with it.
                    const std::size_t close = text.find("</menu>", i);
                    i = close == npos ? n : close + 7;
                    if (i < n) {
                        i += std::max<std::size_t>(1, engine::DecodeUtf8(text, i).length);
                    }
                } else {
                    i = std::min(n, DialogWordWrap::TagEnd(text, i) + 1);
                }
            } else if (c == '\n') {
                lineWidthSoFar = 0;
                ++i;
            } else {
                const engine::Utf8Decoded decoded = engine::DecodeUtf8(text, i);
                // A character the font cannot draw is skipped by the text, kerning and all; a blank
                // always takes its room.
                const int glyphWidth = width(decoded.codePoint);
                if (glyphWidth > 0 || decoded.codePoint == U' ') {
                    lineWidthSoFar += kerning + glyphWidth;
                }
                glyphStarts.push_back(i);
                i += std::max<std::size_t>(1, decoded.length);
            }
        }
        // The text ends here; unless its last letter went past the width (on a line of more than
        // one letter), the line stays whole.
        if (i >= n && (lineWidthSoFar <= lineWidth || glyphStarts.size() < 2)) {
            break;
        }
        // The line is full: break at the last blank or line feed before the overflow, passing over
        // tags, never at or before the line's own start. A letter that went past the width cannot
        // stay on the line, so the search starts at it.
        std::size_t k = lineWidthSoFar > lineWidth && glyphStarts.size() > 1 ? glyphStarts.back() : i;
        std::size_t found = npos;
        while (k > lineStart) {
            const char c = text[k];
            if (c == ' ' || c == '\n') {
                found = k;
                break;
            }
            if (c == '>') {
                const std::size_t open = TagStart(text, k, lineStart);
                if (open == npos || open <= lineStart) {
                    break;
                }
                k = open;
            }
            --k;
        }
        if (found != npos) {
            text[found] = '\n';
            i = found + 1;
            continue;
        }
        // No blank on the line (Japanese, or one very long word): break in front of the letter that
        // overflowed, keeping at least one letter on the line and no closing mark at the next start.
        std::size_t cut = glyphStarts.size();
        if (lineWidthSoFar > lineWidth && cut > 1) {
            --cut;
        }
        auto codePointAt = [&](std::size_t index) {
            return index < glyphStarts.size() ? engine::DecodeUtf8(text, glyphStarts[index]).codePoint
                                              : engine::DecodeUtf8(text, i).codePoint;
        };
        while (cut > 1 && IsClosingMark(codePointAt(cut))) {
            --cut;
        }
        const std::size_t at = cut < glyphStarts.size() ? glyphStarts[cut] : i;
        text.insert(at, 1, '\n');
        i = at + 1;
    }
    return text;
}

bool DialogWordWrap::StartsPage(std::string_view text, std::size_t at) {
    constexpr std::string_view pages[] = {"<setText", "<keyboard", "<jpKeyboard"};
    for (std::string_view page : pages) {
        if (text.compare(at, page.size(), page) == 0) {
            return true;
        }
    }
    return false;
}

std::size_t DialogWordWrap::TagEnd(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < text.size(); ++k) {
        if (text[k] == '<') {
            ++depth;
        } else if (text[k] == '>' && --depth == 0) {
            return k;
        }
    }
    return text.size();
}

} // namespace game
