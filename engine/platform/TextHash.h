// A fixed hash of text: FNV-1a over its bytes, the same on every platform and compiler (std::hash is
// not), and quick on the short keys the game hashes (store keys, stream names).
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

} // namespace engine
