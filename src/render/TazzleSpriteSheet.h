// A sprite sheet: one atlas material and an ordered list of rows (sprites or font glyphs).
//
// Sheets are content assets shared by every sprite and text that names them. The game only reads
// them, except that playing an animation re-runs its Init and the first glyph look-up fills the
// glyph cache. Look-ups never fail: a key or name that nothing carries answers the first row.
#pragma once

#include "src/render/TazzleRow.h"

#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class TazzleSpriteSheet {
public:
    TazzleSpriteSheet() = default;
    // Copies start with an empty glyph cache: the cache points into the rows of its own sheet.
    TazzleSpriteSheet(const TazzleSpriteSheet& other)
        : atlas(other.atlas), rows(other.rows), thumbnailSize(other.thumbnailSize), path(other.path) {}
    TazzleSpriteSheet& operator=(const TazzleSpriteSheet& other) {
        atlas = other.atlas;
        rows = other.rows;
        thumbnailSize = other.thumbnailSize;
        path = other.path;
        fontRows_.clear();
        return *this;
    }

    // Sprites draw with this material; its main texture ("_MainTex") holds every cell's pixels.
    std::shared_ptr<engine::Material> atlas;
    // A sheet holds at least one row.
    std::vector<TazzleRow> rows;
    // The sheet editor's thumbnail size; the game never reads it.
    int thumbnailSize = 40;
    // The resource path the sheet was loaded from (for log lines); empty for sheets made in code.
    std::string path;

    // The first row with this key, else the first row (nullptr only for a sheet without rows).
    TazzleRow* GetRow(int key);
    const TazzleRow* GetRow(int key) const;
    // rows[GetIndexByName(name)].
    TazzleRow* GetRowByName(std::string_view name);
    // Position of the first row with this key / exact name, else 0.
    int GetIndex(int key) const;
    int GetIndexByName(std::string_view name) const;
    // Key of the row at index; past the end logs "Invalid array size" and answers the first key.
    int GetKey(int index) const;
    int GetTotalCellCount() const;

    // The row that draws this character (a code point), or nullptr.
    const TazzleRow* GetRowForChar(char32_t character) const;
    // The row of the first character of a UTF-8 text, or nullptr (also for an empty text).
    const TazzleRow* GetRowForChar(std::string_view character) const;
    // Fills the glyph cache from the rows; the first row of each character wins.
    void CacheFontRows() const;
    // Line feed, space and every character with a glyph row.
    bool CharIsValid(char32_t character) const;
    int GetValidCharCount(std::string_view text) const;
    std::string StripInvalidChars(std::string_view source) const;
    // The glyph row's width, else 0.
    int GetWidthOfChar(char32_t character) const;

private:
    // Not stored; never cleared, so rows edited after the first look-up are not seen again.
    mutable std::unordered_map<char32_t, const TazzleRow*> fontRows_;
};

} // namespace game
