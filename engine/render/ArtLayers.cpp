#include "engine/render/ArtLayers.h"

namespace engine {
namespace {

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

} // namespace

bool SameGrid(const ArtGrid& a, const ArtGrid& b) {
    return a.factor == b.factor && a.originX == b.originX && a.originY == b.originY;
}

bool PlanLayers(const std::vector<LayerPiece>& pieces, std::size_t maxLayers, std::vector<ArtLayer>& layers) {
    layers.clear();
    // Looking for the pieces under each one costs up to all the pieces before it: past this many
    // looks the frame is drawn directly rather than planned for longer than drawing it takes.
    constexpr std::size_t kMaxLooks = 1 << 17;
    std::size_t looks = 0;
    for (std::uint32_t index = 0; index < pieces.size(); ++index) {
        const LayerPiece& piece = pieces[index];
        if (piece.bounds.w <= 0 || piece.bounds.h <= 0) {
            continue;
        }
        // The last layer with a piece under this one: it must be drawn in that layer or a later one.
        // The last layer itself always comes late enough; when it is of the piece's grid, an opaque or
        // clear piece takes it without looking further.
        std::size_t earliest = 0;
        const bool last = piece.opaqueOrClear && !layers.empty() && SameGrid(layers.back().grid, piece.grid);
        if (last) {
            earliest = layers.size() - 1;
        }
        for (std::size_t l = layers.size(); !last && l-- > 0;) {
            const ArtLayer& layer = layers[l];
            if (!Overlap(layer.bounds, piece.bounds)) {
                continue;
            }
            if ((looks += layer.pieces.size()) > kMaxLooks) {
                return false;
            }
            bool under = false;
            for (const std::uint32_t other : layer.pieces) {
                if (Overlap(pieces[other].bounds, piece.bounds)) {
                    under = true;
                    break;
                }
            }
            if (under) {
                earliest = l;
                break;
            }
        }
        std::size_t target = earliest;
        while (target < layers.size() && !SameGrid(layers[target].grid, piece.grid)) {
            ++target;
        }
        // Anything can be drawn at the screen's resolution: rather than start a layer past the
        // limit, a piece joins the last one when that is of screen pixels.
        if (target == layers.size() && layers.size() == maxLayers && layers.back().grid.factor == 1) {
            target = layers.size() - 1;
        }
        if (!piece.opaqueOrClear && target != 0) {
            return false;
        }
        if (target == layers.size()) {
            if (layers.size() == maxLayers) {
                return false;
            }
            layers.push_back({piece.grid, {}, {0, 0, 0, 0}});
        }
        ArtLayer& layer = layers[target];
        layer.pieces.push_back(index);
        layer.bounds = Union(layer.bounds, piece.bounds);
    }
    return true;
}

} // namespace engine
