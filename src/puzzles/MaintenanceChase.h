// The turn-based tunnel chase. For now only its door states, which the variable store converts.
#pragma once

#include <optional>
#include <string_view>

namespace game {

class MaintenanceChase {
public:
    class Node {
    public:
        // A door of the tunnel board; stored in variables as its number.
        enum class State {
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
        static constexpr std::optional<State> StateFromName(std::string_view name) {
            constexpr std::string_view names[] = {"blank", "blank_n", "blank_s", "blank_w",  "blank_e",
                                                  "open",  "closed",  "locked",  "destroyed"};
            for (int i = 0; i < 9; ++i) {
                if (names[i] == name) {
                    return static_cast<State>(i);
                }
            }
            return std::nullopt;
        }
    };
};

} // namespace game
