// The sentinel texts of the variable store, shared by the store, its values and the settings.
#pragma once

#include <string_view>

namespace game {

struct Sentinels {
    // The text of an undefined variable; callers pass it as the default and test for it.
    static constexpr std::string_view UNDEFINED_STRING = "[Memory Value Not Defined]";
    // What is stored for an empty text; reads give the empty text.
    static constexpr std::string_view EMPTY_VALUE_STRING = "[Empty Value]";
    // Never accepted as a key.
    static constexpr std::string_view NOT_FOUND_STRING = "[Value Not Found]";

    static constexpr bool IsSentinel(std::string_view text) {
        return text == UNDEFINED_STRING || text == EMPTY_VALUE_STRING || text == NOT_FOUND_STRING;
    }
};

} // namespace game
