// The frame loop. One frame, in order:
//   0. Events: the Events hooks pump platform events and latch the input state of the frame; then
//      background resource loads complete and the Audio hooks advance sound by the frame's time.
//   1. Start of components created since the last frame.
//   2. Update of every enabled component of every active object.
//   3. Routines whose next frame, time or condition has come.
//   4. LateUpdate (the game's input dispatch runs here, after all other per-frame work).
//   5. Draw hooks, then AfterDraw hooks (screenshots see exactly the drawn frame).
//   6. Routines waiting for the end of the frame.
//   7. Deferred destroys.
// Headless runs use a fixed step of 1/60 s; a window uses measured frame time (vsync paces it).
#pragma once

#include "engine/core/ApplicationEvent.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

// Where other modules plug into the frame.
enum class FrameHook {
    Events,    // step 0: pump platform events, latch input (input module; headless input script)
    Audio,     // step 0, after Events: advance sound with the frame's scaled time
    Draw,      // step 5: draw the frame (render module)
    AfterDraw, // step 5, after Draw: look at the drawn frame (screenshots)
};

struct EngineSettings {
    bool headless = true;
    // Real seconds per frame in a headless run.
    double fixedStep = 1.0 / 60.0;
    // Ends the run after this many frames; 0 runs until a quit is asked for.
    std::int64_t maxFrames = 0;
    // In a window, a longer frame (a stall, a dragged window) counts as this long.
    double maxFrameTime = 1.0 / 3.0;
};

class Engine {
public:
    using Hook = std::function<void(Engine&)>;

    Engine(Scene& scene, EngineSettings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& GetScene() { return scene; }
    const EngineSettings& Settings() const { return settings; }
    bool Headless() const { return settings.headless; }

    // Hooks of one kind run in the order they were added.
    void AddHook(FrameHook kind, Hook hook);

    // The window and its renderer (null in a headless run until the render module makes an
    // offscreen one). The engine does not own them.
    void SetWindow(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }
    void SetRenderer(SDL_Renderer* value) { renderer = value; }

    // In a window run the SDL event pump (engine/input/SdlEventPump.h) hands every event it takes
    // to these listeners at step 0, in the order added (the input module adds one). The pump itself
    // turns focus, minimise/restore, background/foreground and quit events into application events.
    using SdlEventListener = std::function<void(const SDL_Event&)>;
    void AddSdlEventListener(SdlEventListener listener) { sdlEventListeners.push_back(std::move(listener)); }
    const std::vector<SdlEventListener>& SdlEventListeners() const { return sdlEventListeners; }

    // One frame, with realSeconds of real time since the last one (the time scale applies).
    void RunFrame(double realSeconds);
    // Runs frames until a quit is asked for or maxFrames ran, then Shutdown.
    void Run();
    // Frames run so far.
    std::int64_t FramesRun() const { return framesRun; }
    // Ends the run once frame `frame` has run, unless the frame limit or a quit ends it sooner.
    void EndAfterFrame(std::int64_t frame) {
        if (settings.maxFrames <= 0 || frame < settings.maxFrames) {
            settings.maxFrames = frame;
        }
    }

    // Ends the run after the current frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Focus, pause and resume reach every component at once; Quit asks the run to end, and
    // components hear OnApplicationQuit in Shutdown.
    void SendApplicationEvent(ApplicationEvent event);
    // Ends the run as for a player: OnApplicationQuit to every component, once.
    void Shutdown();

    // Seconds from a steady clock; tests replace it to drive window-mode timing.
    void SetClock(std::function<double()> clock) { this->clock = std::move(clock); }

private:
    void RunHooks(FrameHook kind);

    Scene& scene;
    EngineSettings settings;
    std::vector<std::pair<FrameHook, Hook>> hooks;
    std::vector<SdlEventListener> sdlEventListeners;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::function<double()> clock;
    std::int64_t framesRun = 0;
    bool quitRequested = false;
    bool shutDown = false;
};

} // namespace engine
