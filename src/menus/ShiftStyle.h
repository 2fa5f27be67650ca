// The letter case of the grid keyboard: mixed with a shift key, or every letter forced to one case.
#pragma once

namespace game {

enum class ShiftStyle { ALL = 0, UPPER = 1, LOWER = 2 };

} // namespace game
