// The story scripts' door to the variable store.
#pragma once

#include <string>
#include <string_view>

namespace game {

class VariableMemory {
public:
    // The stored text, or "" for an undefined or empty variable; never the undefined marker.
    static std::string GetVariable(std::string_view name);
    // An ordinary write: not forced, not permanent.
    static void SetVariable(std::string_view name, std::string_view value);
};

} // namespace game
