// The printer's tags that reach the loaded GUI and the set menu: the door shutters, the set's custom
// text menu and the set menu's selection style.
#pragma once

#include "src/dialogue/PrinterTagBinding.h"

#include <span>

namespace game {

// The handler names of the printer's table that this folder runs, with their handlers.
std::span<const PrinterTagBinding> FlowPrinterTags();
// Binds them into the printer's table; false when a name was refused. Start-up calls it once.
bool BindFlowPrinterTags();

} // namespace game
