/*
 * Folds single input happenings into one InputState. Held buttons, keys and touches carry over
 * from frame to frame, while presses, releases and typed text pile up until BeginFrame clears
 * them. State() therefore has to be read before the BeginFrame that ends the frame.
 */
#include "engine/input/InputCollector.h"

#include <algorithm>

namespace engine {

bool InputState::GetKeyDown(Key key) const {
    return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
}

bool InputState::GetPadButtonDown(PadButton button) const {
    return std::find(padButtonsDown.begin(), padButtonsDown.end(), button) != padButtonsDown.end();
}

void InputCollector::BeginFrame() {
    state_.buttonDown = {};
    state_.buttonUp = {};
    state_.keysDown.clear();
    state_.padButtonsDown.clear();
    state_.text.clear();
    // Ended touches go first; otherwise the loop below would turn them back into Stationary ones.
    std::erase_if(state_.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& touch : state_.touches) {
        touch.phase = TouchPhase::Stationary;
    }
}

void InputCollector::MoveMouse(Vector2 position) {
    state_.mousePosition = position;
}

void InputCollector::PressButton(MouseButton button, Vector2 position) {
    state_.mousePosition = position;
    const int b = static_cast<int>(button);
    // A press counts only on the change from up to down. A press and release within one frame
    // leave both buttonDown and buttonUp set, with buttonHeld false.
    if (!state_.buttonHeld[b]) {
        state_.buttonDown[b] = true;
    }
    state_.buttonHeld[b] = true;
}

void InputCollector::ReleaseButton(MouseButton button, Vector2 position) {
    state_.mousePosition = position;
    const int b = static_cast<int>(button);
    if (state_.buttonHeld[b]) {
        state_.buttonUp[b] = true;
    }
    state_.buttonHeld[b] = false;
}

void InputCollector::PressKey(Key key) {
    // Auto-repeat of a held key is not a new press.
    if (state_.keysHeld.insert(key).second) {
        state_.keysDown.push_back(key);
    }
}

void InputCollector::ReleaseKey(Key key) {
    // keysDown keeps its entry, so a key tapped within one frame still reads as pressed in it.
    state_.keysHeld.erase(key);
}

void InputCollector::PressPadButton(PadButton button) {
    if (state_.padButtonsHeld.insert(button).second) {
        state_.padButtonsDown.push_back(button);
    }
}

void InputCollector::ReleasePadButton(PadButton button) {
    state_.padButtonsHeld.erase(button);
}

void InputCollector::ReleasePadButtons() {
    state_.padButtonsHeld.clear();
}

void InputCollector::TypeText(std::string_view utf8) {
    state_.text.append(utf8);
}

Touch* InputCollector::FindTouch(int fingerId) {
    for (Touch& touch : state_.touches) {
        // Ended touches are passed over, so a finger id used again in the same frame gets a fresh
        // entry beside the ended one.
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended) {
            return &touch;
        }
    }
    return nullptr;
}

void InputCollector::TouchDown(int fingerId, Vector2 position) {
    // A second down for a finger that is already down only moves it and keeps its phase.
    if (Touch* touch = FindTouch(fingerId)) {
        touch->position = position;
        return;
    }
    state_.touches.push_back({fingerId, TouchPhase::Began, position});
}

void InputCollector::TouchMove(int fingerId, Vector2 position) {
    Touch* touch = FindTouch(fingerId);
    if (!touch || touch->position == position) {
        return;
    }
    touch->position = position;
    // A touch that began this frame stays Began: the begin is the news of the frame.
    if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
}

void InputCollector::TouchUp(int fingerId, Vector2 position) {
    if (Touch* touch = FindTouch(fingerId)) {
        touch->position = position;
        touch->phase = TouchPhase::Ended;
    }
}

void InputCollector::ReleaseAll() {
    for (int b = 0; b < 3; ++b) {
        // Going through ReleaseButton gives the held buttons their buttonUp; the others report
        // nothing.
        ReleaseButton(static_cast<MouseButton>(b), state_.mousePosition);
    }
    state_.keysHeld.clear();
    state_.padButtonsHeld.clear();
    for (Touch& touch : state_.touches) {
        // The touches stay in the list as Ended until the next BeginFrame removes them.
        touch.phase = TouchPhase::Ended;
    }
}

} // namespace engine
