// One sprite of a sheet (or one glyph of a bitmap font): its cell size, frames and animations.
#pragma once

#include "src/render/TazzleAnimation.h"
#include "src/render/TazzleCell.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class TazzleRow {
public:
    // Size in pixels of every cell of the row.
    int pixelSizeX = 16;
    int pixelSizeY = 16;
    // The size asked for in the sheet editor; kept with the data, never read by the game.
    int newPixelSizeX = 16;
    int newPixelSizeY = 16;
    // Unique within the sheet; sprites remember their row by key.
    int key = 0;
    std::string name;
    // When not empty, its first character is the glyph this row draws (UTF-8).
    std::string fontCharacter;
    // Vertical offset in pixels at which the glyph is drawn.
    int fontYOffset = 0;

    std::vector<TazzleAnimation> animations;
    // A row holds at least one cell; the look-ups below fall back to the first one.
    std::vector<TazzleCell> cells;

    // The first cell with this key, else the first cell (nullptr only for a row without cells).
    const TazzleCell* GetCell(int cellKey) const;
    // Position of the first cell with this key, else 0.
    int GetIndex(int cellKey) const;
    // Key of the cell at index; past the end logs "Indvalid array size" and answers the first key.
    int GetKey(int index) const;
    // The first animation with exactly this name, else nullptr.
    TazzleAnimation* GetAnimationByName(std::string_view animationName);
    const TazzleAnimation* GetAnimationByName(std::string_view animationName) const;

    // Editing (the sheet tools; the game never edits a row). Positions out of range change nothing.
    // They move cells in the vector, so pointers to cells taken before are no longer valid.
    //
    // A new cell of that key and a delay of 200 at index (clamped to 0..cell count), with the
    // rectangle of the cell before it (an empty one at position 0).
    TazzleCell& InsertCell(int index, int cellKey);
    // Remove the last cell with that key / the cell at index; a row keeps its last cell and logs
    // "Can't remove the last cell. Remove row instead".
    void RemoveCellByKey(int cellKey);
    void RemoveCellByIndex(int index);
    // Moves the cell at fromIndex to toIndex, the cells between shifting by one.
    void MoveCell(int fromIndex, int toIndex);
    // Appends "New animation": PlayOnce over every cell, speed 1.
    TazzleAnimation& AddAnimation();
    void RemoveAnimation(int index);
    // Empties the undo snapshots of every cell.
    void ClearUndoHistory();
};

} // namespace game
