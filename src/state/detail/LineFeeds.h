// Counting line feeds for the line numbers of story script errors.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace game::detail {

// The number of line feeds in the text. Parsing counts every byte of a script once to keep line
// numbers, so this jumps from line feed to line feed with memchr (which scans many bytes a step)
// instead of testing the bytes one by one.
inline std::size_t CountLineFeeds(std::string_view text) {
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (found == nullptr) {
            break;
        }
        ++count;
        at = static_cast<const char*>(found) + 1;
    }
    return count;
}

} // namespace game::detail
