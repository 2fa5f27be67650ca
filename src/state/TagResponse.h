// What the tag matcher answers for a tag, and the names of its three matcher kinds.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class TagResponse : std::int32_t { VALID = 0, VALID_END = 1, INVALID = 2 };

// The matcher names a tag row may carry in `IsValid`.
struct TagValidation {
    // The tag text is exactly "<id>" (or "</id>" to close).
    static constexpr std::string_view STANDARD = "CheckTagString";
    // The tag text begins with "<id" and holds a ">" (or is exactly "</id>" to close): the usual form.
    static constexpr std::string_view PARAMETERIZED = "CheckTagStringWithParameters";
    // The tag text begins with "<id" and holds a ">"; it never closes.
    static constexpr std::string_view TOKEN = "CheckTagToken";
};

} // namespace game
