// One frame's input as the handlers see it: the flags of what happened and where the pointer is.
#pragma once

#include "src/input/InputFlag.h"

#include "engine/core/Vector2.h"

namespace game {

class InputEvent {
public:
    InputEvent() = default;
    explicit InputEvent(InputFlag flags) : Flags(flags) {}
    InputEvent(const InputEvent&) = default;
    InputEvent& operator=(const InputEvent&) = default;
    virtual ~InputEvent() = default;

    // The flags of this event (any combination).
    InputFlag Flags = InputFlag::NONE;
    // The pointer's world position (the virtual pointer offset included).
    engine::Vector2 MousePosition;

    void SetFlags(InputFlag newFlags) { Flags = newFlags; }
    // True when every bit of flagType is set, so HasFlag(NONE) always holds; test a single flag, or
    // use Any(event.Flags & mask) for "one of these".
    bool HasFlag(InputFlag flagType) const { return (Flags & flagType) == flagType; }
};

} // namespace game
