// Application events that the platform (or a headless input script) reports to the game.
#pragma once

namespace engine {

enum class ApplicationEvent {
    FocusLost,   // OnApplicationFocus(false)
    FocusGained, // OnApplicationFocus(true)
    Pause,       // OnApplicationPause(true)
    Resume,      // OnApplicationPause(false)
    Quit,        // OnApplicationQuit, once, when the run ends
};

} // namespace engine
