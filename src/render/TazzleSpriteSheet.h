// A sprite sheet: one atlas material and an ordered list of rows (sprites or font glyphs).
//
// Sheets are content assets shared by every sprite and text that names them. The game only reads
// them, except that playing an animation re-runs its Init and the first glyph look-up fills the
// glyph cache. Look-ups never fail: a key or name that nothing carries answers the first row.
// The editing operations at the end serve the sheet tools (tools/vyn-sprites).
#pragma once

#include "src/render/TazzleRow.h"

#include "engine/core/Color.h"
#include "engine/render/Material.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
        ForgetFontRows();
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
    // rows[GetIndexByName(name)]; a name the sheet lacks is logged once as a warning.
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

    // ---- Editing (the sheet tools; nothing in the game calls these) ----
    //
    // Adding, moving and removing rows moves them in the vector: pointers to rows taken before are no
    // longer valid, and the glyph cache is emptied so that it never points at a moved row.
    //
    // A row of that key and cell size (the requested size the same, no font character, no cells yet),
    // appended / inserted at index (clamped to 0..row count).
    TazzleRow& AddRow(int key, int pixelSizeX, int pixelSizeY);
    TazzleRow& AddRow(int key, int index, int pixelSizeX, int pixelSizeY);
    // Moves the row at fromIndex to toIndex; nothing unless both lie within the rows.
    void MoveRow(int fromIndex, int toIndex);
    // Remove the last row with that key / the row at index; a sheet keeps its last row and logs
    // "Can't remove the only row.".
    void RemoveRowByKey(int key);
    void RemoveRowByIndex(int index);

    // Pixel buffers below hold the whole atlas, pixel (x, y) at x + y * atlas width, y from the
    // bottom; a cell's region is its uv rectangle in atlas pixels (floor of uv times the atlas size).
    // Without an atlas texture they are empty and the operations change nothing.
    std::vector<engine::Color> GetAtlasPixels() const;
    // Appends a snapshot of the cell's region to its undo list, copied out of `buffer` or read from
    // the atlas.
    void saveUndo(const std::vector<engine::Color>& buffer, TazzleCell& cell) const;
    void saveUndo(TazzleCell& cell) const;
    // Writes the cell's latest snapshot back into the atlas and drops it; nothing without one.
    void DoUndo(TazzleCell& cell);
    // Puts the atlas back to `before`, then paints every pixel of oldColor (as the atlas stores it, 8
    // bits a channel) newColor, over the whole atlas or only inside targetRow's cells. Answers the
    // colour read back at the first pixel painted (bottom line first), else newColor.
    engine::Color replaceColor(const std::vector<engine::Color>& before, engine::Color oldColor,
                               engine::Color newColor);
    engine::Color replaceColor(const std::vector<engine::Color>& before, engine::Color oldColor,
                               engine::Color newColor, const TazzleRow& targetRow);
    // The cell's picture, its row's pixelSizeX x pixelSizeY, line by line from the bottom (index
    // x + y * pixelSizeX), each pixel read at the nearest atlas position; the row index is clamped to
    // the rows. Empty when the cell or the atlas texture is missing.
    std::vector<engine::Color> getImage(int rowIndex, int cellIndex) const;
    // Columns left..left+width and lines top..top+height (counted from the bottom, as the picture
    // is) of the same picture; empty unless that part lies inside the row's size.
    std::vector<engine::Color> getImage(int rowIndex, int cellIndex, int left, int top, int width,
                                        int height) const;
    // A width x height thumbnail of the cell, scaled so that its longer side fills the thumbnail,
    // transparent past the cell; every channel halved unless selected, and a selected one framed by
    // a one-pixel border of selectedBorder. All transparent when the cell or the atlas is missing.
    std::vector<engine::Color> getPreviewImage(int rowIndex, int cellIndex, int width, int height,
                                               bool selected, engine::Color selectedBorder) const;

private:
    // Not stored. Emptied only when rows are added, moved or removed (its pointers would then point
    // at moved rows); a row changed in place after the first look-up is not seen again.
    mutable std::unordered_map<char32_t, const TazzleRow*> fontRows_;
    // The rows found for ASCII characters, at their code (null: not found yet), so laying out text
    // looks most letters up without hashing; emptied with fontRows_.
    mutable std::array<const TazzleRow*, 128> asciiRows_{};
    void ForgetFontRows() {
        fontRows_.clear();
        asciiRows_.fill(nullptr);
    }
    // The row names asked for that the sheet lacks and that were already logged.
    std::unordered_set<std::string> warnedMissingRows_;
};

} // namespace game
