#include "src/render/FontGlyphs.h"

#include "engine/platform/Log.h"

#include <cstdio>
#include <string>
#include <unordered_set>

namespace game {
namespace {

std::unordered_set<char32_t>& LoggedCharacters() {
    static std::unordered_set<char32_t> logged;
    return logged;
}

const TazzleRow* FallbackRow(const TazzleSpriteSheet& font) {
    if (const TazzleRow* row = font.GetRowForChar(U'\uFFFD')) {
        return row;
    }
    return font.GetRowForChar(U'?');
}

} // namespace

const TazzleRow* GlyphOrFallback(const TazzleSpriteSheet& font, char32_t character) {
    if (const TazzleRow* row = font.GetRowForChar(character)) {
        return row;
    }
    if (LoggedCharacters().insert(character).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
        std::string line = "Font ";
        line += font.path.empty() ? std::string("(unnamed)") : font.path;
        line += " has no glyph for ";
        line += code;
        line += "; drawing the fallback glyph";
        engine::LogWarning(line);
    }
    return FallbackRow(font);
}

bool IsDrawable(const TazzleSpriteSheet& font, char32_t character) {
    // Silent: this also sees the characters of markup tags, which are never drawn, so only the
    // drawing itself reports a missing glyph.
    return character == U'\n' || character == U' ' || font.GetRowForChar(character) != nullptr ||
           FallbackRow(font) != nullptr;
}

void ResetFallbackLog() {
    LoggedCharacters().clear();
}

} // namespace game
