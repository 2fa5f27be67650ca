// The dialogue manager on its hot path: loading a node from a large dialogue file and preparing it
// for printing (logic, blocks, choices and word wrap), with the file read from disk and from the cache.
#include "src/dialogue/DialogManager.h"
#include "src/flow/SceneManager.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/text/Utf8.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace {

// About 200 KB in the shape of the demo dialogues: logic, cycle, sequence and random blocks, markup,
// long lines for the wrap and choices, in passages of some 500 bytes.
std::string MakeDialogue(std::size_t minimumBytes) {
    std::string text = "A generated dialogue for the dialogue benchmark.\n\n";
    for (int n = 0; text.size() < minimumBytes; ++n) {
        const std::string id = std::to_string(n);
        text += ":: Node" + id + "\n";
        text += "<<set $visits" + id + " = $visits" + id + " + 1>>\n";
        text += "<<if $visits" + id + " gt 1 AND $lamp eq true>>Back again.<<else>>";
        text += "<profileBox name=Mara>The first time you come to this part of the building.<<endif>>\n";
        text += "<cycle>[Rain taps at the window.][A radio mutters next door.][The lift groans.]</cycle> ";
        text += "<sequence>[She waves you in.][She nods.][She does not look up.]</sequence> ";
        text += "<random>[Tea?][Coffee?][Water?]</random> The room smells of old paper and the clock on "
                "the wall has stopped at a quarter past nine.<end>\n";
        text += "<menu>\n[[Go on.|Node" + std::to_string(n + 1) + "]]\n[[Stay.|Node" + id + "]]\n</menu>\n\n";
    }
    return text;
}

std::shared_ptr<game::TazzleSpriteSheet> MakeFont() {
    auto font = std::make_shared<game::TazzleSpriteSheet>();
    int key = 1;
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        game::TazzleRow row;
        row.key = key++;
        row.fontCharacter = engine::EncodeUtf8(c);
        row.pixelSizeX = 6;
        row.pixelSizeY = 16;
        font->rows.push_back(row);
    }
    return font;
}

class DialogueBench {
public:
    DialogueBench()
        : root(std::filesystem::temp_directory_path() /
               ("vyn-dialog-bench-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(root / "Dialogs/en");
        dialogue = MakeDialogue(200 * 1024);
        std::ofstream(root / "Dialogs/en/Bench.txt", std::ios::binary) << dialogue;
        resources.emplace(root);
        engine::Resources::SetCurrent(&*resources);
        engine::Scene::SetCurrent(&scene);
        services.emplace(scene);
        game::SceneManager::Instance().WordwrapEnabled = true;
        game::DialogManager::Instance().SetWrapFont(MakeFont(), 4);
    }
    ~DialogueBench() {
        services.reset();
        engine::Scene::SetCurrent(nullptr);
        engine::Resources::SetCurrent(nullptr);
        resources.reset();
        game::Memory::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path root;
    std::string dialogue;
    std::optional<engine::Resources> resources;
    engine::Scene scene;
    std::optional<testsupport::RunningServices> services;
};

void LoadMiddleNode(game::DialogManager& manager) {
    manager.LoadDialog("Bench", "Node150", true, std::nullopt, true, false, false);
    benchmark::DoNotOptimize(manager.LastShown().text.data());
}

// Read from disk each time: both the dialogue cache and the resource cache are emptied first.
void BM_DialogueNodeCold(benchmark::State& state) {
    DialogueBench bench;
    game::DialogManager& manager = game::DialogManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        manager.ClearAssetCache();
        bench.resources->ClearCache();
        state.ResumeTiming();
        LoadMiddleNode(manager);
    }
    if (!manager.Showing() || manager.MenuOptions().size() != 2) {
        state.SkipWithError("the node did not load");
    }
    state.counters["bytes"] = static_cast<double>(bench.dialogue.size());
}
BENCHMARK(BM_DialogueNodeCold)->Unit(benchmark::kMillisecond);

// The file's text comes from the dialogue cache; it is parsed again on every load.
void BM_DialogueNodeCached(benchmark::State& state) {
    DialogueBench bench;
    game::DialogManager& manager = game::DialogManager::Instance();
    LoadMiddleNode(manager);
    for (auto _ : state) {
        LoadMiddleNode(manager);
    }
    if (!manager.Showing() || manager.MenuOptions().size() != 2) {
        state.SkipWithError("the node did not load");
    }
    state.counters["bytes"] = static_cast<double>(bench.dialogue.size());
}
BENCHMARK(BM_DialogueNodeCached)->Unit(benchmark::kMillisecond);

// Preparing the node alone (logic, blocks, choices, wrap) once the file is parsed.
void BM_DialoguePrepareNode(benchmark::State& state) {
    DialogueBench bench;
    game::DialogManager& manager = game::DialogManager::Instance();
    LoadMiddleNode(manager);
    for (auto _ : state) {
        auto prepared = manager.PrepareCurrentNode();
        benchmark::DoNotOptimize(prepared.text.data());
    }
}
BENCHMARK(BM_DialoguePrepareNode)->Unit(benchmark::kMicrosecond);

} // namespace
