// The quit page played headless as a player would: its quit line ends the program normally, after
// writing the working state exactly once, long before the frame limit.
#include "tests/e2e/WorkingState.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::ShellQuoted;

const fs::path kReferences = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TEST(QuitPanelE2ETest, TheQuitLineWritesTheWorkingStateOnceAndEndsWithStatusZero) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "QuitPanel";
    fs::remove_all(out);
    const GameRun run = testsupport::RunIn(
        out, ShellQuoted(VYN_EXECUTABLE) +
                 " --headless --size 320x180 --scene QuitPanelDemo --data-dir data" +
                 " --frames 3600 --input " + ShellQuoted(kReferences / "quit-panel.input"));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    EXPECT_EQ(Count(run.log, "--- Saved Game to"), 1) << run.log;
    EXPECT_NE(run.log.find("Core_Memory.vyn"), std::string::npos) << run.log;
    // The quit ended the run, not the frame limit.
    const std::size_t ran = run.log.find("vyn: ran ");
    ASSERT_NE(ran, std::string::npos) << run.log;
    EXPECT_LT(std::stoi(run.log.substr(ran + 9)), 3600) << run.log;
    EXPECT_TRUE(testsupport::WorkingState(out).is_object());
}

} // namespace
