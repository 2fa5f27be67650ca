// The printer's tags that open the mini-games: the taxi chase, the glyph puzzle, the shooting grid
// and its targets, and the drinks bar.
#pragma once

#include "src/dialogue/PrinterTagBinding.h"

#include <span>

namespace game {

// The handler names of the printer's table that this folder runs, with their handlers.
std::span<const PrinterTagBinding> MiniGamePrinterTags();
// Binds them into the printer's table; false when a name was refused. Start-up calls it once.
bool BindMiniGamePrinterTags();

} // namespace game
