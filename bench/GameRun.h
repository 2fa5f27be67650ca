// The real game run in-process, headless, as the executable runs it (the built demo content, the
// game's services, the app's media: the software renderer on an offscreen surface, the silent sound
// clock, the input script), with a clock around the renderer's Draw hook so that a benchmark reports
// the drawing and the game's work (the rest of the frame) apart. Shared by the benchmarks of whole
// game frames.
#pragma once

#include "app/CommandLine.h"
#include "app/DemoDialogue.h"
#include "app/Media.h"
#include "app/Runner.h"
#include "app/StartupMarker.h"
#include "src/audio/PlatformScriptFlags.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/Game.h"
#include "src/input/InputManager.h"
#include "src/puzzles/MaintenanceChase.h"
#include "src/state/Memory.h"
#include "tests/support/GameState.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/games/GamesServices.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateTypes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace benchsupport {

using Clock = std::chrono::steady_clock;

class GameRun {
public:
    // The run the executable makes for `--headless --size WxH --scene NAME`.
    GameRun(int width, int height, const std::string& sceneName) {
        options.headless = true;
        options.width = width;
        options.height = height;
        options.scene = sceneName;
        Open();
    }

    // The run the executable makes for headless options that name no scene: the game's own start-up
    // ("Main", the instruction overlay, the splash, the title), in the data folder of the options
    // (emptied first, so the run is a first launch, and again when the run goes), with the options'
    // seed and input script. The script's waits hear the log, as the executable's log watch has them
    // hear it; the log is kept off stderr (the last line is kept for a failure's message) and each
    // line goes on to onLogLine.
    // The script's positions are scaled by positionScale, for a script written for a smaller window.
    explicit GameRun(const app::Options& startUpOptions, float positionScale = 1.0f)
        : options(startUpOptions), startUp(true), scriptScale(positionScale) {
        Open();
    }

    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    ~GameRun() {
        // The quit below still logs; whoever listened may be gone already.
        onLogLine = nullptr;
        if (media) {
            if (startUp) {
                // As the executable ends: the components hear the quit, then the services stop.
                frames.Shutdown();
            }
            game::StopServices();
        }
        game::InputManager::SetInputSource(nullptr);
        media.reset();
        if (startUp) {
            // What the run left in the game's process-wide state, so the next run is a first launch
            // too: the game state as tests put it back (the store, the settings, the shutdown flag the quit
            // set), the start-up's flags, a printer's skip, the chase's turn, and the input a screen
            // may have blocked for its change when the run ended.
            engine::SetLogSink({});
            testsupport::ResetGameState();
            game::PlatformScriptFlags::ClearFlags();
            game::Typewriter::ResetForTests();
            game::MaintenanceChase::ResetForTests();
            game::InputManager::SetBlocked(false);
            engine::Platform::Reset();
            std::error_code ignored;
            std::filesystem::remove_all(options.dataDir, ignored);
        }
        engine::Scene::SetCurrent(nullptr);
        engine::Resources::SetCurrent(nullptr);
    }

    // One frame of 1/60 s, timed: adds its time and its drawing's to the totals.
    void Frame() {
        const auto start = Clock::now();
        frames.RunFrame(1.0 / 60.0);
        frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++framesTimed;
        artFrames += media->GetRenderer().DrewAtArtResolution() ? 1 : 0;
        layeredFrames += media->GetRenderer().DrewInLayers() ? 1 : 0;
        reusedLayers += static_cast<std::int64_t>(media->GetRenderer().LayersReused());
    }
    void ResetTotals() {
        frameSeconds = drawSeconds = 0;
        framesTimed = artFrames = layeredFrames = reusedLayers = 0;
    }

    // True once the script's `quit` or the game's own quit asked the run to end.
    bool QuitAsked() const { return frames.QuitRequested() || engine::Platform::QuitRequested(); }
    // True when the run plays an input script that has nothing more to do.
    bool ScriptFinished() const {
        const engine::Input* input = engine::Input::Current();
        return input != nullptr && input->ScriptFinished();
    }

    // Frame, drawing and game work per iteration, in milliseconds.
    void Report(benchmark::State& state) const { ReportOver(state, static_cast<double>(state.iterations())); }
    // The same per frame of the totals, with the frames per second of real time they took.
    void ReportPerFrame(benchmark::State& state) const {
        ReportOver(state, static_cast<double>(framesTimed));
        state.counters["fps"] = frameSeconds > 0 ? static_cast<double>(framesTimed) / frameSeconds : 0.0;
    }

    engine::Renderer& Renderer() { return media->GetRenderer(); }
    std::int64_t FramesTimed() const { return framesTimed; }

    std::string error;
    app::Options options;
    engine::Resources resources{VYN_BENCH_CONTENT_DIR};
    engine::Scene scene;
    engine::Engine frames{scene, engine::EngineSettings{.headless = true}};
    std::unique_ptr<app::Media> media;
    // Start-up runs: every log line, after the input script has heard it; and the last line logged.
    std::function<void(std::string_view)> onLogLine;
    std::string lastLogLine;
    // Start-up runs: the lines logged as errors.
    std::int64_t errorLines = 0;

private:
    void Open() {
        if (startUp) {
            std::error_code ignored;
            std::filesystem::remove_all(options.dataDir, ignored);
            engine::Platform::Reset();
            app::ApplyPlatformOptions(options);
        }
        engine::Resources::SetCurrent(&resources);
        engine::RegisterTemplateTypes();
        game::RegisterComponents();
        engine::Scene::SetCurrent(&scene);
        if (startUp) {
            app::RegisterPlaceholderComponents();
            app::RegisterDemoDialogue();
        }
        // Hooks run in the order added: these two stand either side of the renderer's.
        frames.AddHook(engine::FrameHook::Draw, [this](engine::Engine&) { drawStart = Clock::now(); });
        std::optional<engine::InputScript> script;
        if (!options.inputScript.empty()) {
            auto loaded = engine::InputScript::Load(options.inputScript);
            if (!loaded) {
                error = loaded.Error();
                return;
            }
            script = std::move(loaded).Value();
            script->ScalePositions(scriptScale);
        }
        auto started = app::Media::Start(frames, options, std::move(script));
        if (!started) {
            error = started.Error();
            return;
        }
        media = std::move(started).Value();
        frames.AddHook(engine::FrameHook::Draw, [this](engine::Engine&) {
            drawSeconds += std::chrono::duration<double>(Clock::now() - drawStart).count();
        });
        if (!startUp) {
            game::StartServices(scene, game::StartMode::DirectScene);
            if (auto loaded = scene.LoadScene(options.scene); !loaded) {
                error = loaded.Error();
            }
            return;
        }
        game::Memory::RestoreConfiguration();
        app::ApplyGameOptions(options);
        if (auto main = resources.TryLoad<engine::Template>("Scenes/Main"); !main) {
            error = main.Error();
            return;
        }
        // The executable's log watch starts once the services have started; so does the script's hearing.
        // VYN_BENCH_LOG=1 shows the log on stderr after all, to see where a script got stuck.
        const char* logWanted = std::getenv("VYN_BENCH_LOG");
        const bool showLog = logWanted != nullptr && std::string_view(logWanted) == "1";
        engine::SetLogSink([this, showLog](engine::LogLevel level, std::string_view line) {
            errorLines += level == engine::LogLevel::Error ? 1 : 0;
            if (engine::Input* input = engine::Input::Current(); input && hearing) {
                input->HearLogLine(line);
            }
            lastLogLine = line;
            if (showLog) {
                engine::WriteToStderr(level, line);
            }
            if (onLogLine) {
                onLogLine(line);
            }
        });
        game::StartServices(scene, game::StartMode::StartUp);
        hearing = true;
    }

    void ReportOver(benchmark::State& state, double n) const {
        if (n <= 0) {
            return;
        }
        state.counters["frame_ms"] = frameSeconds * 1e3 / n;
        state.counters["draw_ms"] = drawSeconds * 1e3 / n;
        state.counters["game_ms"] = (frameSeconds - drawSeconds) * 1e3 / n;
        // The share of frames drawn at the art's resolution and scaled up.
        state.counters["art_share"] = static_cast<double>(artFrames) / n;
        state.counters["layered_share"] = static_cast<double>(layeredFrames) / n;
        // Layers laid from an earlier frame's drawing, per frame.
        state.counters["reused_layers"] = static_cast<double>(reusedLayers) / n;
    }

    bool startUp = false;
    bool hearing = false;
    float scriptScale = 1.0f;
    Clock::time_point drawStart;
    double frameSeconds = 0;
    double drawSeconds = 0;
    std::int64_t framesTimed = 0;
    std::int64_t artFrames = 0;
    std::int64_t layeredFrames = 0;
    std::int64_t reusedLayers = 0;
};

} // namespace benchsupport
