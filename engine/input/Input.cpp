#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Screen.h"

#include <SDL.h>

namespace engine {
namespace {

Input*& CurrentInput() {
    static Input* current = nullptr;
    return current;
}

} // namespace

Input::Input(std::optional<InputScript> script) : previous_(CurrentInput()) {
    if (script) {
        player_ = std::make_unique<InputScriptPlayer>(std::move(*script));
    }
    CurrentInput() = this;
}

Input::~Input() {
    if (CurrentInput() == this) {
        CurrentInput() = previous_;
    }
}

Input* Input::Current() {
    return CurrentInput();
}

const InputState& Input::State() {
    static const InputState none;
    Input* input = Current();
    return input ? input->FrameState() : none;
}

void Input::Attach(Engine& engine) {
    if (!player_) {
        if (engine.Window() != nullptr) {
            gamepads_ = std::make_unique<SdlGamepads>();
        }
        engine.AddSdlEventListener(
            [this, &engine](const SDL_Event& event) { HandleSdlEvent(event, engine.Window()); });
    }
    engine.AddHook(FrameHook::Events, [this](Engine& e) { BeginFrame(e); });
}

void Input::HandleSdlEvent(const SDL_Event& event, SDL_Window* window) {
    InputScreen screen;
    screen.pixelWidth = Screen::Width();
    screen.pixelHeight = Screen::Height();
    screen.windowWidth = screen.pixelWidth;
    screen.windowHeight = screen.pixelHeight;
    if (window) {
        SDL_GetWindowSize(window, &screen.windowWidth, &screen.windowHeight);
    }
    if (gamepads_) {
        gamepads_->HandleSdlEvent(event, collector_);
    }
    // The pump sends the application events itself; here only what they do to the input counts.
    (void)ApplySdlEvent(collector_, event, screen);
}

void Input::BeginFrame(Engine& engine) {
    if (player_) {
        // Script times count from the start of the first frame, on the run's own clock.
        const Time& time = engine.GetScene().GetTime();
        const double frameStart = time.RealNow() - time.UnscaledDelta();
        const std::vector<ApplicationEvent> events =
            player_->Advance(collector_, frameStart, Screen::Height());
        frame_ = collector_.State();
        for (ApplicationEvent event : events) {
            engine.SendApplicationEvent(event);
        }
        return;
    }
    // Events since the last latch are in; they make this frame's input, and the one-frame facts
    // (presses, releases, typed text) end with it.
    frame_ = collector_.State();
    collector_.BeginFrame();
}

} // namespace engine
