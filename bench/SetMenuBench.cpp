// The set menu is built again on every mode change, refresh and scroll: gathering the set's objects,
// wiring their hit areas, finding every item's neighbours (each pair of items) and sorting. Also one
// outline of a pointed object: four copies of its sprite, made once per selection change.
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/render/RenderComponents.h"
#include "src/ui/SetMenu.h"
#include "src/ui/SpriteHighlight.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/support/GameServices.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct SetScene {
    explicit SetScene(int objects) {
        // The outline copies are made by instantiating the pointed object: its types must be known.
        engine::RegisterRenderTypes();
        game::RegisterRenderComponents();
        game::SpriteHighlight::Register();
        game::SetTag::Register();
        game::BoxCollider2D::Register();
        game::CursorCollider::Register();
        for (int i = 0; i < objects; ++i) {
            engine::Object* object = stepper.Scene().CreateObject("Object" + std::to_string(i));
            object->SetPosition({static_cast<float>((i * 37) % 320), static_cast<float>((i * 53) % 180), 0});
            auto* sprite = object->AddComponent<game::TazzleSprite>();
            sprite->spriteSheet = sheet;
            sprite->SetSprite("Walker");
            object->AddComponent<game::SetTag>()->ActionList = {{"look", {"<set $looked=true>"}}};
        }
        stepper.Step();
        // As a set load registers the set's objects.
        game::SceneManager::Instance().RebuildSetLists(false);
        game::SceneManager::Instance().SetMenuMode("look", false, false, true);
        menu = game::SceneManager::Instance().setMenu.Get();
        menu->rollover = false;
    }
    testsupport::ServiceFrames stepper;
    std::shared_ptr<game::TazzleSpriteSheet> sheet = rendertest::MakeSheet();
    game::SetMenu* menu = nullptr;
};

void BM_SetMenuBuild(benchmark::State& state) {
    SetScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.menu->BuildSetMenu("look", false));
    }
}
BENCHMARK(BM_SetMenuBuild)->Arg(10)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SetMenuOutlineSelection(benchmark::State& state) {
    SetScene s(10);
    std::size_t next = 0;
    for (auto _ : state) {
        // A new object pointed at: the old outline goes, the new one is made.
        s.menu->SetSelected(s.menu->menuItems[next++ % s.menu->menuItems.size()].get());
        s.menu->HighlightSelection(false);
        state.PauseTiming();
        s.stepper.Step(); // the replaced copies are destroyed at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetMenuOutlineSelection)->Unit(benchmark::kMicrosecond);

} // namespace
