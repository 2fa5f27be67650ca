// Turns meshes with materials into SDL_RenderGeometry calls through one camera: sorts by depth,
// applies the shader behaviours, projects to screen pixels and batches by texture.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/ArtLayers.h"
#include "engine/render/CameraView.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/KeptLayers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldTransform.h"

#include <SDL_render.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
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
    // top; equal z in creation order. The order found is kept for the next call: when the items come
    // in the same places with the same depths (a steady scene, or a second camera), it is only checked.
    void Draw(const RenderContext& context, const CameraView& camera, const std::vector<DrawItem>& items);
    // Drawing in steps, for a caller whose items come in drawing order already (back to front):
    // Begin, Append each item, then End hands them to SDL; Cancel instead drops what was appended
    // since Begin, which nothing has drawn yet.
    void Begin(const RenderContext& context, const CameraView& camera);
    void Append(const DrawItem& item);
    void Cancel();
    void End();

    // The order the last Draw drew its items in: indices into its `items`.
    const std::vector<std::uint32_t>& Order() const { return order_; }
    // What items are drawn by, ascending: depth (larger world z first), then `order`.
    static std::uint64_t SortKey(float z, std::uint64_t order) {
        z = z == 0.0f ? 0.0f : z; // -0 sorts as 0
        auto bits = std::bit_cast<std::uint32_t>(z);
        // Ascending order of the float becomes ascending order of these bits; invert for far first.
        bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
        return (static_cast<std::uint64_t>(~bits) << 32) | (order & 0xffffffffu);
    }

    // A whole frame at once: BeginFrame, then Fill and Draw (or Begin ... End) for each camera; nothing
    // reaches SDL until EndFrame. EndFrame draws it all at the screen's resolution or, when every
    // rectangle and triangle lies on the art grid of `factor` screen pixels per art pixel (ArtGrid.h),
    // at the art's resolution through the device's art target, scaled up: the same pixels, fewer of
    // them to fill. Answers whether it went through the art target.
    void BeginFrame(Color clear);
    // Fills `rect` (pixels from the top left) with an opaque colour, in its place among the draws.
    void Fill(const SDL_Rect& rect, Color color);
    bool EndFrame(GraphicsDevice& device, int factor);
    // Whether the last EndFrame, not finding the frame on one art grid, drew it in layers of a few
    // (ArtLayers.h) on the headless surface.
    bool DrewInLayers() const { return drewInLayers_; }
    // How many of the last EndFrame's layers were laid over from an earlier frame's drawing instead of
    // being drawn (KeptLayers.h).
    std::size_t LayersReused() const { return keptLayers_.TakenLastFrame(); }

    // Draws overlay rectangles in order over the whole screen.
    void DrawOverlay(const RenderContext& context, const std::vector<OverlayQuad>& quads);

    // Triangles handed to SDL by the last Draw, after clipping.
    std::size_t TrianglesDrawn() const { return trianglesDrawn_; }

private:
    // Where world x/y land on the screen through one camera, worked out once per Draw.
    struct Projection {
        float originX, originY, scale, screenHeight;
    };

    void SortItems(const std::vector<DrawItem>& items);
    // The default shader's way: each vertex projected once, then the triangles.
    void AppendUnclipped(const Mesh& mesh, const WorldTransform& transform);
    // The clip shader's way: each triangle cut to the material's window.
    void AppendClipped(const DrawItem& item);
    SDL_Vertex* Reserve(std::size_t vertices);
    // Starts a run of vertices with `texture` unless the last run has it.
    void UseTexture(SDL_Texture* texture);
    // Hands every run to SDL, in order, and empties the batch.
    void Flush(SDL_Renderer* renderer);
    // Hands runs [first, end) to SDL.
    void FlushRuns(SDL_Renderer* renderer, std::size_t first, std::size_t end);
    // The art grid the frame's steps fit, if any.
    std::optional<ArtGrid> FindArtGrid(int factor, int screenWidth, int screenHeight) const;
    // Runs the frame's steps, in screen pixels or, with a grid, in its art pixels.
    void RunSteps(GraphicsDevice& device, const ArtGrid* grid);
    // The frame in layers (MeshDrawerLayers.cpp): false, nothing drawn, when it cannot be.
    bool DrawInLayers(GraphicsDevice& device, int factor);
    // Draws the planned layers, each laid over the screen from the last frame's drawing when its key
    // is the same; false when one cannot be drawn or laid.
    bool DrawPlannedLayers(GraphicsDevice& device);
    // The first layer: through the device's art target, or at the screen's own pixels straight onto
    // the screen; laid from the last frame's drawing when its key is the same.
    bool DrawFirstLayer(GraphicsDevice& device, const ArtLayer& layer);
    // Writes into `key` what decides a layer's pixels: the screen, the layer's grid and bounds (and,
    // for the first, the clear colour), and for each piece its step's fill or clip, its texture with
    // that texture's upload and its vertices. False when a texture has no upload to go by.
    bool LayerKey(const GraphicsDevice& device, const ArtLayer& layer, bool first,
                  std::vector<std::byte>& key) const;
    // The frame's pieces for the layers; false when one cannot be placed.
    bool GatherPieces(int factor, int screenWidth, int screenHeight);
    // Draws one layer's pieces into what is drawn to; `bounds`, when given, clips everything.
    void DrawLayerPieces(GraphicsDevice& device, const ArtLayer& layer, const SDL_Rect* bounds);
    void Resolve(const RenderContext& context, const Material& material);
    SDL_Color ToSdlColor(Color color);

    // What drawing with one material takes, looked up once per run of items sharing it.
    struct Resolved {
        SDL_Texture* native = nullptr;
        bool clipped = false;
        Vector4 window;
        Color tint;
        bool whiteTint = true;
    };

    // One 64-bit key per item (depth, far first, then creation order), and the items' drawing order
    // as of the last Draw.
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> order_;
    // Where the sorted runs of a checked order end; beyond a few runs a fresh sort is cheaper.
    static constexpr std::size_t kMaxMergedRuns = 8;
    std::vector<std::size_t> runEnds_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sortScratch_;
    const Material* resolvedFor_ = nullptr;
    Resolved resolved_;
    // The state between Begin and End.
    const RenderContext* context_ = nullptr;
    Projection projection_{};
    SDL_Rect clip_{};
    bool wholeScreen_ = true;
    bool visible_ = false;
    // The vertices to hand to SDL: the first batchSize_ of batch_, in runs of one texture each, one
    // SDL_RenderGeometry call a run. The vector only grows, so a busy frame writes into memory kept
    // from the last one.
    struct Run {
        SDL_Texture* texture;
        std::size_t first;
    };
    std::vector<SDL_Vertex> batch_;
    std::size_t batchSize_ = 0;
    std::vector<Run> runs_;
    // The first run of the current camera: runs never join across cameras, whose clips differ.
    std::size_t passFirstRun_ = 0;
    std::size_t passFirstVertex_ = 0;
    // A frame's steps between BeginFrame and EndFrame, in order.
    struct Step {
        bool fill;
        SDL_Rect rect; // the filled rectangle, or the camera's clip
        Color color;
        bool clipped;
        std::size_t firstRun, endRun;
    };
    bool framing_ = false;
    Color clearColor_{0, 0, 0, 1};
    std::vector<Step> steps_;
    std::vector<SDL_Vertex> projected_;
    // Drawing in layers: the pieces, where each comes from (a step's fill, or vertices of a run:
    // one quad, or a whole run whose triangles must reach SDL together), the layers, their vertices.
    struct PieceSource {
        std::size_t step, run, first, count;
        bool wholeRun;
    };
    std::vector<LayerPiece> pieces_;
    std::vector<PieceSource> pieceSources_;
    std::vector<ArtLayer> layers_;
    std::vector<SDL_Vertex> layerBatch_;
    bool drewInLayers_ = false;
    KeptLayers keptLayers_;
    std::vector<std::byte> layerKey_;
    // Scratch space of the clip shader, kept between meshes.
    std::vector<WorkVertex> polygon_, scratch_;
    std::size_t trianglesDrawn_ = 0;
    // The last vertex colour turned into bytes: neighbouring vertices mostly share one.
    Color lastColor_{1, 1, 1, 1};
    SDL_Color lastSdlColor_{255, 255, 255, 255};
    // Unknown shader names already reported, so each is logged once.
    std::set<std::string, std::less<>> reportedShaders_;
};

} // namespace engine
