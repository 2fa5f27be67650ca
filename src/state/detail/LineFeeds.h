// Counting line feeds for the line numbers of story script errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace game::detail {

// The number of line feeds in the text. Parsing counts every byte of a script once to keep line
// numbers, mostly over spans of a line or two between macros, so the count takes eight bytes a step
// and calls nothing: a library search called once per line feed cost more than the counting.
inline std::size_t CountLineFeeds(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7fu;
    std::size_t count = 0;
    std::size_t at = 0;
    while (text.size() - at >= 8) {
        // Up to 255 words summed a byte per lane, then the lanes added up.
        std::uint64_t lanes = 0;
        for (int words = 0; words < 255 && text.size() - at >= 8; ++words, at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            const std::uint64_t x = word ^ ('\n' * ones); // a zero byte where a line feed was
            // The top bit of each lane is set exactly where its byte is not zero.
            const std::uint64_t nonZero = ((x & low7) + low7) | x;
            lanes += (~nonZero >> 7) & ones;
        }
        count += static_cast<std::size_t>((lanes * ones) >> 56);
    }
    for (; at < text.size(); ++at) {
        count += text[at] == '\n';
    }
    return count;
}

} // namespace game::detail
