// Puts every static of the game state back to its start: the variable store, the settings, the
// language sheet, the save display table, the input block and the shutdown flag. Tests and fuzz
// targets call it around each case.
#pragma once

#include "src/state/Configuration.h"
#include "src/state/LanguageManager.h"
#include "src/state/Manager.h"
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"
#include "src/ui/InputManager.h"

namespace testsupport {

inline void ResetGameState() {
    game::Memory::ResetForTests();
    game::Configuration::ResetForTests();
    game::LanguageManager::ResetForTests();
    game::SaveDisplayInfo::ResetForTests();
    game::InputManager::SetBlocked(false);
    game::Manager::SetShuttingDown(false);
}

} // namespace testsupport
