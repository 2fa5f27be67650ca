// Base fixture for tests that touch the game state: a temporary data folder, a log capture, and the
// variable store, the settings, the language sheet, the save display table and the input block reset
// around each test. In a binary that holds the scene director, its links to the folders below it
// are installed as start-up installs them (tests/support/DirectorLinks.cpp); a binary of a lower
// layer has no director, and its tests install the fakes they need. The services themselves are
// started by the tests that need them (tests/support/GameServices.h), never made on first use.

#pragma once

#include "tests/support/GameState.h"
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

class StateFixture : public ::testing::Test {
protected:
    StateFixture() { ResetGameState(); }
    ~StateFixture() override { ResetGameState(); }

    TempDataFolder data;
    test::LogCapture log;
};

} // namespace testsupport
