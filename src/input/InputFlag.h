// The flag set of one frame's input. The input manager produces only PAUSE, SKIP, MOUSE_DOWN, TAP,
// HOLD, RELEASE, the three DRAG flags, SWIPE (always with BACK) and MOVE; the direction, select,
// back, shoulder, trigger and BACK_NO_KB flags come from the menu keys (src/ui/MenuKeys.h) and from
// events that menus build to follow their links.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class InputFlag : std::uint32_t {
    NONE = 0,
    SELECT = 0x1,
    UP = 0x2,
    DOWN = 0x4,
    LEFT = 0x8,
    RIGHT = 0x10,
    PAUSE = 0x20,
    TAP = 0x40,
    HOLD = 0x80,
    RELEASE = 0x100,
    DRAG_BEGIN = 0x200,
    DRAG_UPDATE = 0x400,
    DRAG_END = 0x800,
    SWIPE = 0x1000,
    MOVE = 0x2000,
    MOUSE_DOWN = 0x4000,
    BACK = 0x8000,
    LEFT_SHOULDER = 0x10000,
    RIGHT_SHOULDER = 0x20000,
    LEFT_TRIGGER = 0x40000,
    LEFT_TRIGGER_HOLD = 0x80000,
    RIGHT_TRIGGER = 0x100000,
    RIGHT_TRIGGER_HOLD = 0x200000,
    BACK_NO_KB = 0x400000,
    SKIP = 0x800000,
    ALL = 0xFFFFFF,
};

constexpr std::uint32_t Bits(InputFlag flags) {
    return static_cast<std::uint32_t>(flags);
}
constexpr InputFlag operator|(InputFlag a, InputFlag b) {
    return static_cast<InputFlag>(Bits(a) | Bits(b));
}
constexpr InputFlag operator&(InputFlag a, InputFlag b) {
    return static_cast<InputFlag>(Bits(a) & Bits(b));
}
constexpr InputFlag operator~(InputFlag a) {
    return static_cast<InputFlag>(~Bits(a) & Bits(InputFlag::ALL));
}
constexpr InputFlag& operator|=(InputFlag& a, InputFlag b) {
    return a = a | b;
}
constexpr InputFlag& operator&=(InputFlag& a, InputFlag b) {
    return a = a & b;
}
// Whether the set holds any flag at all.
constexpr bool Any(InputFlag flags) {
    return flags != InputFlag::NONE;
}

// The flags' names joined by "|" ("TAP|MOVE"), "NONE" for the empty set; for logs and test output.
std::string InputFlagNames(InputFlag flags);

} // namespace game
