// Pumps SDL's event queue at frame step 0 of a window run.
#pragma once

namespace engine {

class Engine;

// Adds an Events hook that takes every pending SDL event, hands it to the engine's SDL event
// listeners, and turns the window's events into application events: focus lost/gained, minimised
// (pause) and restored (resume), the app going to the background and back, and quit. Call once,
// before other Events hooks are added, so that input is latched after the events are in.
void InstallSdlEventPump(Engine& engine);

} // namespace engine
