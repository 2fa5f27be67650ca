#include "engine/render/MeshDrawer.h"

#include "engine/platform/Log.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// A vertex on its way to the screen: world x/y, texture coordinates and colour.
struct WorkVertex {
    float x, y, u, v;
    Color color;
};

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

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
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
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transform.translation.z != b.transform.translation.z) {
            return a.transform.translation.z > b.transform.translation.z;
        }
        return a.order < b.order;
    });
    const SDL_Rect clip = ViewportRect(camera);
    if (clip.w <= 0 || clip.h <= 0) {
        return;
    }
    SDL_RenderSetClipRect(context.renderer, &clip);
    for (const DrawItem& item : items) {
        AppendItem(context, camera, item);
    }
    Flush(context.renderer);
    SDL_RenderSetClipRect(context.renderer, nullptr);
}

void MeshDrawer::AppendItem(const RenderContext& context, const CameraView& camera, const DrawItem& item) {
    if (!item.mesh || !item.material) {
        return;
    }
    const Material& material = *item.material;
    ShaderKind shader = ShaderKind::Default;
    if (auto known = FindShader(material.Shader())) {
        shader = *known;
    } else if (reportedShaders_.insert(material.Shader()).second) {
        LogWarning("render: unknown shader \"" + material.Shader() + "\" (material \"" + material.Name() +
                   "\"); drawing it with the default shader");
    }
    const std::shared_ptr<Texture> texture = material.MainTexture();
    SDL_Texture* native = texture ? texture->Native(context) : nullptr;
    if (!native) {
        return;
    }
    if (native != batchTexture_) {
        Flush(context.renderer);
        batchTexture_ = native;
    }

    const bool clipped = shader == ShaderKind::Clip && material.HasVector("_clipping");
    const Vector4 window = material.GetVector("_clipping");
    const Color tint = material.GetColor();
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

    Polygon polygon, scratch;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        polygon.clear();
        bool valid = true;
        for (size_t k = 0; k < 3; ++k) {
            const int index = triangles[t + k];
            if (index < 0 || index >= vertexCount) {
                valid = false;
                break;
            }
            const Vector3 world = item.transform.Apply(positions[index]);
            const Vector2 uv = index < static_cast<int>(uvs.size()) ? uvs[index] : Vector2{};
            const Color color = index < static_cast<int>(colors.size()) ? colors[index] : Color{1, 1, 1, 1};
            polygon.push_back({world.x, world.y, uv.x, uv.y, Modulate(color, tint)});
        }
        if (!valid) {
            continue;
        }
        if (clipped) {
            ClipToWindow(polygon, scratch, window);
            if (polygon.size() < 3) {
                continue;
            }
        }
        auto toSdl = [&](const WorkVertex& v) {
            // Screen y runs down in SDL, texture v runs down in the image.
            return SDL_Vertex{{originX + v.x * scale, screenHeight - (originY + v.y * scale)},
                              ToSdl(v.color),
                              {v.u, 1.0f - v.v}};
        };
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
