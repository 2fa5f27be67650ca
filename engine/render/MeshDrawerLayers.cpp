// A frame not on one art grid, drawn in layers that each are (ArtLayers.h): the first through the art
// target over the clear colour, the later ones each into the layer target and laid over the screen.
#include "engine/render/MeshDrawer.h"
#include "engine/render/TextureAlpha.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// More layers than this cost more to lay over one another than drawing the frame at the screen's
// resolution saves.
constexpr std::size_t kMaxLayers = 8;
constexpr std::size_t kNoRun = std::numeric_limits<std::size_t>::max();

// The screen pixels triangles may touch: their corners' box, a pixel wider each way than any rounding
// of SDL's moves them. False for corners no pixel can hold.
bool TriangleBounds(const SDL_Vertex* v, std::size_t count, SDL_Rect& bounds) {
    float left = v[0].position.x, right = left, top = v[0].position.y, bottom = top;
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_FPoint p = v[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e6f || std::fabs(p.y) > 1e6f) {
            return false;
        }
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    bounds = {x, y, static_cast<int>(std::ceil(right)) + 2 - x, static_cast<int>(std::ceil(bottom)) + 2 - y};
    return true;
}

// Whether any corner of triangle `a` is, byte for byte, a corner of triangle `b`.
bool SharesAVertex(const SDL_Vertex* a, const SDL_Vertex* b) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (std::memcmp(&a[i], &b[j], sizeof(SDL_Vertex)) == 0) {
                return true;
            }
        }
    }
    return false;
}

bool AllOpaque(const SDL_Vertex* v, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (v[i].color.a != 255) {
            return false;
        }
    }
    return true;
}

} // namespace

bool MeshDrawer::GatherPieces(int factor, int screenWidth, int screenHeight) {
    pieces_.clear();
    pieceSources_.clear();
    const SDL_Rect screen{0, 0, screenWidth, screenHeight};
    const ArtGrid screenGrid{1, 0, 0, screenWidth, screenHeight};
    auto add = [&](LayerPiece piece, const Step& step, PieceSource source) {
        if (step.clipped && !SDL_IntersectRect(&piece.bounds, &step.rect, &piece.bounds)) {
            return;
        }
        if (!SDL_IntersectRect(&piece.bounds, &screen, &piece.bounds)) {
            return;
        }
        pieces_.push_back(piece);
        pieceSources_.push_back(source);
    };
    for (std::size_t s = 0; s < steps_.size(); ++s) {
        const Step& step = steps_[s];
        if (step.fill) {
            ArtGridCheck check(factor, screenWidth, screenHeight);
            check.AddRect(step.rect);
            add({step.rect, check.Grid().value_or(screenGrid), true}, step, {s, kNoRun, 0, 0, false});
            continue;
        }
        for (std::size_t r = step.firstRun; r < step.endRun; ++r) {
            const std::size_t from = runs_[r].first;
            const std::size_t to = r + 1 < runs_.size() ? runs_[r + 1].first : batchSize_;
            int width = 0, height = 0;
            if (to == from) {
                continue;
            }
            if (SDL_QueryTexture(runs_[r].texture, nullptr, nullptr, &width, &height) != 0) {
                return false;
            }
            const bool opaqueTexture = IsOpaqueOrClear(runs_[r].texture);
            // SDL reads a call's triangles in turn, copying two that make an upright rectangle as
            // one, drawing any other as a triangle: such rectangles come out the same whichever call
            // they reach SDL in, and become pieces of their own. The triangles between them stay
            // together, a piece reaching SDL in one call of its own, as long as the next quad shares
            // no vertex with the last of them (SDL could take the two for one rectangle otherwise).
            std::size_t others = to;
            auto closeOthers = [&](std::size_t end) {
                if (others == to) {
                    return true;
                }
                SDL_Rect bounds;
                if (!TriangleBounds(batch_.data() + others, end - others, bounds)) {
                    return false;
                }
                add({bounds, screenGrid, opaqueTexture && AllOpaque(batch_.data() + others, end - others)},
                    step, {s, r, others, end - others, true});
                others = to;
                return true;
            };
            std::size_t i = from;
            while (i < to) {
                const SDL_Vertex* quad = batch_.data() + i;
                bool single = false;
                ArtGridCheck check(factor, screenWidth, screenHeight);
                SDL_Rect bounds{0, 0, 0, 0};
                ArtGrid grid = screenGrid;
                if (i + 6 <= to && (others == to || !SharesAVertex(quad - 3, quad))) {
                    if (IsEmptyQuad(quad)) {
                        single = true;
                    } else if (IsCopiedQuad(quad) && CopiedRect(quad, bounds)) {
                        // A rectangle off every grid (one SDL copies a pixel narrow) is still copied
                        // as one: a piece of the screen's pixels, no larger than it is.
                        single = true;
                        if ((!step.clipped || check.AddRect(step.rect)) &&
                            check.AddTriangles(quad, 6, width, height)) {
                            grid = *check.Grid();
                        }
                    }
                }
                if (!single) {
                    if (others == to) {
                        others = i;
                    }
                    i += std::min<std::size_t>(3, to - i);
                    continue;
                }
                if (!closeOthers(i)) {
                    return false;
                }
                if (!IsEmptyQuad(quad)) {
                    add({bounds, grid, opaqueTexture && AllOpaque(quad, 6)}, step, {s, r, i, 6, false});
                }
                i += 6;
            }
            if (!closeOthers(to)) {
                return false;
            }
        }
    }
    return true;
}

void MeshDrawer::DrawLayerPieces(GraphicsDevice& device, const ArtLayer& layer, const SDL_Rect* bounds) {
    SDL_Renderer* renderer = device.Context().renderer;
    const ArtGrid& grid = layer.grid;
    const bool art = grid.factor >= 2;
    SDL_Texture* texture = nullptr;
    std::size_t pending = 0;
    bool clipping = false;
    SDL_Rect clip{0, 0, 0, 0};
    auto flush = [&] {
        if (pending > 0) {
            SDL_RenderGeometry(renderer, texture, layerBatch_.data(), static_cast<int>(pending), nullptr, 0);
            pending = 0;
        }
    };
    auto clipTo = [&](const SDL_Rect* want) {
        const bool same = want ? clipping && SDL_RectEquals(want, &clip) : !clipping;
        if (same) {
            return;
        }
        flush();
        clipping = want != nullptr;
        if (want) {
            clip = *want;
        }
        SDL_RenderSetClipRect(renderer, want);
    };
    SDL_RenderSetClipRect(renderer, nullptr);
    for (const std::uint32_t index : layer.pieces) {
        const PieceSource& source = pieceSources_[index];
        const Step& step = steps_[source.step];
        // The step's clip and the layer's bounds, in the layer's pixels.
        SDL_Rect want;
        const SDL_Rect* wanted = nullptr;
        if (step.clipped) {
            want = art ? grid.ToArt(step.rect) : step.rect;
            if (bounds && !SDL_IntersectRect(&want, bounds, &want)) {
                continue;
            }
            wanted = &want;
        } else if (bounds) {
            want = *bounds;
            wanted = &want;
        }
        if (step.fill) {
            flush();
            clipTo(wanted);
            device.FillPixels(art ? grid.ToArt(step.rect) : step.rect, step.color);
            continue;
        }
        // A whole run reaches SDL in a call of its own, as when the frame is drawn directly.
        if (runs_[source.run].texture != texture || source.wholeRun) {
            flush();
            texture = runs_[source.run].texture;
        }
        clipTo(wanted);
        if (layerBatch_.size() < pending + source.count) {
            layerBatch_.resize(std::max(pending + source.count, layerBatch_.size() * 2));
        }
        SDL_Vertex* out = layerBatch_.data() + pending;
        std::copy_n(batch_.data() + source.first, source.count, out);
        if (art) {
            SnapToCopiedPixels(out, source.count);
            for (std::size_t i = 0; i < source.count; ++i) {
                out[i].position = {grid.ArtX(out[i].position.x), grid.ArtY(out[i].position.y)};
            }
        }
        pending += source.count;
        if (source.wholeRun) {
            flush();
        }
    }
    flush();
    SDL_RenderSetClipRect(renderer, nullptr);
}

namespace {

template <class T>
void Put(std::vector<std::byte>& key, const T& value) {
    static_assert(std::has_unique_object_representations_v<T>, "no padding bytes in a key");
    const auto* bytes = reinterpret_cast<const std::byte*>(&value);
    key.insert(key.end(), bytes, bytes + sizeof(T));
}

void PutGrid(std::vector<std::byte>& key, const ArtGrid& grid) {
    for (const int value : {grid.factor, grid.originX, grid.originY, grid.width, grid.height}) {
        Put(key, value);
    }
}

void PutRect(std::vector<std::byte>& key, const SDL_Rect& rect) {
    for (const int value : {rect.x, rect.y, rect.w, rect.h}) {
        Put(key, value);
    }
}

void PutColor(std::vector<std::byte>& key, const Color& color) {
    for (const float value : {color.r, color.g, color.b, color.a}) {
        Put(key, std::bit_cast<std::uint32_t>(value));
    }
}

} // namespace

bool MeshDrawer::LayerKey(const GraphicsDevice& device, const ArtLayer& layer, bool first,
                          std::vector<std::byte>& key) const {
    key.clear();
    Put(key, reinterpret_cast<std::uintptr_t>(device.Context().renderer));
    Put(key, device.Width());
    Put(key, device.Height());
    Put(key, static_cast<std::uint8_t>(first));
    if (first) {
        PutColor(key, clearColor_);
    }
    PutGrid(key, layer.grid);
    PutRect(key, layer.bounds);
    for (const std::uint32_t index : layer.pieces) {
        const PieceSource& source = pieceSources_[index];
        const Step& step = steps_[source.step];
        Put(key, static_cast<std::uint8_t>(step.fill));
        Put(key, static_cast<std::uint8_t>(step.clipped));
        PutRect(key, step.rect);
        if (step.fill) {
            PutColor(key, step.color);
            continue;
        }
        SDL_Texture* texture = runs_[source.run].texture;
        const std::uintptr_t upload = UploadSerial(texture);
        if (texture != nullptr && upload == 0) {
            return false;
        }
        Put(key, reinterpret_cast<std::uintptr_t>(texture));
        Put(key, upload);
        Put(key, static_cast<std::uint8_t>(source.wholeRun));
        Put(key, source.count);
        // The vertices' bytes as they are: equal bytes draw equal pixels (an SDL_Vertex has no padding).
        static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color));
        const auto* vertices = reinterpret_cast<const std::byte*>(batch_.data() + source.first);
        key.insert(key.end(), vertices, vertices + source.count * sizeof(SDL_Vertex));
    }
    return true;
}

bool MeshDrawer::DrawFirstLayer(GraphicsDevice& device, const ArtLayer& layer) {
    // Drawn through the art target at the art's pixels, or straight onto the screen at its own; the
    // pixels are kept on that grid.
    const bool art = layer.grid.factor >= 2;
    const ArtGrid kept = art ? layer.grid : ArtGrid{1, 0, 0, device.Width(), device.Height()};
    const bool keyed = LayerKey(device, layer, true, layerKey_);
    if (const KeptLayers::Layer* taken = keyed ? keptLayers_.Take(layerKey_) : nullptr) {
        return device.LayArtOver(kept, taken->pixels);
    }
    if (art && !device.BeginArt(layer.grid)) {
        return false;
    }
    device.Clear(clearColor_);
    DrawLayerPieces(device, layer, nullptr);
    // The art target is read on its way to the screen; the screen is read back only when it can be
    // kept, a screen's worth of reading spent on the hope that the next frame's first layer is the same.
    const bool read = art ? device.EndArt() : keyed && device.ReadScreenPixels();
    if (read && keyed) {
        keptLayers_.Keep(layerKey_, {0, 0, kept.width, kept.height}, device.ReadPixels(), nullptr);
    }
    return true;
}

bool MeshDrawer::DrawPlannedLayers(GraphicsDevice& device) {
    if (!DrawFirstLayer(device, layers_.front())) {
        return false;
    }
    for (std::size_t l = 1; l < layers_.size(); ++l) {
        const ArtLayer& layer = layers_[l];
        const bool keyed = LayerKey(device, layer, false, layerKey_);
        if (const KeptLayers::Layer* kept = keyed ? keptLayers_.Take(layerKey_) : nullptr) {
            if (!device.LayLayerOver(layer.grid, kept->area, kept->pixels, kept->runs)) {
                return false;
            }
            continue;
        }
        // Should a layer fail, the caller draws the whole frame again at the screen's resolution.
        if (!device.BeginLayer(layer.grid, layer.bounds)) {
            return false;
        }
        const SDL_Rect bounds = device.LayerBounds();
        DrawLayerPieces(device, layer, &bounds);
        if (!device.EndLayer()) {
            return false;
        }
        if (keyed) {
            keptLayers_.Keep(layerKey_, device.LayerArea(), device.ReadPixels(), &device.ReadRuns());
        }
    }
    return true;
}

bool MeshDrawer::DrawInLayers(GraphicsDevice& device, int factor) {
    if (!device.CanDrawLayers() || !GatherPieces(factor, device.Width(), device.Height()) ||
        !PlanLayers(pieces_, kMaxLayers, layers_) || layers_.empty()) {
        return false;
    }
    // Layers all at the screen's resolution would only add the laying over.
    if (std::none_of(layers_.begin(), layers_.end(), [](const ArtLayer& l) { return l.grid.factor >= 2; })) {
        return false;
    }
    // Two screens of pixels kept hold the frames of a still set; more would only hold memory.
    keptLayers_.SetBudget(2 * static_cast<std::size_t>(device.Width()) *
                          static_cast<std::size_t>(device.Height()));
    // A frame that fails part way is drawn again directly, and its kept layers go (EndFrame).
    if (!DrawPlannedLayers(device)) {
        return false;
    }
    keptLayers_.EndFrame();
    drewInLayers_ = true;
    return true;
}

} // namespace engine
