// The drawing of a run: the device, the cameras and mesh renderers of the scene, the overlay and the
// screenshots, plugged into the frame loop.
#pragma once

#include "engine/platform/Result.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshDrawer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Engine;
class Material;
class Mesh;
class Object;
class OverlayPainter;
class Scene;

class Renderer {
public:
    // Makes the window or the headless surface. The new renderer becomes current.
    static Result<std::unique_ptr<Renderer>> Create(const GraphicsDevice::Options& options);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // The renderer Screen, Overlay and cameras use; null when there is none.
    static Renderer* Current();

    GraphicsDevice& Device() { return *device_; }

    // Hands the window and renderer to the engine and hooks into its frame: the screen size is read
    // again at the start of each frame (Events), the scene is drawn at Draw, and screenshots are
    // taken and the frame shown at AfterDraw. Attach before the input hooks, which use the size.
    void Attach(Engine& engine);

    // Draws every enabled camera of the scene (by depth) with every drawing mesh renderer of the
    // scene, then the overlay.
    void DrawFrame(Scene& scene);
    void Present() { device_->Present(); }

    // Writes frame `frame` (1 is the first frame) to a PNG when it has been drawn.
    void ScreenshotAt(std::int64_t frame, std::filesystem::path file);
    // Writes the screenshots asked for `frame`; failures are logged and counted.
    void TakeScreenshots(std::int64_t frame);
    int FailedScreenshots() const { return failedScreenshots_; }

    // The overlay queue (see Overlay.h).
    Color OverlayColor() const { return overlayColor_; }
    void SetOverlayColor(Color color) { overlayColor_ = color; }
    void QueueOverlay(OverlayQuad quad) { overlay_.push_back(std::move(quad)); }

    // Triangles drawn in the last frame, over all cameras.
    std::size_t TrianglesDrawn() const { return trianglesDrawn_; }
    // Whether the last frame's scene was drawn at the art's resolution and scaled up (MeshDrawer::
    // EndFrame): every camera showed the same whole number of screen pixels per world unit, at least
    // 2, and everything drawn lay on that grid of art pixels.
    bool DrewAtArtResolution() const { return drewAtArtResolution_; }
    // Whether the last frame's scene, lying on more than one such grid, was drawn in layers of a few
    // grids each drawn at its art's resolution and laid over one another (MeshDrawer::DrewInLayers).
    bool DrewInLayers() const { return drawer_.DrewInLayers(); }
    // How many of those layers were laid over from an earlier frame's drawing (MeshDrawer::LayersReused).
    std::size_t LayersReused() const { return drawer_.LayersReused(); }
    // On by default; off, every frame is drawn at the screen's resolution (tests compare the two).
    void SetDrawAtArtResolution(bool on) { artResolution_ = on; }

private:
    Renderer() = default;
    // The world map of `object`, whose parent's map may be the one worked out last.
    WorldTransform WorldOf(const Object& object);
    // Fills items_ with what the scene's drawing renderers draw this frame, in DrawList order.
    void Gather(Scene& scene);
    // Draws through one camera in the order of drawn_; false, having drawn nothing, once a depth
    // breaks that order.
    bool DrawInLastOrder(const RenderContext& context, const CameraView& view);

    std::unique_ptr<GraphicsDevice> device_;
    MeshDrawer drawer_;
    // The scene's cameras (by depth) and painters (in tree order) as of layoutVersion_ (see
    // Scene::StructureVersion), taken from their live lists; the mesh renderers keep their own list
    // (DrawList.h).
    const Scene* layoutScene_ = nullptr;
    std::uint64_t layoutVersion_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<OverlayPainter*> painters_;
    // The parent whose world map was worked out last: siblings mostly follow one another.
    const Object* lastParent_ = nullptr;
    WorldTransform lastParentWorld_;
    std::vector<DrawItem> items_;
    // Each item's object and that object's transform version when its world map was worked out.
    struct ItemSource {
        const Object* object;
        std::uint32_t version;
    };
    std::vector<ItemSource> itemSources_;
    // What the scene's renderers drew last, in the order drawn, valid while the list's version and
    // the scene are the same: one array read straight through, so that only the objects' transform
    // versions lie elsewhere. Each keeps the object's world map as of `version`
    // (Object::TransformVersion), so an object that stayed where it was needs neither its parent
    // read nor its map worked out again.
    struct Drawn {
        const Object* object;
        const Mesh* mesh;
        const Material* material;
        std::uint64_t order;
        WorldTransform world;
        std::uint32_t version;
    };
    std::vector<Drawn> drawn_;
    const Scene* drawOrderScene_ = nullptr;
    std::uint64_t drawOrderVersion_ = ~std::uint64_t(0);
    std::vector<OverlayQuad> overlay_;
    Color overlayColor_{1, 1, 1, 1};
    std::multimap<std::int64_t, std::filesystem::path> screenshots_;
    int failedScreenshots_ = 0;
    std::size_t trianglesDrawn_ = 0;
    bool drewAtArtResolution_ = false;
    bool artResolution_ = true;
    Renderer* previous_ = nullptr;
};

} // namespace engine
