/*
 * Converts small pieces of text, colours, positions, paths and act numbers, mostly from arguments
 * alone. Bad input is met in two ways: substring bounds raise, while unreadable colours and
 * unknown act numbers give a fixed fallback value. SaveFileActName also depends on the current
 * language, and SetUpPlatform writes to the variable store through Memory.
 */
#include "src/state/Utils.h"

#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/detail/PlatformFacts.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace game {

std::string Utils::FastSubstring(std::string_view text, int start, int length) {
    const int size = static_cast<int>(text.size());
    // A start equal to the size is allowed and gives an empty text; only a start past the end
    // raises.
    if (start < 0 || start > size) {
        throw std::out_of_range("FastSubstring: start index " + std::to_string(start) +
                                " is outside a text of " + std::to_string(size) + " bytes");
    }
    if (length <= 0) {
        return std::string(text.substr(static_cast<size_t>(start)));
    }
    // Comparing with the remaining bytes avoids adding start and length, which could overflow an
    // int. With 5 bytes and start 3, length 2 passes and length 3 raises.
    if (length > size - start) {
        throw std::out_of_range("FastSubstring: length " + std::to_string(length) + " from index " +
                                std::to_string(start) + " runs past a text of " + std::to_string(size) +
                                " bytes");
    }
    return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

std::string Utils::FastConcat(std::string_view text, char character) {
    std::string out;
    out.reserve(text.size() + 1);
    out.append(text);
    out.push_back(character);
    return out;
}

// The result has at least one piece: an empty text gives one empty view, and "a," gives "a" and
// "".
std::vector<std::string_view> Utils::SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

std::string Utils::StripQuotes(std::string_view text) {
    // The size check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text.remove_prefix(1);
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string Utils::ReplaceFirst(std::string_view text, std::string_view search,
                                std::string_view replacement) {
    // find would report an empty search at index 0 and so insert the replacement in front;
    // treating it as not found returns the text unchanged.
    const size_t at = search.empty() ? std::string_view::npos : text.find(search);
    if (at == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() - search.size() + replacement.size());
    out.append(text.substr(0, at));
    out.append(replacement);
    out.append(text.substr(at + search.size()));
    return out;
}

engine::Color Utils::ParseColor(std::span<const std::string> parts) {
    if (parts.size() < 3) {
        return {1, 0, 1, 1};
    }
    // Parts after the fourth are ignored.
    return ParseColor(parts[0], parts[1], parts[2],
                      parts.size() > 3 ? std::string_view(parts[3]) : std::string_view());
}

engine::Color Utils::ParseColor(std::string_view red, std::string_view green, std::string_view blue,
                                std::string_view alpha) {
    const auto r = InvariantNumber::ParseInteger(red);
    const auto g = InvariantNumber::ParseInteger(green);
    const auto b = InvariantNumber::ParseInteger(blue);
    // A missing alpha means opaque (255 becomes 1.0), but an alpha that is present and unreadable
    // turns the whole colour magenta.
    const std::optional<int> a =
        alpha.empty() ? std::optional<int>(255) : InvariantNumber::ParseInteger(alpha);
    if (!r || !g || !b || !a) {
        return {1, 0, 1, 1};
    }
    return {static_cast<float>(*r) / 255.0f, static_cast<float>(*g) / 255.0f, static_cast<float>(*b) / 255.0f,
            static_cast<float>(*a) / 255.0f};
}

engine::Vector3 Utils::SnapToInt(engine::Vector3 position) {
    return {std::trunc(position.x), std::trunc(position.y), std::trunc(position.z)};
}

std::string Utils::PathCombine(std::string_view first, std::string_view second) {
    const auto isSeparator = [](char c) {
        return c == '/' || c == '\\';
    };
    // A leading separator of either kind, or a colon as second character as in "C:", makes the
    // second path absolute.
    const bool secondIsAbsolute =
        (!second.empty() && isSeparator(second.front())) || (second.size() >= 2 && second[1] == ':');
    std::string out;
    if (secondIsAbsolute || first.empty()) {
        out = second;
    } else if (second.empty()) {
        out = first;
    } else {
        out = first;
        // Looking at the last character needs a non-empty first path, which the branches above
        // ensure. "saves\" and "a\b" join without an extra separator and end up as "saves/a/b".
        if (!isSeparator(first.back())) {
            out.push_back('/');
        }
        out.append(second);
    }
    for (char& c : out) {
        if (c == '\\') {
            c = '/';
        }
    }
    return out;
}

std::string Utils::ActNameFromInt(int act) {
    switch (act) {
    case 0:
        return "Prologue";
    case 7:
        return "Epilogue";
    case 8:
        return "Endless";
    default:
        break;
    }
    if (act >= 1 && act <= 6) {
        return "Chapter " + std::to_string(act);
    }
    return "MAX";
}

std::string Utils::SaveFileActName(int act) {
    // Compared as text so that a stray language value shows English names instead of raising.
    if (LanguageManager::LocalizationString() != "jp") {
        return ActNameFromInt(act);
    }
    switch (act) {
    case 0:
        return "プロローグ";
    case 7:
        return "エピローグ";
    case 8:
        return "エンドレス";
    default:
        break;
    }
    if (act >= 1 && act <= 6) {
        return "チャプター" + std::to_string(act);
    }
    return "MAX";
}

void Utils::SetUpPlatform() {
    Memory::Set("$PLATFORM", InvariantNumber::ToLower(detail::PlatformName()));
}

} // namespace game
