// Drawing 5,000 textured quads in one frame with the software renderer (as headless runs draw):
// through the whole renderer (draw list, transforms, depth order, batching) and through the drawer
// alone, each beside one bare SDL_RenderGeometry call on the very same vertices in the same run.
// Both report the bare time and the overhead of our path over it; the whole renderer in a steady
// scene and with every transform set again. Last, a set of the game's art size on
// whole art pixels drawn at 1280x720 and 1920x1080, at the screen's resolution and through the art target.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kQuads = 5000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A 16x16 sprite texture, so sampling does real work.
std::shared_ptr<Texture> SpriteTexture() {
    auto texture = Texture::Create(16, 16, {0.8f, 0.7f, 0.5f, 1});
    for (int i = 0; i < 16; ++i) {
        texture->SetPixel(i, i, {0.2f, 0.1f, 0.3f, 1});
        texture->SetPixel(i, 0, {0.9f, 0.2f, 0.2f, 1});
    }
    return texture;
}

std::shared_ptr<Mesh> QuadMesh(float w, float h) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, h, 0}, {w, h, 0}, {w, 0, 0}, {0, 0, 0}});
    mesh->SetUvs({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    mesh->SetColors({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// A scene of 5,000 sprites of 16x16 pixels spread over a 1280x720 screen at mixed depths, seen by a
// camera at one world unit per pixel.
struct BusyScene {
    Scene scene;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Material> material = std::make_shared<Material>();
    std::shared_ptr<Mesh> mesh = QuadMesh(16, 16);

    BusyScene() {
        Scene::SetCurrent(&scene);
        renderer =
            std::move(Renderer::Create({.headless = true, .width = kWidth, .height = kHeight})).Value();
        material->SetMainTexture(SpriteTexture());
        Object* camera = scene.CreateObject("Camera");
        camera->SetLocalPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
        camera->AddComponent<Camera>()->orthographicSize = kHeight / 2.0f;
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        Object* group = nullptr;
        for (int i = 0; i < kQuads; ++i) {
            if (i % 10 == 0) {
                group = scene.CreateObject("Group");
            }
            Object* sprite = scene.CreateObject("Sprite", group);
            sprite->SetLocalPosition({static_cast<float>(next() % (kWidth - 16)),
                                      static_cast<float>(next() % (kHeight - 16)),
                                      static_cast<float>(next() % 20)});
            sprite->AddComponent<MeshFilter>()->SetMesh(mesh);
            sprite->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        }
    }
    ~BusyScene() { Scene::SetCurrent(nullptr); }

    // The vertices our renderer hands to SDL for this scene (back to front, screen pixels, y down).
    std::vector<SDL_Vertex> BareVertices() const {
        std::vector<std::pair<float, std::pair<Vector3, int>>> quads;
        int order = 0;
        for (Object* root : scene.Roots()) {
            for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
                const Vector3 p = r->GetObject().Position();
                quads.push_back({p.z, {p, order++}});
            }
        }
        std::stable_sort(quads.begin(), quads.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<SDL_Vertex> vertices;
        vertices.reserve(quads.size() * 6);
        const SDL_Color white{255, 255, 255, 255};
        for (const auto& quad : quads) {
            const Vector3 p = quad.second.first;
            const float l = p.x, r = p.x + 16, t = kHeight - (p.y + 16), b = kHeight - p.y;
            const SDL_Vertex tl{{l, t}, white, {0, 0}}, tr{{r, t}, white, {1, 0}}, br{{r, b}, white, {1, 1}},
                bl{{l, b}, white, {0, 1}};
            vertices.insert(vertices.end(), {tl, tr, br, tl, br, bl});
        }
        return vertices;
    }
};

void BareGeometry(BusyScene& busy, const std::vector<SDL_Vertex>& vertices) {
    GraphicsDevice& device = busy.renderer->Device();
    SDL_Texture* texture = busy.material->MainTexture()->Native(device.Context());
    device.Clear({0, 0, 0, 1});
    SDL_RenderGeometry(device.Context().renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

// Runs the bare call and `ours` in turns on the same scene, so that a busy machine slows both alike,
// and reports the fastest of each and our overhead over the bare call.
template <typename Draw>
void CompareWithBare(benchmark::State& state, BusyScene& busy, const std::vector<SDL_Vertex>& vertices,
                     Draw&& ours) {
    using Clock = std::chrono::steady_clock;
    auto once = [](auto&& draw) {
        const auto start = Clock::now();
        draw();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double bareMs = 1e9, oursMs = 1e9;
    for (int round = 0; round < 100; ++round) {
        bareMs = std::min(bareMs, once([&] { BareGeometry(busy, vertices); }));
        oursMs = std::min(oursMs, once(ours));
    }
    state.counters["bare_ms"] = bareMs;
    state.counters["ours_ms"] = oursMs;
    state.counters["overhead_pct"] = (oursMs / bareMs - 1) * 100;
}

void BM_BareRenderGeometry(benchmark::State& state) {
    BusyScene busy;
    const auto vertices = busy.BareVertices();
    for (auto _ : state) {
        BareGeometry(busy, vertices);
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_BareRenderGeometry)->Unit(benchmark::kMillisecond);

// The drawer alone, on draw items gathered once: sorting, projection and batching, no scene walk;
// beside it, as for the whole frame, the bare call in the same run.
void BM_MeshDrawerItems(benchmark::State& state) {
    BusyScene busy;
    std::vector<DrawItem> items;
    for (Object* root : busy.scene.Roots()) {
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            DrawItem item;
            item.mesh = busy.mesh.get();
            item.material = busy.material.get();
            item.transform.translation = r->GetObject().Position();
            item.order = static_cast<std::uint64_t>(r->InstanceId());
            items.push_back(item);
        }
    }
    CameraView view;
    view.position = {kWidth / 2.0f, kHeight / 2.0f, -10};
    view.orthographicSize = kHeight / 2.0f;
    view.screenWidth = kWidth;
    view.screenHeight = kHeight;
    MeshDrawer drawer;
    GraphicsDevice& device = busy.renderer->Device();
    auto draw = [&] {
        device.Clear({0, 0, 0, 1});
        drawer.Draw(device.Context(), view, items);
    };
    for (auto _ : state) {
        draw();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
    CompareWithBare(state, busy, busy.BareVertices(), draw);
}
BENCHMARK(BM_MeshDrawerItems)->Unit(benchmark::kMillisecond);

// Range 0 = 0: a steady scene, where the renderer keeps every world map from the frame before. 1:
// before each frame every group's position is set again to where it is, which leaves the vertices
// as they were but has every world map worked out afresh; the setting (500 calls, which reach the
// 5,000 sprites under them) is counted in ours, as a game that moves its groups pays it.
void BM_RendererFrame(benchmark::State& state) {
    BusyScene busy;
    const auto vertices = busy.BareVertices();
    const bool setEveryFrame = state.range(0) == 1;
    auto frame = [&] {
        if (setEveryFrame) {
            for (Object* root : busy.scene.Roots()) {
                root->SetLocalPosition(root->LocalPosition());
            }
        }
        busy.renderer->DrawFrame(busy.scene);
    };
    for (auto _ : state) {
        frame();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
    if (busy.renderer->TrianglesDrawn() != 2u * kQuads) {
        state.SkipWithError("not every quad was drawn");
        return;
    }
    CompareWithBare(state, busy, vertices, frame);
    state.SetLabel(setEveryFrame ? "every world map worked out afresh" : "steady");
}
BENCHMARK(BM_RendererFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A set the size of the game's art (320 x 180 art pixels) on whole art pixels, as the art path wants
// it: a backdrop of 5 art pixels per texel, a floor, and 50 sprites of 16 x 24, some tinted, under a
// camera that shows a whole number of screen pixels per art pixel. Drawn at the screen's resolution
// (range 2 = 0) and through the art target (1); `art_share` says how many frames really went that way.
void BM_PixelArtFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Scene scene;
    Scene::SetCurrent(&scene);
    auto renderer = std::move(Renderer::Create({.headless = true, .width = width, .height = height})).Value();
    renderer->SetDrawAtArtResolution(state.range(2) == 1);
    const int factor = std::min(width / 320, height / 180);
    Object* cameraObject = scene.CreateObject("Camera");
    cameraObject->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = static_cast<float>(height) / 2.0f / factor;
    auto textured = [](int w, int h, Color a, Color b) {
        auto texture = Texture::Create(w, h, a);
        for (int y = 0; y < h; ++y) {
            for (int x = (y % 2); x < w; x += 2) {
                texture->SetPixel(x, y, b);
            }
        }
        auto material = std::make_shared<Material>();
        material->SetMainTexture(texture);
        return material;
    };
    auto sky = textured(64, 36, {0.3f, 0.3f, 0.6f, 1}, {0.8f, 0.5f, 0.4f, 1});
    auto bricks = textured(32, 12, {0.6f, 0.3f, 0.2f, 1}, {0.4f, 0.2f, 0.1f, 1});
    auto hero = textured(16, 24, {0.2f, 0.3f, 0.8f, 1}, {0, 0, 0, 0});
    auto tinted = hero->Copy();
    tinted->SetColor({1, 0.6f, 0.6f, 0.8f});
    std::vector<std::shared_ptr<Mesh>> meshes;
    auto add = [&](float w, float h, const std::shared_ptr<Material>& material, Vector3 at) {
        meshes.push_back(QuadMesh(w, h));
        Object* object = scene.CreateObject("Quad");
        object->SetLocalPosition(at);
        object->AddComponent<MeshFilter>()->SetMesh(meshes.back());
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    };
    add(320, 180, sky, {-160, -90, 30});
    for (int x = -160; x < 160; x += 32) {
        add(32, 36, bricks, {static_cast<float>(x), -90, 20});
    }
    for (int i = 0; i < 50; ++i) {
        add(16, 24, i % 3 == 0 ? tinted : hero,
            {static_cast<float>((i * 37) % 300 - 150), static_cast<float>((i * 53) % 140 - 70),
             static_cast<float>(i % 10)});
    }
    std::int64_t art = 0;
    for (auto _ : state) {
        renderer->DrawFrame(scene);
        art += renderer->DrewAtArtResolution() ? 1 : 0;
    }
    state.counters["art_share"] = static_cast<double>(art) / static_cast<double>(state.iterations());
    state.SetLabel(state.range(2) == 1 ? "through the art target" : "at the screen's resolution");
    Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_PixelArtFrame)
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
