// Builds each frame's InputState from low-level happenings (SDL events or an input script).
#pragma once

#include "engine/input/InputState.h"

#include <string_view>

namespace engine {

// BeginFrame ends the last frame's one-frame facts (presses, releases, typed text, touch phases); the
// calls that follow describe what happened since, and State() is then the new frame's input.
class InputCollector {
public:
    void BeginFrame();

    void MoveMouse(Vector2 position);
    void PressButton(MouseButton button, Vector2 position);
    void ReleaseButton(MouseButton button, Vector2 position);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TypeText(std::string_view utf8);
    // A gamepad button; a press of a button already down (a second pad's) is no new press.
    void PressPadButton(PadButton button);
    void ReleasePadButton(PadButton button);
    // Lets go of every gamepad button, as when a pad is pulled out.
    void ReleasePadButtons();
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    // Lets go of every button, key and touch, as when the window loses focus.
    void ReleaseAll();

    const InputState& State() const { return state_; }

private:
    Touch* FindTouch(int fingerId);

    InputState state_;
};

} // namespace engine
