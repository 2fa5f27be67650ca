// Planning a frame that does not lie on one art grid as a few layers that each do. SDL's copy puts a
// sprite whose corner lies a fraction of a pixel left of or above the screen's edge on the pixel right
// of or below it, a screen pixel off the other sprites' grid; the clip shader's cut triangles lie on no
// grid at all. Each layer holds pieces (quads, triangles, fills) of one grid, or of the screen's own
// pixels (factor 1), and is drawn on its own and laid over the layers before it. The first layer is
// drawn over the frame's clear colour as the whole frame would be; each later one only replaces
// pixels, so its pieces must be opaque or clear in every pixel (what alpha blending then gives does not
// depend on what is under them). A piece may move to a later layer past pieces it does not overlap.
#pragma once

#include "engine/render/ArtGrid.h"

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct LayerPiece {
    // The screen pixels the piece may touch (pixels from the top left).
    SDL_Rect bounds;
    // The grid the piece lies on; factor 1 for the screen's own pixels.
    ArtGrid grid;
    // Every pixel it draws is fully opaque or fully clear.
    bool opaqueOrClear = false;
};

struct ArtLayer {
    ArtGrid grid;
    // Indices into the planned pieces, in drawing order.
    std::vector<std::uint32_t> pieces;
    // The union of the pieces' bounds.
    SDL_Rect bounds{0, 0, 0, 0};
};

// Whether two grids put art pixels in the same places.
bool SameGrid(const ArtGrid& a, const ArtGrid& b);

// Puts each piece, in order, into the last layer when that is of its grid (and the piece opaque or
// clear), or else into the earliest layer of its grid that comes no earlier than the last layer
// holding a piece it overlaps, or else into a new layer, or, with `maxLayers` layers already, into the
// last layer when that is of screen pixels. False, with `layers` undefined, when that takes more than
// `maxLayers` layers or a piece that is not opaque or clear cannot be in the first, or when finding the
// pieces under the others takes too many looks (frames of thousands of pieces on several grids).
bool PlanLayers(const std::vector<LayerPiece>& pieces, std::size_t maxLayers, std::vector<ArtLayer>& layers);

} // namespace engine
