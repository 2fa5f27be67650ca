#include "engine/render/MeshDrawer.h"

#include "engine/platform/Log.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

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

SDL_Rect ViewportRect(const CameraView& camera) {
    const Rect pixels = camera.PixelRect();
    const int left = static_cast<int>(std::lround(pixels.x));
    const int right = static_cast<int>(std::lround(pixels.XMax()));
    const int bottom = static_cast<int>(std::lround(pixels.y));
    const int top = static_cast<int>(std::lround(pixels.YMax()));
    return {left, camera.screenHeight - top, right - left, top - bottom};
}

} // namespace

void MeshDrawer::Draw(const RenderContext& context, const CameraView& camera, std::vector<DrawItem>& items) {
    trianglesDrawn_ = 0;
    // Materials may have changed since the last draw.
    resolvedFor_ = nullptr;
    // One 64-bit key per item (depth, far first, then creation order) makes a busy frame's sort
    // cheap. Depth bits are flipped so that larger z sorts first as an unsigned number.
    sortKeys_.clear();
    sortKeys_.reserve(items.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        float z = items[i].transform.translation.z;
        z = z == 0.0f ? 0.0f : z; // -0 sorts as 0
        std::uint32_t bits;
        std::memcpy(&bits, &z, sizeof bits);
        // Ascending order of the float becomes ascending order of these bits; invert for far first.
        bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
        const std::uint64_t key = (static_cast<std::uint64_t>(~bits) << 32) | (items[i].order & 0xffffffffu);
        sortKeys_.push_back({key, i});
    }
    std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
        return a.key < b.key || (a.key == b.key && a.index < b.index);
    });
    const SDL_Rect clip = ViewportRect(camera);
    if (clip.w <= 0 || clip.h <= 0) {
        return;
    }
    // Clipping slows the software renderer down; a viewport over the whole screen needs none.
    const bool wholeScreen = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= camera.screenWidth &&
                             clip.y + clip.h >= camera.screenHeight;
    if (!wholeScreen) {
        SDL_RenderSetClipRect(context.renderer, &clip);
    }
    for (const SortKey& key : sortKeys_) {
        AppendItem(context, camera, items[key.index]);
    }
    Flush(context.renderer);
    if (!wholeScreen) {
        SDL_RenderSetClipRect(context.renderer, nullptr);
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
}

void MeshDrawer::AppendItem(const RenderContext& context, const CameraView& camera, const DrawItem& item) {
    if (!item.mesh || !item.material) {
        return;
    }
    // Items come sorted, and neighbours mostly share a material: resolve each material once a run.
    if (item.material != resolvedFor_) {
        Resolve(context, *item.material);
    }
    SDL_Texture* native = resolved_.native;
    if (!native) {
        return;
    }
    if (native != batchTexture_) {
        Flush(context.renderer);
        batchTexture_ = native;
    }
    const bool clipped = resolved_.clipped;
    const Vector4 window = resolved_.window;
    const Color tint = resolved_.tint;
    const Mesh& mesh = *item.mesh;
    const auto& positions = mesh.Vertices();
    const auto& uvs = mesh.Uvs();
    const auto& colors = mesh.Colors();
    const auto& triangles = mesh.Triangles();
    const int vertexCount = static_cast<int>(positions.size());

    const Rect pixels = camera.PixelRect();
    const float scale = camera.PixelsPerUnit();
    const float originX = pixels.x + pixels.width * 0.5f - camera.position.x * scale;
    const float originY = pixels.y + pixels.height * 0.5f - camera.position.y * scale;
    const float screenHeight = static_cast<float>(camera.screenHeight);

    auto toSdl = [&](const WorkVertex& v) {
        // Screen y runs down in SDL, texture v runs down in the image.
        return SDL_Vertex{{originX + v.x * scale, screenHeight - (originY + v.y * scale)},
                          ToSdl(v.color),
                          {v.u, 1.0f - v.v}};
    };
    auto corner = [&](int index) {
        const Vector3 world = item.transform.Apply(positions[index]);
        const Vector2 uv = index < static_cast<int>(uvs.size()) ? uvs[index] : Vector2{};
        const Color color = index < static_cast<int>(colors.size()) ? colors[index] : Color{1, 1, 1, 1};
        return WorkVertex{world.x, world.y, uv.x, uv.y, Modulate(color, tint)};
    };

    if (!clipped) {
        // Each vertex is projected once, however many triangles share it.
        projected_.resize(static_cast<size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i) {
            projected_[static_cast<size_t>(i)] = toSdl(corner(i));
        }
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
                continue;
            }
            batch_.push_back(projected_[static_cast<size_t>(a)]);
            batch_.push_back(projected_[static_cast<size_t>(b)]);
            batch_.push_back(projected_[static_cast<size_t>(c)]);
            ++trianglesDrawn_;
        }
        return;
    }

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
        for (size_t k = 1; k + 1 < polygon.size(); ++k) {
            batch_.push_back(first);
            batch_.push_back(toSdl(polygon[k]));
            batch_.push_back(toSdl(polygon[k + 1]));
            ++trianglesDrawn_;
        }
    }
}

void MeshDrawer::DrawOverlay(const RenderContext& context, const std::vector<OverlayQuad>& quads) {
    for (const OverlayQuad& quad : quads) {
        SDL_Texture* native = quad.texture ? quad.texture->Native(context) : nullptr;
        if (!native) {
            continue;
        }
        if (native != batchTexture_) {
            Flush(context.renderer);
            batchTexture_ = native;
        }
        const SDL_Color color = ToSdl(quad.color);
        const float l = quad.rect.x, t = quad.rect.y, r = quad.rect.XMax(), b = quad.rect.YMax();
        const SDL_Vertex tl{{l, t}, color, {0, 0}}, tr{{r, t}, color, {1, 0}}, br{{r, b}, color, {1, 1}},
            bl{{l, b}, color, {0, 1}};
        batch_.insert(batch_.end(), {tl, tr, br, tl, br, bl});
    }
    Flush(context.renderer);
}

void MeshDrawer::Flush(SDL_Renderer* renderer) {
    if (!batch_.empty() && batchTexture_) {
        SDL_RenderGeometry(renderer, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr,
                           0);
    }
    batch_.clear();
    batchTexture_ = nullptr;
}

} // namespace engine
