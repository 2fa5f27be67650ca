/*
 * Keeps the switches in one process-wide state and forwards changes to whichever backend callbacks
 * are set. Setters record first and call out second, so the getters work with no backend at all.
 */
#include "engine/platform/Platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {
namespace {

struct PlatformState {
    Platform::Backend backend;
    bool fullScreen = false;
    bool cursorVisible = true;
    bool quitRequested = false;
    bool runInBackground = true;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

} // namespace

std::string_view Platform::Name() {
#if defined(_WIN32)
    // Android is tested before Linux because its compilers define __linux__ too.
    return "windows";
#elif defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "ios";
#else
    return "osx";
#endif
#elif defined(__linux__)
    return "linux";
#else
    return "unknown";
#endif
}

bool Platform::IsWindows() {
    return Name() == "windows";
}

// Switches set earlier are not replayed to the new backend; it hears only of later changes.
void Platform::SetBackend(Backend backend) {
    State().backend = std::move(backend);
}

bool Platform::IsFullScreen() {
    return State().fullScreen;
}

void Platform::SetFullScreen(bool fullScreen) {
    // Recorded before the call, so a backend that reads IsFullScreen during it sees the new value.
    State().fullScreen = fullScreen;
    if (State().backend.setFullScreen) {
        State().backend.setFullScreen(fullScreen);
    }
}

void Platform::NoteFullScreen(bool fullScreen) {
    State().fullScreen = fullScreen;
}

bool Platform::IsCursorVisible() {
    return State().cursorVisible;
}

void Platform::SetCursorVisible(bool visible) {
    State().cursorVisible = visible;
    if (State().backend.setCursorVisible) {
        State().backend.setCursorVisible(visible);
    }
}

bool Platform::RunsInBackground() {
    return State().runInBackground;
}

void Platform::SetRunInBackground(bool run) {
    State().runInBackground = run;
}

void Platform::Quit() {
    // Stays set until Reset; nothing else here clears it.
    State().quitRequested = true;
    if (State().backend.quit) {
        State().backend.quit();
    }
}

bool Platform::QuitRequested() {
    return State().quitRequested;
}

void Platform::Reset() {
    // The callbacks are dropped without being called, so the window itself does not change.
    State() = PlatformState{};
}

} // namespace engine
