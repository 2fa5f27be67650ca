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
};

} // namespace game
