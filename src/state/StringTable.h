// A table of text keys and text values, looked up without copying the key.
#pragma once

#include "engine/platform/TextHash.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

// FNV-1a: store keys are short ("$chapter", "%seen"), where it beats the library's byte hash.
struct StringTableHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept {
        return static_cast<size_t>(engine::Fnv1a(text));
    }
};

// Keys compare exactly and case-sensitively.
using StringTable = std::unordered_map<std::string, std::string, StringTableHash, std::equal_to<>>;

} // namespace game
