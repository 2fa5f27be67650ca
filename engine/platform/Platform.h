// What the game asks of the device: its name, full screen, the cursor, and quitting.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The switches record their state here; the window backend plugs in the calls that make them take
// effect. Without a backend (tests, headless runs) they only record, so tests read the state back.
// Game thread only.
class Platform {
public:
    // The running platform's name in lower case: "linux", "windows", "osx", "android", "ios".
    static std::string_view Name();
    // True on Windows; the game lays some things out differently there.
    static bool IsWindows();

    // What a window backend does when a switch changes; any slot may stay empty.
    struct Backend {
        std::function<void(bool fullScreen)> setFullScreen;
        std::function<void(bool visible)> setCursorVisible;
        std::function<void()> quit;
    };
    static void SetBackend(Backend backend);

    static bool IsFullScreen();
    static void SetFullScreen(bool fullScreen);
    // For the backend: records a change the player made through the window (no call back out).
    static void NoteFullScreen(bool fullScreen);

    static bool IsCursorVisible();
    static void SetCursorVisible(bool visible);

    // Whether the application keeps playing while it is in the background (minimised, or sent behind
    // another app). Off, a window run sleeps between the system's events while it is in the
    // background instead of drawing frames nobody sees. On at the start.
    static bool RunsInBackground();
    static void SetRunInBackground(bool run);

    // Asks the application to quit at the end of the frame; the frame loop reads QuitRequested.
    static void Quit();
    static bool QuitRequested();

    // Forgets the backend and returns every switch to its start state (windowed, cursor shown,
    // running in the background, no quit asked). Test fixtures call it.
    static void Reset();
};

} // namespace engine
