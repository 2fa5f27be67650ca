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

bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

} // namespace

const TazzleRow* GlyphToDraw(const TazzleSpriteSheet& font, char32_t character) {
    if (const TazzleRow* row = font.GetRowForChar(character)) {
        return row;
    }
    // Control characters are never drawn by any font, so their absence is no news.
    if (!IsControl(character) && LoggedCharacters().insert(character).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
        std::string line = "Font ";
        line += font.path.empty() ? std::string("(unnamed)") : font.path;
        line += " has no glyph for ";
        line += code;
        line += "; it is skipped";
        engine::LogWarning(line);
    }
    return nullptr;
}

bool IsDrawable(const TazzleSpriteSheet& font, char32_t character) {
    // Silent: this also sees the characters of markup tags, which are never drawn, so only the
    // drawing itself reports a missing glyph.
    return character == U'\n' || character == U' ' || font.GetRowForChar(character) != nullptr;
}

void ResetMissingGlyphLog() {
    LoggedCharacters().clear();
}

} // namespace game
