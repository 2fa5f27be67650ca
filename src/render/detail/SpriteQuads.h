// The quads of a sprite's mesh layouts, apart from the mesh arrays, so the layouts can be tested alone.
#pragma once

#include "src/render/TazzleSprite.h"

#include "engine/render/Rect.h"

#include <vector>

namespace game::detail {

struct SpriteLayoutInput {
    int sizeX = 0, sizeY = 0; // the sprite's area
    int rowW = 0, rowH = 0;   // the row's cell size
    engine::Rect uv;          // the current cell's texture rectangle
    TazzleSprite::Mode mode = TazzleSprite::Mode::Default;
    TazzleSprite::PivotMode pivot = TazzleSprite::PivotMode::BottomLeft;
    int customPivotX = 0, customPivotY = 0;
    int left = 0, top = 0, right = 0, bottom = 0; // nine-slice borders
    float clipX = 0, clipY = 0;
    bool flipH = false, flipV = false;
};

// One quad: lower-left corner, size, and the texture range its left/right and bottom/top edges show
// (after mirroring).
struct SpriteQuad {
    float x = 0, y = 0, w = 0, h = 0;
    float uL = 0, uR = 0, vB = 0, vT = 0;
};

// The quads in emission order; none for an empty area, a cell without size or an unknown mode.
void LayoutSpriteQuads(const SpriteLayoutInput& in, std::vector<SpriteQuad>& out);

} // namespace game::detail
