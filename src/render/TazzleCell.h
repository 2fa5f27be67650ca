// One frame of a sprite-sheet row: an atlas rectangle and how long it stays on screen.
#pragma once

#include "engine/render/Rect.h"

namespace game {

struct TazzleCell {
    // Unique within the whole sheet (the sprite's frame cache is keyed by it alone).
    int key = 0;
    // The cell's region of the atlas in texture coordinates 0..1, origin bottom left, y up.
    engine::Rect uv;
    // Milliseconds the frame stays.
    int delay = 200;
};

} // namespace game
