#include "engine/render/MeshDrawer.h"

#include "engine/platform/Log.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// A triangle whose corners are all fully clear draws nothing when blended (a fade's tiles at rest),
// yet SDL would copy it pixel by pixel: such triangles are left out of the batch.
bool DrawsNothing(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return (a.color.a | b.color.a | c.color.a) == 0;
}

using WorkVertex = MeshDrawer::WorkVertex;

WorkVertex Lerp(const WorkVertex& a, const WorkVertex& b, float t) {
    auto mix = [t](float p, float q) {
        return p + (q - p) * t;
    };
    return {mix(a.x, b.x),
            mix(a.y, b.y),
            mix(a.u, b.u),
            mix(a.v, b.v),
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)}};
}

// Up to 3 + 4 vertices: a triangle cut by the four sides of a rectangle.
using Polygon = std::vector<WorkVertex>;

// Keeps the part of `polygon` where inside(v) >= 0; `inside` is linear along each edge.
template <typename Distance>
void ClipAgainst(Polygon& polygon, Polygon& scratch, Distance inside) {
    scratch.clear();
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const WorkVertex& a = polygon[i];
        const WorkVertex& b = polygon[(i + 1) % n];
        const float da = inside(a), db = inside(b);
        if (da >= 0.0f) {
            scratch.push_back(a);
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            scratch.push_back(Lerp(a, b, da / (da - db)));
        }
    }
    polygon.swap(scratch);
}

// Clip window (left, bottom, right, top) in world units.
void ClipToWindow(Polygon& polygon, Polygon& scratch, const Vector4& window) {
    ClipAgainst(polygon, scratch, [&](const WorkVertex& v) { return v.x - window.x; });
    ClipAgainst(polygon, scratch, [&](const WorkVertex& v) { return window.z - v.x; });
    ClipAgainst(polygon, scratch, [&](const WorkVertex& v) { return v.y - window.y; });
    ClipAgainst(polygon, scratch, [&](const WorkVertex& v) { return window.w - v.y; });
}

Color Modulate(Color p, Color q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}

// Rounds half up: the same bytes on every machine, and cheap enough for every vertex.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Equal to the bit: the same bytes come out of ToSdl.
bool SameBits(Color a, Color b) {
    auto bits = [](float f) {
        return std::bit_cast<std::uint32_t>(f);
    };
    return bits(a.r) == bits(b.r) && bits(a.g) == bits(b.g) && bits(a.b) == bits(b.b) &&
           bits(a.a) == bits(b.a);
}

SDL_Rect ViewportRect(const CameraView& camera) {
    const Rect pixels = camera.PixelRect();
    const int left = static_cast<int>(std::lround(pixels.x));
    const int right = static_cast<int>(std::lround(pixels.XMax()));
    const int bottom = static_cast<int>(std::lround(pixels.y));
    const int top = static_cast<int>(std::lround(pixels.YMax()));
    return {left, camera.screenHeight - top, right - left, top - bottom};
}

} // namespace

void MeshDrawer::SortItems(const std::vector<DrawItem>& items) {
    const std::size_t n = items.size();
    keys_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        keys_[i] = SortKey(items[i].transform.translation.z, items[i].order);
    }
    // Equal keys keep the items' own order, so the order wanted is one and the same however it is found.
    auto before = [this](std::uint32_t a, std::uint32_t b) {
        return keys_[a] < keys_[b] || (keys_[a] == keys_[b] && a < b);
    };
    if (order_.size() == n) {
        // Last call's order, checked: in a steady scene it still holds, and where a few items moved
        // in depth it falls into a few sorted runs that merging mends.
        runEnds_.clear();
        for (std::size_t k = 1; k < n; ++k) {
            if (!before(order_[k - 1], order_[k])) {
                runEnds_.push_back(k);
                if (runEnds_.size() > kMaxMergedRuns) {
                    break;
                }
            }
        }
        if (runEnds_.empty()) {
            return;
        }
        if (runEnds_.size() <= kMaxMergedRuns) {
            runEnds_.push_back(n);
            for (std::size_t r = 0; r + 1 < runEnds_.size(); ++r) {
                const auto first = order_.begin();
                std::inplace_merge(first, first + static_cast<std::ptrdiff_t>(runEnds_[r]),
                                   first + static_cast<std::ptrdiff_t>(runEnds_[r + 1]), before);
            }
            return;
        }
    }
    sortScratch_.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        sortScratch_[i] = {keys_[i], i};
    }
    std::sort(sortScratch_.begin(), sortScratch_.end());
    order_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        order_[k] = sortScratch_[k].second;
    }
}

void MeshDrawer::Draw(const RenderContext& context, const CameraView& camera,
                      const std::vector<DrawItem>& items) {
    SortItems(items);
    Begin(context, camera);
    for (const std::uint32_t index : order_) {
        Append(items[index]);
    }
    End();
}

void MeshDrawer::Begin(const RenderContext& context, const CameraView& camera) {
    context_ = &context;
    trianglesDrawn_ = 0;
    passFirstRun_ = runs_.size();
    passFirstVertex_ = batchSize_;
    // Materials may have changed since the last draw.
    resolvedFor_ = nullptr;
    clip_ = ViewportRect(camera);
    visible_ = clip_.w > 0 && clip_.h > 0;
    // Clipping slows the software renderer down; a viewport over the whole screen needs none.
    wholeScreen_ = clip_.x <= 0 && clip_.y <= 0 && clip_.x + clip_.w >= camera.screenWidth &&
                   clip_.y + clip_.h >= camera.screenHeight;
    const Rect pixels = camera.PixelRect();
    projection_.scale = camera.PixelsPerUnit();
    projection_.originX = pixels.x + pixels.width * 0.5f - camera.position.x * projection_.scale;
    projection_.originY = pixels.y + pixels.height * 0.5f - camera.position.y * projection_.scale;
    projection_.screenHeight = static_cast<float>(camera.screenHeight);
}

void MeshDrawer::Cancel() {
    batchSize_ = passFirstVertex_;
    runs_.resize(passFirstRun_);
    trianglesDrawn_ = 0;
}

void MeshDrawer::End() {
    if (!visible_) {
        return;
    }
    if (framing_) {
        steps_.push_back({false, clip_, {}, !wholeScreen_, passFirstRun_, runs_.size()});
        return;
    }
    if (!wholeScreen_) {
        SDL_RenderSetClipRect(context_->renderer, &clip_);
    }
    Flush(context_->renderer);
    if (!wholeScreen_) {
        SDL_RenderSetClipRect(context_->renderer, nullptr);
    }
}

void MeshDrawer::Resolve(const RenderContext& context, const Material& material) {
    resolvedFor_ = &material;
    ShaderKind shader = ShaderKind::Default;
    if (auto known = FindShader(material.Shader())) {
        shader = *known;
    } else if (reportedShaders_.insert(material.Shader()).second) {
        LogWarning("render: unknown shader \"" + material.Shader() + "\" (material \"" + material.Name() +
                   "\"); drawing it with the default shader");
    }
    const std::shared_ptr<Texture> texture = material.MainTexture();
    resolved_.native = texture ? texture->Native(context) : nullptr;
    resolved_.clipped = shader == ShaderKind::Clip && material.HasVector("_clipping");
    resolved_.window = material.GetVector("_clipping");
    resolved_.tint = material.GetColor();
    resolved_.whiteTint = resolved_.tint == Color{1, 1, 1, 1};
}

SDL_Color MeshDrawer::ToSdlColor(Color color) {
    if (!SameBits(color, lastColor_)) {
        lastColor_ = color;
        lastSdlColor_ = ToSdl(color);
    }
    return lastSdlColor_;
}

inline void MeshDrawer::UseTexture(SDL_Texture* texture) {
    if (runs_.size() == passFirstRun_ || runs_.back().texture != texture) {
        runs_.push_back({texture, batchSize_});
    }
}

inline SDL_Vertex* MeshDrawer::Reserve(std::size_t vertices) {
    if (batchSize_ + vertices > batch_.size()) {
        batch_.resize(std::max(batchSize_ + vertices, batch_.size() * 2));
    }
    return batch_.data() + batchSize_;
}

void MeshDrawer::AppendUnclipped(const Mesh& mesh, const WorldTransform& transform) {
    // Everything the loops need is copied into locals first: the vertex bytes written below could
    // otherwise stand for any member, and the compiler would read them all again after each store.
    const Vector3* positions = mesh.Vertices().data();
    const Vector2* uvs = mesh.Uvs().data();
    const Color* colors = mesh.Colors().data();
    const int* triangles = mesh.Triangles().data();
    const int vertexCount = static_cast<int>(mesh.Vertices().size());
    const int uvCount = static_cast<int>(mesh.Uvs().size());
    const int colorCount = static_cast<int>(mesh.Colors().size());
    const std::size_t indexCount = mesh.Triangles().size();
    const WorldTransform m = transform;
    const Projection p = projection_;
    const Color tint = resolved_.tint;
    const bool whiteTint = resolved_.whiteTint;
    Color lastColor = lastColor_;
    SDL_Color lastSdlColor = lastSdlColor_;

    // Each vertex is projected once, however many triangles share it.
    if (projected_.size() < static_cast<std::size_t>(vertexCount)) {
        projected_.resize(static_cast<std::size_t>(vertexCount));
    }
    SDL_Vertex* projected = projected_.data();
    // A vertex without a texture coordinate or colour takes (0, 0) and white.
    const bool complete = uvCount >= vertexCount && colorCount >= vertexCount;
    for (int i = 0; i < vertexCount; ++i) {
        // The same sums as WorldTransform::Apply and the projection, in the same order.
        const Vector3 local = positions[i];
        const float x = m.m00 * local.x + m.m01 * local.y + m.translation.x;
        const float y = m.m10 * local.x + m.m11 * local.y + m.translation.y;
        const Vector2 uv = complete || i < uvCount ? uvs[i] : Vector2{};
        Color color = complete || i < colorCount ? colors[i] : Color{1, 1, 1, 1};
        // A white material leaves the colour as it is, exactly as multiplying by one would.
        if (!whiteTint) {
            color = Modulate(color, tint);
        }
        // Neighbouring vertices mostly share a colour: turn each new one into bytes once.
        if (!SameBits(color, lastColor)) {
            lastColor = color;
            lastSdlColor = ToSdl(color);
        }
        SDL_Vertex vertex;
        vertex.position = {p.originX + x * p.scale, p.screenHeight - (p.originY + y * p.scale)};
        vertex.color = lastSdlColor;
        // Screen y runs down in SDL, texture v runs down in the image.
        vertex.tex_coord = {uv.x, 1.0f - uv.y};
        projected[i] = vertex;
    }
    lastColor_ = lastColor;
    lastSdlColor_ = lastSdlColor;

    SDL_Vertex* out = Reserve(indexCount);
    SDL_Vertex* const start = out;
    const auto limit = static_cast<unsigned>(vertexCount);
    for (std::size_t t = 0; t + 2 < indexCount; t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Negative indices turn into large unsigned ones, so one test a corner finds both faults.
        if (static_cast<unsigned>(a) >= limit || static_cast<unsigned>(b) >= limit ||
            static_cast<unsigned>(c) >= limit) {
            continue;
        }
        if (DrawsNothing(projected[a], projected[b], projected[c])) {
            continue;
        }
        out[0] = projected[a];
        out[1] = projected[b];
        out[2] = projected[c];
        out += 3;
    }
    const auto written = static_cast<std::size_t>(out - start);
    batchSize_ += written;
    trianglesDrawn_ += written / 3;
}

void MeshDrawer::Append(const DrawItem& item) {
    if (!visible_ || !item.mesh || !item.material) {
        return;
    }
    // Items come sorted, and neighbours mostly share a material: resolve each material once a run.
    if (item.material != resolvedFor_) {
        Resolve(*context_, *item.material);
    }
    SDL_Texture* native = resolved_.native;
    if (!native) {
        return;
    }
    UseTexture(native);
    if (!resolved_.clipped) {
        AppendUnclipped(*item.mesh, item.transform);
    } else {
        AppendClipped(item);
    }
}

void MeshDrawer::AppendClipped(const DrawItem& item) {
    const Vector4 window = resolved_.window;
    const Color tint = resolved_.tint;
    const bool whiteTint = resolved_.whiteTint;
    const Mesh& mesh = *item.mesh;
    const auto& positions = mesh.Vertices();
    const auto& uvs = mesh.Uvs();
    const auto& colors = mesh.Colors();
    const auto& triangles = mesh.Triangles();
    const int vertexCount = static_cast<int>(positions.size());
    const int uvCount = static_cast<int>(uvs.size());
    const int colorCount = static_cast<int>(colors.size());
    const Projection p = projection_;

    auto toSdl = [&](const WorkVertex& v) {
        // Screen y runs down in SDL, texture v runs down in the image.
        return SDL_Vertex{{p.originX + v.x * p.scale, p.screenHeight - (p.originY + v.y * p.scale)},
                          ToSdlColor(v.color),
                          {v.u, 1.0f - v.v}};
    };
    auto corner = [&](int index) {
        const Vector3 world = item.transform.Apply(positions[index]);
        const Vector2 uv = index < uvCount ? uvs[index] : Vector2{};
        const Color color = index < colorCount ? colors[index] : Color{1, 1, 1, 1};
        // A white material leaves the colour as it is, exactly as multiplying by one would.
        return WorkVertex{world.x, world.y, uv.x, uv.y, whiteTint ? color : Modulate(color, tint)};
    };

    Polygon& polygon = polygon_;
    Polygon& scratch = scratch_;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            continue;
        }
        polygon.assign({corner(a), corner(b), corner(c)});
        ClipToWindow(polygon, scratch, window);
        if (polygon.size() < 3) {
            continue;
        }
        const SDL_Vertex first = toSdl(polygon[0]);
        SDL_Vertex* out = Reserve(3 * (polygon.size() - 2));
        for (size_t k = 1; k + 1 < polygon.size(); ++k) {
            const SDL_Vertex second = toSdl(polygon[k]);
            const SDL_Vertex third = toSdl(polygon[k + 1]);
            if (DrawsNothing(first, second, third)) {
                continue;
            }
            *out++ = first;
            *out++ = second;
            *out++ = third;
            batchSize_ += 3;
            ++trianglesDrawn_;
        }
    }
}

void MeshDrawer::DrawOverlay(const RenderContext& context, const std::vector<OverlayQuad>& quads) {
    passFirstRun_ = runs_.size();
    for (const OverlayQuad& quad : quads) {
        SDL_Texture* native = quad.texture ? quad.texture->Native(context) : nullptr;
        if (!native) {
            continue;
        }
        UseTexture(native);
        const SDL_Color color = ToSdl(quad.color);
        const float l = quad.rect.x, t = quad.rect.y, r = quad.rect.XMax(), b = quad.rect.YMax();
        const SDL_Vertex tl{{l, t}, color, {0, 0}}, tr{{r, t}, color, {1, 0}}, br{{r, b}, color, {1, 1}},
            bl{{l, b}, color, {0, 1}};
        SDL_Vertex* out = Reserve(6);
        out[0] = tl, out[1] = tr, out[2] = br, out[3] = tl, out[4] = br, out[5] = bl;
        batchSize_ += 6;
    }
    Flush(context.renderer);
}

void MeshDrawer::Flush(SDL_Renderer* renderer) {
    FlushRuns(renderer, 0, runs_.size());
    runs_.clear();
    batchSize_ = 0;
    passFirstRun_ = 0;
    passFirstVertex_ = 0;
}

void MeshDrawer::FlushRuns(SDL_Renderer* renderer, std::size_t first, std::size_t end) {
    for (std::size_t r = first; r < end; ++r) {
        const std::size_t from = runs_[r].first;
        const std::size_t to = r + 1 < runs_.size() ? runs_[r + 1].first : batchSize_;
        if (to > from) {
            SDL_RenderGeometry(renderer, runs_[r].texture, batch_.data() + from, static_cast<int>(to - from),
                               nullptr, 0);
        }
    }
}

void MeshDrawer::BeginFrame(Color clear) {
    framing_ = true;
    clearColor_ = clear;
    steps_.clear();
    runs_.clear();
    batchSize_ = 0;
    passFirstRun_ = 0;
    passFirstVertex_ = 0;
}

void MeshDrawer::Fill(const SDL_Rect& rect, Color color) {
    steps_.push_back({true, rect, color, false, runs_.size(), runs_.size()});
}

std::optional<ArtGrid> MeshDrawer::FindArtGrid(int factor, int screenWidth, int screenHeight) const {
    ArtGridCheck check(factor, screenWidth, screenHeight);
    for (const Step& step : steps_) {
        if ((step.fill || step.clipped) && !check.AddRect(step.rect)) {
            return std::nullopt;
        }
        for (std::size_t r = step.firstRun; r < step.endRun; ++r) {
            const std::size_t from = runs_[r].first;
            const std::size_t to = r + 1 < runs_.size() ? runs_[r + 1].first : batchSize_;
            int width = 0, height = 0;
            if (SDL_QueryTexture(runs_[r].texture, nullptr, nullptr, &width, &height) != 0 ||
                !check.AddTriangles(batch_.data() + from, to - from, width, height)) {
                return std::nullopt;
            }
        }
    }
    return check.Grid();
}

void MeshDrawer::RunSteps(GraphicsDevice& device, const ArtGrid* grid) {
    SDL_Renderer* renderer = device.Context().renderer;
    device.Clear(clearColor_);
    for (const Step& step : steps_) {
        const SDL_Rect rect = grid ? grid->ToArt(step.rect) : step.rect;
        if (step.fill) {
            device.FillPixels(rect, step.color);
            continue;
        }
        if (step.clipped) {
            SDL_RenderSetClipRect(renderer, &rect);
        }
        FlushRuns(renderer, step.firstRun, step.endRun);
        if (step.clipped) {
            SDL_RenderSetClipRect(renderer, nullptr);
        }
    }
}

bool MeshDrawer::EndFrame(GraphicsDevice& device, int factor) {
    framing_ = false;
    drewInLayers_ = false;
    bool throughArt = false;
    const std::optional<ArtGrid> grid =
        factor >= 2 ? FindArtGrid(factor, device.Width(), device.Height()) : std::nullopt;
    if (grid && device.BeginArt(*grid)) {
        // Every copied pixel lies on the grid: once the corners are on the pixels SDL's copy would
        // cover, these divisions are exact.
        SnapToCopiedPixels(batch_.data(), batchSize_);
        for (std::size_t i = 0; i < batchSize_; ++i) {
            batch_[i].position = {grid->ArtX(batch_[i].position.x), grid->ArtY(batch_[i].position.y)};
        }
        RunSteps(device, &*grid);
        device.EndArt();
        throughArt = true;
    } else if (!(factor >= 2 && DrawInLayers(device, factor))) {
        RunSteps(device, nullptr);
    }
    // Layers kept for a frame that was not drawn in layers would only hold memory.
    if (!drewInLayers_) {
        keptLayers_.Clear();
    }
    steps_.clear();
    runs_.clear();
    batchSize_ = 0;
    passFirstRun_ = 0;
    passFirstVertex_ = 0;
    return throughArt;
}

} // namespace engine
