#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {

Renderer*& CurrentRenderer() {
    static Renderer* current = nullptr;
    return current;
}

// The object's local-to-world map, exact for any parent chain of moves, turns and scales.
WorldTransform TransformOf(const Object& object) {
    const Vector3 origin = object.TransformPoint({0, 0, 0});
    const Vector3 ex = object.TransformPoint({1, 0, 0}) - origin;
    const Vector3 ey = object.TransformPoint({0, 1, 0}) - origin;
    WorldTransform t;
    t.m00 = ex.x;
    t.m10 = ex.y;
    t.m01 = ey.x;
    t.m11 = ey.y;
    t.translation = origin;
    t.scaleZ = object.LossyScale().z;
    return t;
}

} // namespace

Result<std::unique_ptr<Renderer>> Renderer::Create(const GraphicsDevice::Options& options) {
    auto made = GraphicsDevice::Create(options);
    if (!made.device) {
        return Error{made.error};
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->device_ = std::move(made.device);
    renderer->previous_ = CurrentRenderer();
    CurrentRenderer() = renderer.get();
    return renderer;
}

Renderer::~Renderer() {
    if (CurrentRenderer() == this) {
        CurrentRenderer() = previous_;
    }
}

Renderer* Renderer::Current() {
    return CurrentRenderer();
}

void Renderer::Attach(Engine& engine) {
    engine.SetWindow(device_->Window(), device_->Context().renderer);
    engine.AddHook(FrameHook::Events, [this](Engine&) { device_->RefreshSize(); });
    engine.AddHook(FrameHook::Draw, [this](Engine& e) { DrawFrame(e.GetScene()); });
    engine.AddHook(FrameHook::AfterDraw, [this](Engine& e) {
        TakeScreenshots(e.GetScene().GetTime().FrameCount());
        Present();
    });
}

void Renderer::DrawFrame(Scene& scene) {
    device_->Clear({0, 0, 0, 1});
    const RenderContext context = device_->Context();

    std::vector<Camera*> cameras;
    std::vector<OverlayPainter*> painters;
    items_.clear();
    for (Object* root : scene.Roots()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            if (camera->Enabled()) {
                cameras.push_back(camera);
            }
        }
        for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
            if (!renderer->Enabled()) {
                continue;
            }
            const Mesh* mesh = renderer->DrawnMesh();
            const Material* material = renderer->SharedMaterial().get();
            if (!mesh || !material) {
                continue;
            }
            items_.push_back({mesh, material, TransformOf(renderer->GetObject()),
                              static_cast<std::uint64_t>(renderer->InstanceId())});
        }
        for (OverlayPainter* painter : root->GetComponentsInChildren<OverlayPainter>()) {
            if (painter->Enabled()) {
                painters.push_back(painter);
            }
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) {
            return a->depth < b->depth;
        }
        return a->InstanceId() < b->InstanceId();
    });

    trianglesDrawn_ = 0;
    for (Camera* camera : cameras) {
        const CameraView view = camera->View();
        device_->FillRect(view.PixelRect(), camera->backgroundColor);
        drawer_.Draw(context, view, items_);
        trianglesDrawn_ += drawer_.TrianglesDrawn();
    }
    for (OverlayPainter* painter : painters) {
        scene.Guarded(*painter, "OnOverlay", [painter] { painter->OnOverlay(); });
    }
    drawer_.DrawOverlay(context, overlay_);
    overlay_.clear();
}

void Renderer::ScreenshotAt(std::int64_t frame, std::filesystem::path file) {
    screenshots_.emplace(frame, std::move(file));
}

void Renderer::TakeScreenshots(std::int64_t frame) {
    auto [first, last] = screenshots_.equal_range(frame);
    for (auto it = first; it != last; ++it) {
        if (std::string error = device_->SavePng(it->second); !error.empty()) {
            LogError("screenshot: " + error);
            ++failedScreenshots_;
        } else {
            Log("screenshot: frame " + std::to_string(frame) + " written to " + it->second.string());
        }
    }
    screenshots_.erase(first, last);
}

int Screen::Width() {
    Renderer* renderer = Renderer::Current();
    return renderer ? renderer->Device().Width() : 0;
}

int Screen::Height() {
    Renderer* renderer = Renderer::Current();
    return renderer ? renderer->Device().Height() : 0;
}

Color Overlay::GetColor() {
    Renderer* renderer = Renderer::Current();
    return renderer ? renderer->OverlayColor() : Color{1, 1, 1, 1};
}

void Overlay::SetColor(Color color) {
    if (Renderer* renderer = Renderer::Current()) {
        renderer->SetOverlayColor(color);
    }
}

void Overlay::DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture) {
    DrawTexture(screenRect, std::move(texture), GetColor());
}

void Overlay::DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture, Color color) {
    if (Renderer* renderer = Renderer::Current(); renderer && texture) {
        renderer->QueueOverlay({screenRect, std::move(texture), color});
    }
}

} // namespace engine
