// A table of text keys and text values, looked up without copying the key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

// FNV-1a: store keys are short ("$chapter", "%seen"), where it beats the library's byte hash.
struct StringTableHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : text) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        return static_cast<size_t>(hash);
    }
};

// Keys compare exactly and case-sensitively.
using StringTable = std::unordered_map<std::string, std::string, StringTableHash, std::equal_to<>>;

} // namespace game
