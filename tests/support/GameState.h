// Puts every static of the game state back to its start: the variable store, the settings, the
// language sheet, the save display table and the shutdown flag, then whatever the layers above the
// store registered (see UpperLayerResets). Tests and fuzz targets call it around each case.
#pragma once

#include "src/state/Configuration.h"
#include "src/state/LanguageManager.h"
#include "src/state/Manager.h"
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"

#include <vector>

namespace testsupport {

// What the layers above the store reset between cases: input held (tests/support/InputReset.cpp,
// in binaries that link input) and the director's links (tests/support/DirectorLinks.cpp, in
// binaries that link the director). vyn_test_binary and vyn_fuzz_target add each file where its
// layer is linked, so a binary of a lower layer holds no reference to a higher one.
inline std::vector<void (*)()>& UpperLayerResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

inline void ResetGameState() {
    game::Memory::ResetForTests();
    game::Configuration::ResetForTests();
    game::LanguageManager::ResetForTests();
    game::SaveDisplayInfo::ResetForTests();
    game::Manager::SetShuttingDown(false);
    for (void (*reset)() : UpperLayerResets()) {
        reset();
    }
}

} // namespace testsupport
