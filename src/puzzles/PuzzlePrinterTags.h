// The printer's tags that open the tunnel puzzles: the tunnel chase and the maze with its minimap.
#pragma once

#include "src/dialogue/PrinterTagBinding.h"

#include <span>

namespace game {

// The handler names of the printer's table that this folder runs, with their handlers.
std::span<const PrinterTagBinding> PuzzlePrinterTags();
// Binds them into the printer's table; false when a name was refused. Start-up calls it once.
bool BindPuzzlePrinterTags();

} // namespace game
