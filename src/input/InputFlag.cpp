/*
 * Spells out a flag set as text by walking a table of single flags.
 */
#include "src/input/InputFlag.h"

#include <array>
#include <utility>

namespace game {

std::string InputFlagNames(InputFlag flags) {
    // The table's order sets the order of the names, whichever way the flags were combined. A new
    // flag needs a row here and a larger array size, or it will be missing from the text.
    static constexpr std::array<std::pair<InputFlag, const char*>, 24> names{{
        {InputFlag::SELECT, "SELECT"},
        {InputFlag::UP, "UP"},
        {InputFlag::DOWN, "DOWN"},
        {InputFlag::LEFT, "LEFT"},
        {InputFlag::RIGHT, "RIGHT"},
        {InputFlag::PAUSE, "PAUSE"},
        {InputFlag::TAP, "TAP"},
        {InputFlag::HOLD, "HOLD"},
        {InputFlag::RELEASE, "RELEASE"},
        {InputFlag::DRAG_BEGIN, "DRAG_BEGIN"},
        {InputFlag::DRAG_UPDATE, "DRAG_UPDATE"},
        {InputFlag::DRAG_END, "DRAG_END"},
        {InputFlag::SWIPE, "SWIPE"},
        {InputFlag::MOVE, "MOVE"},
        {InputFlag::MOUSE_DOWN, "MOUSE_DOWN"},
        {InputFlag::BACK, "BACK"},
        {InputFlag::LEFT_SHOULDER, "LEFT_SHOULDER"},
        {InputFlag::RIGHT_SHOULDER, "RIGHT_SHOULDER"},
        {InputFlag::LEFT_TRIGGER, "LEFT_TRIGGER"},
        {InputFlag::LEFT_TRIGGER_HOLD, "LEFT_TRIGGER_HOLD"},
        {InputFlag::RIGHT_TRIGGER, "RIGHT_TRIGGER"},
        {InputFlag::RIGHT_TRIGGER_HOLD, "RIGHT_TRIGGER_HOLD"},
        {InputFlag::BACK_NO_KB, "BACK_NO_KB"},
        {InputFlag::SKIP, "SKIP"},
    }};
    std::string text;
    for (const auto& [flag, name] : names) {
        // NONE and ALL have no rows; ALL comes out as the full list of names.
        if (Any(flags & flag)) {
            text += text.empty() ? "" : "|";
            text += name;
        }
    }
    // Bits that match no row add nothing, so a set made only of those also reads as NONE.
    return text.empty() ? "NONE" : text;
}

} // namespace game
