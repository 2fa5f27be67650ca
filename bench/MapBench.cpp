// The overworld map from the built demo content: opening it (the stage cleared, the map screen made
// from its template, its objects registered and the map built with its goal signs, character
// markers and the current set's preview), and previewing each location in turn (the window emptied,
// the set's miniature made in it, clipped and prepared as a preview). The fade times are 0;
// background loads are waited for at each frame.
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/menus/MapMenu.h"
#include "src/state/Memory.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SetStage.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

struct MapStage {
    MapStage() : builtContent(VYN_BENCH_CONTENT_DIR) {
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        game::RegisterComponents();
        game::StartServices(frames.Scene(), game::StartMode::DirectScene);
        stage.emplace(frames.Scene());
        engine::Resources::SetCurrent(&builtContent);
        frames.Step();
        game::SceneManager::Instance().TransitionsFadeTime = 0;
        game::Memory::Set("currentSet", "BrineStreet");
        game::Memory::Set("$LowLantern_goal", true);
        game::Memory::Set("$zarvo_set", "PumpStation");
    }
    ~MapStage() {
        stage.reset();
        game::StopServices();
    }
    game::MapMenu* Open() {
        game::SceneManager::Instance().LoadMap();
        do {
            builtContent.WaitForPending();
            frames.Step();
        } while (game::InputManager::Blocked());
        engine::Object* map = frames.Scene().FindIncludingInactive("OverworldMap");
        return map != nullptr ? map->GetComponent<game::MapMenu>() : nullptr;
    }

    engine::Resources builtContent;
    test::FrameStepper frames;
    std::optional<test::SetStage> stage;
};

void BM_OpenTheMap(benchmark::State& state) {
    MapStage map;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.Open());
    }
}
BENCHMARK(BM_OpenTheMap)->Unit(benchmark::kMillisecond);

void BM_PreviewEveryLocation(benchmark::State& state) {
    MapStage map;
    game::MapMenu* menu = map.Open();
    if (menu == nullptr) {
        state.SkipWithError("the map did not open");
        return;
    }
    for (auto _ : state) {
        for (const auto& item : menu->menuItems) {
            menu->SetSelected(item.get());
            menu->HighlightSelection(false);
        }
    }
    state.counters["locations"] = static_cast<double>(menu->menuItems.size());
}
BENCHMARK(BM_PreviewEveryLocation)->Unit(benchmark::kMicrosecond);

} // namespace
