// Turns meshes with materials into SDL_RenderGeometry calls through one camera: sorts by depth,
// applies the shader behaviours, projects to screen pixels and batches by texture.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldTransform.h"

#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One mesh to draw this frame. The pointers must stay valid until Draw returns.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    WorldTransform transform;
    // Creation order of the renderer: breaks ties between equal depths, older first (the low 32
    // bits count).
    std::uint64_t order = 0;
};

// A textured rectangle over the whole screen's pixels, y downwards from the top left.
struct OverlayQuad {
    Rect rect;
    std::shared_ptr<Texture> texture;
    Color color;
};

class MeshDrawer {
public:
    // A vertex on its way to the screen: world x/y, texture coordinates and colour.
    struct WorkVertex {
        float x, y, u, v;
        Color color;
    };

    // Draws the items through `camera` into its viewport: larger world z first, so smaller z lands on
    // top; equal z in creation order. Reorders `items`.
    void Draw(const RenderContext& context, const CameraView& camera, std::vector<DrawItem>& items);
    // Draws overlay rectangles in order over the whole screen.
    void DrawOverlay(const RenderContext& context, const std::vector<OverlayQuad>& quads);

    // Triangles handed to SDL by the last Draw, after clipping.
    std::size_t TrianglesDrawn() const { return trianglesDrawn_; }

private:
    void AppendItem(const RenderContext& context, const CameraView& camera, const DrawItem& item);
    void Flush(SDL_Renderer* renderer);
    void Resolve(const RenderContext& context, const Material& material);

    struct SortKey {
        std::uint64_t key;
        std::uint32_t index;
    };

    // What drawing with one material takes, looked up once per run of items sharing it.
    struct Resolved {
        SDL_Texture* native = nullptr;
        bool clipped = false;
        Vector4 window;
        Color tint;
    };

    std::vector<SortKey> sortKeys_;
    const Material* resolvedFor_ = nullptr;
    Resolved resolved_;
    std::vector<SDL_Vertex> batch_;
    std::vector<SDL_Vertex> projected_;
    // Scratch space of the clip shader, kept between meshes.
    std::vector<WorkVertex> polygon_, scratch_;
    SDL_Texture* batchTexture_ = nullptr;
    std::size_t trianglesDrawn_ = 0;
    // Unknown shader names already reported, so each is logged once.
    std::set<std::string, std::less<>> reportedShaders_;
};

} // namespace engine
