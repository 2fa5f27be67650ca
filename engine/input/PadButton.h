// Gamepad buttons, as a standard controller lays them out (the face buttons by their position:
// South is the one that confirms on most pads). The two analogue triggers count as buttons, pressed
// past half their travel.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
};

// The button of a name as input scripts write it ("South", "LeftShoulder", "DpadUp", ...),
// case-insensitive; "A", "B", "X" and "Y" name the face buttons by their usual letters. None for
// any other name.
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string PadButtonName(PadButton button);

} // namespace engine
