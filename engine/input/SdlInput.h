// Feeds SDL's mouse, finger, keyboard, text and game-controller events into the frame's input.
#pragma once

#include "engine/core/ApplicationEvent.h"
#include "engine/input/InputCollector.h"

#include <optional>

union SDL_Event;

namespace engine {

// Sizes used to turn event coordinates into screen pixels: mouse events come in window units, the
// drawing in output pixels (they differ on high-density screens).
struct InputScreen {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

// Applies one event; answers the application event it stands for, if any. Losing focus also lets go
// of everything held, since the releases will go to another window.
std::optional<ApplicationEvent> ApplySdlEvent(InputCollector& input, const SDL_Event& event,
                                              const InputScreen& screen);

} // namespace engine
