#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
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

// The object's local-to-world map from its parent's, the way Object::TransformPoint composes them:
// position + rotation(scale x local), inside the parent's map.
WorldTransform Compose(const WorldTransform& parent, const Object& object) {
    const WorldTransform local = WorldTransform::FromPositionScaleRotation(
        object.LocalPosition(), object.LocalScale(), object.LocalRotation());
    WorldTransform world;
    world.m00 = parent.m00 * local.m00 + parent.m01 * local.m10;
    world.m01 = parent.m00 * local.m01 + parent.m01 * local.m11;
    world.m10 = parent.m10 * local.m00 + parent.m11 * local.m10;
    world.m11 = parent.m10 * local.m01 + parent.m11 * local.m11;
    world.translation = parent.Apply(local.translation);
    world.scaleZ = parent.scaleZ * local.scaleZ;
    return world;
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

void Renderer::Collect(Object& object, int parent) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // One pass over the components finds everything drawing needs, without a search per kind.
    Node node{&object, parent, nullptr, nullptr};
    for (const auto& owned : object.Components()) {
        Component* component = owned.get();
        if (component->IsDestroyed()) {
            continue;
        }
        if (auto* f = dynamic_cast<MeshFilter*>(component)) {
            node.filter = node.filter ? node.filter : f;
        } else if (auto* r = dynamic_cast<MeshRenderer*>(component)) {
            node.renderer = node.renderer ? node.renderer : (r->Enabled() ? r : nullptr);
        } else if (auto* c = dynamic_cast<Camera*>(component)) {
            if (c->Enabled()) {
                cameras_.push_back(c);
            }
        } else if (auto* p = dynamic_cast<OverlayPainter*>(component)) {
            if (p->Enabled()) {
                painters_.push_back(p);
            }
        }
    }
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    for (Object* child : object.Children()) {
        Collect(*child, index);
    }
}

void Renderer::DrawFrame(Scene& scene) {
    const RenderContext context = device_->Context();
    // Which objects draw changes only when the scene's layout does; transforms, meshes and
    // materials are read again every frame.
    if (&scene != layoutScene_ || scene.StructureVersion() != layoutVersion_) {
        nodes_.clear();
        cameras_.clear();
        painters_.clear();
        for (Object* root : scene.Roots()) {
            Collect(*root, -1);
        }
        std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
            if (a->depth != b->depth) {
                return a->depth < b->depth;
            }
            return a->InstanceId() < b->InstanceId();
        });
        layoutScene_ = &scene;
        layoutVersion_ = scene.StructureVersion();
    }
    items_.clear();
    transforms_.resize(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // Objects and components lie all over the heap; asking for the ones a few nodes ahead while
        // this one is worked on hides most of the waiting for memory.
        if (i + 8 < nodes_.size()) {
            const Node& ahead = nodes_[i + 8];
            __builtin_prefetch(ahead.object);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.object) + 64);
            __builtin_prefetch(ahead.filter);
            __builtin_prefetch(ahead.renderer);
        }
        const Node& node = nodes_[i];
        transforms_[i] =
            Compose(node.parent < 0 ? WorldTransform{} : transforms_[static_cast<std::size_t>(node.parent)],
                    *node.object);
        if (!node.renderer || !node.filter) {
            continue;
        }
        const Mesh* mesh = node.filter->GetMesh().get();
        const Material* material = node.renderer->SharedMaterial().get();
        if (mesh && material) {
            items_.push_back(
                {mesh, material, transforms_[i], static_cast<std::uint64_t>(node.renderer->InstanceId())});
        }
    }

    // A first camera over the whole screen clears it in its own colour; otherwise the bars around
    // the viewports are black.
    const bool firstCoversScreen = !cameras_.empty() && cameras_[0]->rect == Rect{0, 0, 1, 1};
    device_->Clear(firstCoversScreen ? cameras_[0]->backgroundColor : Color{0, 0, 0, 1});
    trianglesDrawn_ = 0;
    for (size_t i = 0; i < cameras_.size(); ++i) {
        const CameraView view = cameras_[i]->View();
        if (i > 0 || !firstCoversScreen) {
            device_->FillRect(view.PixelRect(), cameras_[i]->backgroundColor);
        }
        drawer_.Draw(context, view, items_);
        trianglesDrawn_ += drawer_.TrianglesDrawn();
    }
    for (OverlayPainter* painter : painters_) {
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
