// The game's own start, headless over the built content, as a first launch: from starting the
// services (the platform script loader, the setup scripts, the scene "Main") to the first drawn frame,
// and on to the logo splash. Frames are stepped at 1/60 s without sleeping, so the measured time is
// the work alone; the waits that start-up prescribes (the instruction overlay's 5 s without a touch,
// the loader's 2 s after "Main") are reported apart: the game time that passed ("game_seconds"), the
// frames it took and the overlay's wait.
#include "src/audio/PlatformScriptFlags.h"
#include "src/flow/Game.h"
#include "src/flow/Startup.h"
#include "src/state/Configuration.h"
#include "src/state/Memory.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/templates/TemplateTypes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One run of the game up to a logged line: everything made fresh, the data folder empty (a first
// launch), the log kept quiet but watched.
struct StartUpRun {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "vyn-startup-bench";
    engine::Resources resources{VYN_CONTENT_DIR};
    engine::Scene scene;
    engine::Engine engine{scene};
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::AudioSystem> audio;
    std::string awaited;
    bool seen = false;

    StartUpRun() {
        std::filesystem::remove_all(data);
        engine::DataFolder::SetRoot(data);
        engine::Resources::SetCurrent(&resources);
        engine::Scene::SetCurrent(&scene);
        engine::SetLogSink([this](engine::LogLevel, std::string_view line) {
            seen = seen || (!awaited.empty() && line.find(awaited) != std::string_view::npos);
        });
        renderer =
            std::move(engine::Renderer::Create({.headless = true, .width = 640, .height = 360})).Value();
        renderer->Attach(engine);
        audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Silent);
    }
    ~StartUpRun() {
        game::StopServices();
        game::Memory::ResetForTests();
        game::Configuration::ResetForTests();
        game::PlatformScriptFlags::ClearFlags();
        engine::SetLogSink({});
        std::filesystem::remove_all(data);
    }

    // Runs frames until the line is logged; answers the frames run.
    int RunUntil(std::string_view line) {
        awaited = line;
        seen = false;
        int frames = 0;
        while (!seen && frames < 60 * 60) {
            resources.WaitForPending();
            engine.RunFrame(kFrame);
            ++frames;
        }
        return frames;
    }
};

void RegisterOnce() {
    static const bool registered = [] {
        engine::RegisterTemplateTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        game::RegisterComponents();
        return true;
    }();
    (void)registered;
}

// From starting the services to the end of the first frame, drawn.
void BM_StartToFirstDrawnFrame(benchmark::State& state) {
    RegisterOnce();
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<StartUpRun>();
        state.ResumeTiming();
        game::StartServices(run->scene, game::StartMode::StartUp);
        run->engine.RunFrame(kFrame);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

// From starting the services to the frame in which the splash shows its logo.
void BM_StartToSplash(benchmark::State& state) {
    RegisterOnce();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<StartUpRun>();
        state.ResumeTiming();
        game::StartServices(run->scene, game::StartMode::StartUp);
        frames = run->RunUntil("--- splash logo shown");
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    // Game time, not measured work. The instruction overlay's 5 s (no touch) are on the way; the
    // loader's 2 s after "Main" run beside them, since the local sign-in reports at once.
    state.counters["game_seconds"] = frames * kFrame;
    state.counters["overlay_wait_seconds"] = game::Startup::InstructionSeconds;
}
BENCHMARK(BM_StartToSplash)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
