// One frame of input dispatch: the pointer moves every frame and every hit area tests it. Texts make
// one hit area per click region and menus one per item, so a busy screen holds hundreds.
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "tests/support/GameServices.h"

#include "engine/core/Object.h"
#include "engine/input/InputCollector.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DispatchFrameToHitAreas(benchmark::State& state) {
    testsupport::ServiceFrames stepper;
    engine::InputCollector pointer;
    game::InputManager::SetInputSource(&pointer.State());
    const int areas = static_cast<int>(state.range(0));
    int clicks = 0;
    for (int i = 0; i < areas; ++i) {
        engine::Object* object = stepper.Scene().CreateObject("Area");
        auto* area = object->AddComponent<game::CursorCollider>();
        auto* box = object->AddComponent<game::BoxCollider2D>();
        box->offset = {static_cast<float>(i % 40) * 16, static_cast<float>(i / 40) * 16};
        box->size = {12, 12};
        area->Colliders.emplace_back(box);
        area->OnMouseEnter = [&clicks](engine::Object&) {
            ++clicks;
        };
    }
    float x = 0;
    for (auto _ : state) {
        pointer.BeginFrame();
        x = x > 600 ? 0 : x + 3;
        pointer.MoveMouse({x, 40});
        game::InputManager::Instance().DispatchFrame();
    }
    benchmark::DoNotOptimize(clicks);
    game::InputManager::SetInputSource(nullptr);
    state.SetItemsProcessed(state.iterations() * areas);
}
BENCHMARK(BM_DispatchFrameToHitAreas)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
