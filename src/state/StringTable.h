// A table of text keys and text values, looked up without copying the key.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

struct StringTableHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Keys compare exactly and case-sensitively.
using StringTable = std::unordered_map<std::string, std::string, StringTableHash, std::equal_to<>>;

} // namespace game
