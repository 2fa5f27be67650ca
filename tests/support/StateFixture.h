// Base fixture for tests that touch the game state: a temporary data folder, a log capture, and the
// variable store, the settings, the language sheet, the save display table and the input block reset
// around each test. The scene director's links to the folders below it are installed as start-up
// installs them; the services themselves are started by the tests that need them
// (tests/support/GameServices.h), never made on first use.

#pragma once

#include "src/flow/LowerLayerLinks.h"
#include "src/input/InputManager.h"
#include "src/state/Configuration.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

namespace testsupport {

inline int ErrorLines(const test::LogCapture& log) {
    int count = 0;
    for (const auto& line : log.lines) {
        count += line.first == engine::LogLevel::Error ? 1 : 0;
    }
    return count;
}

inline void ResetGameState() {
    game::Memory::ResetForTests();
    game::Configuration::ResetForTests();
    game::LanguageManager::ResetForTests();
    game::SaveDisplayInfo::ResetForTests();
    game::InputManager::SetBlocked(false);
    game::Manager::SetShuttingDown(false);
    game::InstallLowerLayerLinks();
}

class StateFixture : public ::testing::Test {
protected:
    StateFixture() { ResetGameState(); }
    ~StateFixture() override { ResetGameState(); }

    TempDataFolder data;
    test::LogCapture log;
};

} // namespace testsupport
