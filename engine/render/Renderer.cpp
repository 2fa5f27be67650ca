#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeOrder.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Overlay.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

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

// `pixelsPerUnit` when it is a whole number, else 0.
int WholeFactor(float pixelsPerUnit) {
    const float whole = std::round(pixelsPerUnit);
    return whole >= 1.0f && whole < 1024.0f && whole == pixelsPerUnit ? static_cast<int>(whole) : 0;
}

// How far ahead the frame's walks ask for objects. Telling whether an object's kept world map still
// holds, and working it out when not, read only its first cache line (Object.h) and its parent's.
constexpr std::size_t kPrefetchAhead = 16;

} // namespace

Result<std::unique_ptr<Renderer>> Renderer::Create(const GraphicsDevice::Options& options) {
    auto made = GraphicsDevice::Create(options);
    if (!made) {
        return std::move(made).TakeFailure();
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->device_ = std::move(made).Value();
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

WorldTransform Renderer::WorldOf(const Object& object) {
    const Object* parent = object.Parent();
    if (!parent) {
        return Compose(WorldTransform{}, object);
    }
    if (parent != lastParent_) {
        // Up the chain once for a new parent; its siblings after it reuse the result.
        const WorldTransform parentWorld = WorldOf(*parent);
        lastParent_ = parent;
        lastParentWorld_ = parentWorld;
    }
    return Compose(lastParentWorld_, object);
}

void Renderer::Gather(Scene& scene) {
    DrawList& list = DrawList::Instance();
    drawOrderScene_ = &scene;
    drawOrderVersion_ = list.Version();
    std::vector<DrawList::Entry>& entries = list.Entries();
    items_.clear();
    itemSources_.clear();
    lastParent_ = nullptr;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The objects lie all over the heap; asking for them a few entries ahead while this one is
        // worked on hides most of the waiting for memory.
        if (i + kPrefetchAhead < count) {
            __builtin_prefetch(entries[i + kPrefetchAhead].object);
        }
        DrawList::Entry& entry = entries[i];
        if (entry.scene != &scene) {
            continue;
        }
        if (entry.stale) {
            DrawList::Resolve(entry);
        }
        if (entry.mesh && entry.material) {
            items_.push_back({entry.mesh, entry.material, WorldOf(*entry.object), entry.order});
            itemSources_.push_back({entry.object, entry.object->TransformVersion()});
        }
    }
}

bool Renderer::DrawInLastOrder(const RenderContext& context, const CameraView& view) {
    const std::size_t count = drawn_.size();
    drawer_.Begin(context, view);
    lastParent_ = nullptr;
    std::uint64_t previousKey = 0;
    for (std::size_t k = 0; k < count; ++k) {
        // Objects first, then (once an object has come, and only when its kept world map no
        // longer holds) its parent, which siblings share and which is read to work the map out.
        if (k + kPrefetchAhead < count) {
            __builtin_prefetch(drawn_[k + kPrefetchAhead].object);
        }
        if (k + kPrefetchAhead / 2 < count) {
            const Drawn& ahead = drawn_[k + kPrefetchAhead / 2];
            if (ahead.object->TransformVersion() != ahead.version) {
                if (const Object* parent = ahead.object->Parent()) {
                    __builtin_prefetch(parent);
                }
            }
        }
        Drawn& drawn = drawn_[k];
        if (const std::uint32_t version = drawn.object->TransformVersion(); version != drawn.version) {
            drawn.world = WorldOf(*drawn.object);
            drawn.version = version;
        }
        const DrawItem item{drawn.mesh, drawn.material, drawn.world, drawn.order};
        // Keys are unique within a scene, so the order holds while they rise.
        const std::uint64_t key = MeshDrawer::SortKey(item.transform.translation.z, item.order);
        if (k > 0 && key <= previousKey) {
            drawer_.Cancel();
            return false;
        }
        previousKey = key;
        drawer_.Append(item);
    }
    drawer_.End();
    return true;
}

void Renderer::DrawFrame(Scene& scene) {
    const RenderContext context = device_->Context();
    // Which cameras and painters there are, and the painters' tree order, change only when the
    // scene's layout does; the live lists hold them, so the scene itself is not searched.
    if (&scene != layoutScene_ || scene.StructureVersion() != layoutVersion_) {
        cameras_.clear();
        for (Camera* camera : Camera::Live().Items()) {
            if (&camera->GetScene() == &scene) {
                cameras_.push_back(camera);
            }
        }
        std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
            if (a->depth != b->depth) {
                return a->depth < b->depth;
            }
            return a->InstanceId() < b->InstanceId();
        });
        painters_.clear();
        for (OverlayPainter* painter : OverlayPainter::Live().Items()) {
            if (&painter->GetScene() == &scene) {
                painters_.push_back(painter);
            }
        }
        std::sort(painters_.begin(), painters_.end(),
                  [](const OverlayPainter* a, const OverlayPainter* b) { return PrecedesInTree(*a, *b); });
        layoutScene_ = &scene;
        layoutVersion_ = scene.StructureVersion();
    }
    // A first camera over the whole screen clears it in its own colour; otherwise the bars around
    // the viewports are black.
    const bool firstCoversScreen = !cameras_.empty() && cameras_[0]->rect == Rect{0, 0, 1, 1};
    // Nothing reaches SDL before the whole frame is known: only then can it tell whether the frame
    // may be drawn at the art's resolution.
    drawer_.BeginFrame(firstCoversScreen ? cameras_[0]->backgroundColor : Color{0, 0, 0, 1});
    trianglesDrawn_ = 0;
    // Screen pixels per art pixel (world unit), when every camera shows the same whole number.
    int factor = 0;
    // In a steady scene the renderers draw in last frame's order: each camera walks it, checking on
    // the way that the depths still follow it. Any change (a renderer came, went or changed what it
    // draws, or depths moved past one another) draws that camera from items gathered and sorted.
    const DrawList& list = DrawList::Instance();
    bool inOrder = drawOrderScene_ == &scene && drawOrderVersion_ == list.Version();
    bool gathered = false;
    for (size_t i = 0; i < cameras_.size(); ++i) {
        const CameraView view = cameras_[i]->View();
        const int pixels = WholeFactor(view.PixelsPerUnit());
        factor = i == 0 || pixels == factor ? pixels : 0;
        if (i > 0 || !firstCoversScreen) {
            drawer_.Fill(device_->PixelsFromTop(view.PixelRect()), cameras_[i]->backgroundColor);
        }
        if (inOrder) {
            inOrder = DrawInLastOrder(context, view);
        }
        if (!inOrder) {
            if (!gathered) {
                Gather(scene);
                gathered = true;
            }
            drawer_.Draw(context, view, items_);
            // What this frame drew, in its order, is what the next frame tries.
            const std::vector<std::uint32_t>& order = drawer_.Order();
            drawn_.resize(order.size());
            for (std::size_t k = 0; k < order.size(); ++k) {
                const DrawItem& item = items_[order[k]];
                const ItemSource& source = itemSources_[order[k]];
                drawn_[k] = {source.object, item.mesh,      item.material,
                             item.order,    item.transform, source.version};
            }
        }
        trianglesDrawn_ += drawer_.TrianglesDrawn();
    }
    drewAtArtResolution_ = drawer_.EndFrame(*device_, artResolution_ ? factor : 0);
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
