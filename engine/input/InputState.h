// One frame's input: touches, mouse buttons and position, keys and typed text. Latched at the start
// of the frame, so every component that reads it during the frame sees the same answers.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// Positions are screen pixels with the origin at the bottom left, y upwards, as cameras convert them.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;

    friend bool operator==(const Touch&, const Touch&) = default;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct InputState {
    // Touches on the screen this frame, in the order they began; an ended touch is listed in the frame
    // it ended, then gone.
    std::vector<Touch> touches;
    Vector2 mousePosition;
    std::array<bool, 3> buttonHeld{};
    std::array<bool, 3> buttonDown{};
    std::array<bool, 3> buttonUp{};
    // Keys pressed this frame, in order, and keys down now.
    std::vector<Key> keysDown;
    std::set<Key> keysHeld;
    // Text typed this frame, UTF-8.
    std::string text;
    // Gamepad buttons pressed this frame, in order, and buttons down now, over every connected pad.
    std::vector<PadButton> padButtonsDown;
    std::set<PadButton> padButtonsHeld;

    int TouchCount() const { return static_cast<int>(touches.size()); }
    bool GetMouseButton(MouseButton b) const { return buttonHeld[static_cast<int>(b)]; }
    bool GetMouseButtonDown(MouseButton b) const { return buttonDown[static_cast<int>(b)]; }
    bool GetMouseButtonUp(MouseButton b) const { return buttonUp[static_cast<int>(b)]; }
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const { return keysHeld.count(key) > 0; }
    bool GetPadButtonDown(PadButton button) const;
    bool GetPadButton(PadButton button) const { return padButtonsHeld.count(button) > 0; }
    bool AnyKeyDown() const { return !keysDown.empty(); }
    bool AnyKey() const { return !keysHeld.empty(); }
};

} // namespace engine
