// One frame of a sprite-sheet row: an atlas rectangle and how long it stays on screen.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

#include <vector>

namespace game {

// The pixels of a cell's atlas region, line by line from the bottom line up, left to right.
using TazzleCellPixels = std::vector<engine::Color>;

struct TazzleCell {
    // Unique within the whole sheet (the sprite's frame cache is keyed by it alone).
    int key = 0;
    // The cell's region of the atlas in texture coordinates 0..1, origin bottom left, y up.
    engine::Rect uv;
    // Milliseconds the frame stays.
    int delay = 200;
    // Sheet editing only, never stored: snapshots of the region taken by the sheet's saveUndo, the
    // latest last.
    std::vector<TazzleCellPixels> undoHistory;

    std::vector<TazzleCellPixels>& GetUndoHistory() { return undoHistory; }
    void ClearUndoHistory() { undoHistory.clear(); }
};

} // namespace game
