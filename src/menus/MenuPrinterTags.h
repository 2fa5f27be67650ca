// The printer's tags that open the game menus' screens: the text-entry keyboard, the music and sound
// tuners, and the inventory tags that give, take and replace items through the item pop-up.
#pragma once

#include "src/dialogue/PrinterTagBinding.h"

#include <span>

namespace game {

// The handler names of the printer's table that this folder runs, with their handlers.
std::span<const PrinterTagBinding> MenuPrinterTags();
// Binds them into the printer's table; false when a name was refused. Start-up calls it once.
bool BindMenuPrinterTags();

} // namespace game
