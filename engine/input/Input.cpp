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
    engine.AddHook(FrameHook::Events, [this](Engine& e) { BeginFrame(e); });
}

void Input::BeginFrame(Engine& engine) {
    if (player_) {
        // Script times count from the start of the first frame, on the run's own clock.
        const Time& time = engine.GetScene().GetTime();
        const double frameStart = time.RealNow() - time.UnscaledDelta();
        for (ApplicationEvent event : player_->Advance(collector_, frameStart, Screen::Height())) {
            engine.SendApplicationEvent(event);
        }
        return;
    }
    collector_.BeginFrame();
    InputScreen screen;
    screen.pixelWidth = Screen::Width();
    screen.pixelHeight = Screen::Height();
    screen.windowWidth = screen.pixelWidth;
    screen.windowHeight = screen.pixelHeight;
    if (SDL_Window* window = engine.Window()) {
        SDL_GetWindowSize(window, &screen.windowWidth, &screen.windowHeight);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto app = ApplySdlEvent(collector_, event, screen)) {
            engine.SendApplicationEvent(*app);
        }
    }
}

} // namespace engine
