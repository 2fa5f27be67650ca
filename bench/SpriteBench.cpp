// Mesh building of animated sprites: one frame in which 1,000 sprites all change frame (texture
// coordinates only), and the full rebuild of their meshes (positions, triangles, colours too).
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleSpriteSheet.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSprites = 1000;

// A walker row of 8 cells of 16 x 24 and a nine-slice panel, as the demo sheets have.
std::shared_ptr<game::TazzleSpriteSheet> BenchSheet() {
    auto sheet = std::make_shared<game::TazzleSpriteSheet>();
    sheet->atlas = std::make_shared<engine::Material>();
    sheet->atlas->SetMainTexture(engine::Texture::Create(256, 256, {1, 1, 1, 1}));
    game::TazzleRow walker;
    walker.key = 1;
    walker.name = "Walker";
    walker.pixelSizeX = 16;
    walker.pixelSizeY = 24;
    for (int i = 0; i < 8; ++i) {
        walker.cells.push_back({i + 1, {i * 16 / 256.0f, 0, 16 / 256.0f, 24 / 256.0f}, 100, {}});
    }
    game::TazzleAnimation walk;
    walk.name = "walk";
    walk.mode = game::TazzleAnimationMode::Loop;
    walk.frameString = "0-7";
    walker.animations.push_back(walk);
    sheet->rows.push_back(walker);
    return sheet;
}

struct BenchScene {
    engine::Scene scene;
    engine::Engine engine{scene};
    std::shared_ptr<game::TazzleSpriteSheet> sheet = BenchSheet();
    std::vector<game::TazzleSprite*> sprites;

    // Sprites of `width` x 24 pixels (wider ones tile their cell) in the given layout.
    BenchScene(int width, game::TazzleSprite::Mode mode) {
        engine::Scene::SetCurrent(&scene);
        for (int i = 0; i < kSprites; ++i) {
            auto* sprite = scene.CreateObject("Walker")->AddComponent<game::TazzleSprite>();
            sprite->spriteSheet = sheet;
            sprite->mode = mode;
            sprite->grid9Left = sprite->grid9Right = sprite->grid9Top = sprite->grid9Bottom = 4;
            sprite->SetSize(24, width);
            sprite->SetSprite("Walker");
            sprites.push_back(sprite);
        }
    }
    ~BenchScene() {
        engine::Scene::SetCurrent(nullptr);
        game::TazzleSprite::ClearSharedMaterials();
    }
};

// The frame step of 1,000 playing sprites whose frame is due in this frame: each selects its next
// cell and renews its texture coordinates.
void BM_AnimatedSpritesFrameChange(benchmark::State& state) {
    BenchScene bench(static_cast<int>(state.range(0)), game::TazzleSprite::Mode::Default);
    for (auto* sprite : bench.sprites) {
        sprite->PlayNamedAnimation("walk");
    }
    bench.engine.RunFrame(0); // runs every Start once
    for (auto _ : state) {
        for (auto* sprite : bench.sprites) {
            sprite->nextAnimFrame = sprite->myTime - 1; // due now
        }
        bench.engine.RunFrame(1.0 / 60.0);
    }
    state.counters["per sprite"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSprites,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatedSpritesFrameChange)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The same 1,000 sprites rebuilt whole (a resize, mirroring or row change): positions, triangles,
// colours and texture coordinates, in both layouts.
void BM_RebuildWholeMeshes(benchmark::State& state) {
    const auto mode =
        state.range(1) == 0 ? game::TazzleSprite::Mode::Default : game::TazzleSprite::Mode::Grid9;
    BenchScene bench(static_cast<int>(state.range(0)), mode);
    for (auto _ : state) {
        for (auto* sprite : bench.sprites) {
            sprite->meshIsDirty = true;
            sprite->refreshMesh();
        }
    }
    state.counters["per sprite"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSprites,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RebuildWholeMeshes)->Args({16, 0})->Args({64, 0})->Args({64, 1})->Unit(benchmark::kMicrosecond);

} // namespace
