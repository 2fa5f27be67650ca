// Puts every static of the game state back to its start: the variable store, the settings, the
// language sheet, the save display table, the input block and the shutdown flag, and installs the
// director's links to the folders below it as start-up does. Tests and fuzz targets call it around
// each case.
#pragma once

#include "src/flow/LowerLayerLinks.h"
#include "src/input/InputManager.h"
#include "src/state/Configuration.h"
#include "src/state/LanguageManager.h"
#include "src/state/Manager.h"
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"

namespace testsupport {

inline void ResetGameState() {
    game::Memory::ResetForTests();
    game::Configuration::ResetForTests();
    game::LanguageManager::ResetForTests();
    game::SaveDisplayInfo::ResetForTests();
    game::InputManager::SetBlocked(false);
    game::Manager::SetShuttingDown(false);
    game::InstallLowerLayerLinks();
}

} // namespace testsupport
