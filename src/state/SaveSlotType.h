// Which kind of save a slot operation means.
#pragma once

namespace game {

enum class SaveSlotType { CONTINUE = 0, AUTO = 1, QUICK = 2, EX = 3, STANDARD = 4 };

} // namespace game
