// The states of a door of the tunnel board. The store keeps each door as its state's number, and a
// script may name a state in its place ("open"), so the store knows them without the board.
#pragma once

#include <optional>
#include <string_view>

namespace game {

enum class DoorState {
    blank = 0,
    blank_n = 1,
    blank_s = 2,
    blank_w = 3,
    blank_e = 4,
    open = 5,
    closed = 6,
    locked = 7,
    destroyed = 8
};

// The state named by its lower-case name ("open"), or empty.
constexpr std::optional<DoorState> DoorStateFromName(std::string_view name) {
    constexpr std::string_view names[] = {"blank", "blank_n", "blank_s", "blank_w",  "blank_e",
                                          "open",  "closed",  "locked",  "destroyed"};
    for (int i = 0; i < 9; ++i) {
        if (names[i] == name) {
            return static_cast<DoorState>(i);
        }
    }
    return std::nullopt;
}

} // namespace game
