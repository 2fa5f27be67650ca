#include "engine/core/Engine.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

namespace engine {

namespace {

const char* HookName(FrameHook kind) {
    switch (kind) {
    case FrameHook::Events:
        return "events";
    case FrameHook::Audio:
        return "audio";
    case FrameHook::Draw:
        return "draw";
    case FrameHook::AfterDraw:
        return "after-draw";
    }
    return "?";
}

} // namespace

Engine::Engine(Scene& scene, EngineSettings settings) : scene(scene), settings(settings) {
    clock = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

void Engine::AddHook(FrameHook kind, Hook hook) {
    hooks.emplace_back(kind, std::move(hook));
}

void Engine::SetWindow(SDL_Window* newWindow, SDL_Renderer* newRenderer) {
    window = newWindow;
    renderer = newRenderer;
}

void Engine::RunHooks(FrameHook kind) {
    // By index: a hook may add hooks.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        if (hooks[i].first == kind) {
            Hook hook = hooks[i].second;
            // A failing module (a draw, a screenshot) is logged like a failing component; the frame
            // goes on.
            try {
                hook(*this);
            } catch (const std::exception& e) {
                LogError(std::string("exception in the ") + HookName(kind) + " step: " + e.what());
            } catch (...) {
                LogError(std::string("exception in the ") + HookName(kind) + " step");
            }
        }
    }
}

void Engine::RunFrame(double realSeconds) {
    scene.GetTime().BeginFrame(realSeconds);
    ++framesRun;

    scene.SetPhase(FramePhase::Events);
    RunHooks(FrameHook::Events);
    if (Resources* resources = Resources::CurrentOrNull()) {
        // A headless run is repeatable frame by frame: a background load finishes at the start of the
        // frame after it was asked for, however fast the worker thread ran. A window takes what is
        // done and lets the rest arrive later, so the frame never waits on the disk.
        if (settings.headless) {
            resources->WaitForPending();
        } else {
            resources->CompletePending();
        }
    }
    RunHooks(FrameHook::Audio);

    scene.SetPhase(FramePhase::Start);
    scene.RunStarts();
    scene.SetPhase(FramePhase::Update);
    scene.RunUpdates();
    scene.SetPhase(FramePhase::Routines);
    scene.ResumeRoutines();
    scene.SetPhase(FramePhase::LateUpdate);
    scene.RunLateUpdates();

    scene.SetPhase(FramePhase::Draw);
    RunHooks(FrameHook::Draw);
    RunHooks(FrameHook::AfterDraw);

    scene.SetPhase(FramePhase::EndOfFrame);
    scene.ResumeEndOfFrameRoutines();
    scene.SetPhase(FramePhase::Destroy);
    scene.FlushDestroys();
    scene.SetPhase(FramePhase::Idle);
}

void Engine::Run() {
    double last = clock();
    bool first = true;
    while (!quitRequested && (settings.maxFrames <= 0 || framesRun < settings.maxFrames)) {
        double step = settings.fixedStep;
        if (!settings.headless) {
            const double now = clock();
            if (!first) {
                step = std::clamp(now - last, 0.0, settings.maxFrameTime);
            }
            last = now;
            first = false;
        }
        RunFrame(step);
        // The game's quit (engine/platform/Platform.h) ends the run like a closed window.
        if (Platform::QuitRequested()) {
            quitRequested = true;
        }
    }
    Shutdown();
}

void Engine::SendApplicationEvent(ApplicationEvent event) {
    if (event == ApplicationEvent::Quit) {
        RequestQuit();
        return;
    }
    scene.SendApplicationEvent(event);
}

void Engine::Shutdown() {
    if (shutDown) {
        return;
    }
    shutDown = true;
    scene.SendApplicationEvent(ApplicationEvent::Quit);
}

} // namespace engine
