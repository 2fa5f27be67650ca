// One set load of a 200-object set, from the request to the frame in which input is released: the
// stage cleared, the GUI layout and the set made from their templates, the registries built, the
// setup script's Root passage run and the working state written. The fade times are 0; the set
// load's fixed settling wait (0.2 s) is stepped through on the fake clock in whole frames, so that
// the figure is the work of the load and not the wait. Background loads are waited for at each frame.
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SetStage.h"

#include "engine/storage/DataFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// A set of 20 rooms with 9 tagged, drawn objects each: 200 objects below the set root.
std::string TwoHundredObjects() {
    std::string children;
    for (int room = 0; room < 20; ++room) {
        std::string things;
        for (int thing = 0; thing < 9; ++thing) {
            things += std::string(thing > 0 ? "," : "") + R"({"name": "Thing)" + std::to_string(room) + "_" +
                      std::to_string(thing) + R"(", "position": [)" + std::to_string(thing * 10) + R"(, 0, 0],
                "components": [{"type": "TazzleSprite"}, {"type": "SetTag",
                "UserActions": [{"tag": "look", "actions": ["<set $looked=true>"]}]}]})";
        }
        children += std::string(room > 0 ? "," : "") + R"({"name": "Room)" + std::to_string(room) +
                    R"(", "children": [)" + things + "]}";
    }
    return children;
}

class BenchDataFolder {
public:
    BenchDataFolder() : root(std::filesystem::temp_directory_path() / "vyn-bench-setload") {
        std::filesystem::create_directories(root);
        engine::DataFolder::SetRoot(root);
    }
    ~BenchDataFolder() {
        engine::DataFolder::SetRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

private:
    std::filesystem::path root;
};

void BM_SetLoadOf200Objects(benchmark::State& state) {
    BenchDataFolder folder;
    game::RegisterComponents();
    test::FrameStepper frames;
    game::StartServices(frames.Scene(), game::StartMode::DirectScene);
    {
        test::SetStage stage(frames.Scene());
        stage.WriteSet("Hall", TwoHundredObjects());
        stage.WriteSetup("Hall", ":: Root\n<<set $visits = 1>>\n<set $entered=true>\n");
        frames.Step();
        game::SceneManager& director = game::SceneManager::Instance();
        director.TransitionsFadeTime = 0;
        director.TitleCardFadeTime = 0;
        std::int64_t frameCount = 0;
        for (auto _ : state) {
            director.LoadSet("Hall", false, true, nullptr, nullptr);
            do {
                stage.content.Resources().WaitForPending();
                frames.Step();
                ++frameCount;
            } while (game::InputManager::Blocked());
        }
        state.counters["frames"] =
            benchmark::Counter(static_cast<double>(frameCount), benchmark::Counter::kAvgIterations);
        state.counters["objects"] = static_cast<double>(director.objectList.size());
    }
    game::StopServices();
}
BENCHMARK(BM_SetLoadOf200Objects)->Unit(benchmark::kMillisecond);

} // namespace
