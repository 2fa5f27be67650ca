// The drawing of a run: the device, the cameras and mesh renderers of the scene, the overlay and the
// screenshots, plugged into the frame loop.
#pragma once

#include "engine/core/Result.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshDrawer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class MeshFilter;
class MeshRenderer;
class Engine;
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

    // Draws every enabled camera of the scene (by depth) with every mesh renderer, then the overlay.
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

private:
    Renderer() = default;
    // One active object of the scene, in tree order, with what it draws.
    struct Node {
        Object* object;
        int parent; // index in nodes_, -1 for a root
        const MeshFilter* filter;
        MeshRenderer* renderer;
    };
    // Lists an object and its active subtree with their cameras, meshes and overlay painters.
    void Collect(Object& object, int parent);

    std::unique_ptr<GraphicsDevice> device_;
    MeshDrawer drawer_;
    // The scene's layout as of layoutVersion_ (see Scene::StructureVersion).
    const Scene* layoutScene_ = nullptr;
    std::uint64_t layoutVersion_ = 0;
    std::vector<Node> nodes_;
    std::vector<WorldTransform> transforms_;
    std::vector<Camera*> cameras_;
    std::vector<OverlayPainter*> painters_;
    std::vector<DrawItem> items_;
    std::vector<OverlayQuad> overlay_;
    Color overlayColor_{1, 1, 1, 1};
    std::multimap<std::int64_t, std::filesystem::path> screenshots_;
    int failedScreenshots_ = 0;
    std::size_t trianglesDrawn_ = 0;
    Renderer* previous_ = nullptr;
};

} // namespace engine
