/*
 * Maps gamepad button names to PadButton values and back by walking small constant tables. Reading
 * a name tries the full names first, then the single letters; writing one uses the full names
 * only, so a button read as "a" is written as "South".
 */
#include "engine/input/PadButton.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// A button added to the enum needs a row here and a larger count; without a row it cannot be read
// by its full name and PadButtonName answers "?".
constexpr std::array<std::pair<std::string_view, PadButton>, 17> kNames{{
    {"South", PadButton::South},
    {"East", PadButton::East},
    {"West", PadButton::West},
    {"North", PadButton::North},
    {"Back", PadButton::Back},
    {"Guide", PadButton::Guide},
    {"Start", PadButton::Start},
    {"LeftStick", PadButton::LeftStick},
    {"RightStick", PadButton::RightStick},
    {"LeftShoulder", PadButton::LeftShoulder},
    {"RightShoulder", PadButton::RightShoulder},
    {"DpadUp", PadButton::DpadUp},
    {"DpadDown", PadButton::DpadDown},
    {"DpadLeft", PadButton::DpadLeft},
    {"DpadRight", PadButton::DpadRight},
    {"LeftTrigger", PadButton::LeftTrigger},
    {"RightTrigger", PadButton::RightTrigger},
}};

// The letters of the common layout, where A confirms and B goes back.
constexpr std::array<std::pair<std::string_view, PadButton>, 4> kLetters{{
    {"A", PadButton::South},
    {"B", PadButton::East},
    {"X", PadButton::West},
    {"Y", PadButton::North},
}};

// The sizes are compared first, so std::equal never reads past the end of b. The casts matter
// because std::tolower is undefined for a negative char, which a UTF-8 byte can be.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    // Generic because the two tables differ in length and so in type.
    auto find = [&](const auto& table) -> std::optional<PadButton> {
        for (const auto& [text, button] : table) {
            if (SameLetters(text, name)) {
                return button;
            }
        }
        return std::nullopt;
    };
    if (auto button = find(kNames)) {
        return button;
    }
    return find(kLetters);
}

std::string PadButtonName(PadButton button) {
    for (const auto& [text, b] : kNames) {
        if (b == button) {
            return std::string(text);
        }
    }
    return "?";
}

} // namespace engine
