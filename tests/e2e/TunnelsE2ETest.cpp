// The tunnel demo played headless as a player would, one screen a run: the minimap shown and folded,
// and two doors changed on the tunnel board followed by the pursuer's turn (the taxi chase and the
// board by keys: ChaseE2ETest.cpp). Each screen's outcome answers with its dialogue node; the pictures are what the
// player sees, some frames after the line the screen logs.
#include "tests/e2e/WorkingState.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::LogShot;
using testsupport::ShellQuoted;
using testsupport::WorkingState;

const fs::path kReferences = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// Runs the node until the last shot is written (or `frames` ran).
GameRun RunTunnels(const fs::path& out, const std::string& node, const std::string& input, int frames,
                   const std::vector<LogShot>& shots) {
    fs::remove_all(out);
    return testsupport::RunIn(
        out, ShellQuoted(VYN_EXECUTABLE) +
                 " --headless --size 640x360 --seed 5 --data-dir data --dialog DemoTunnels:" + node +
                 " --frames " + std::to_string(frames) + " --quit-on 'written to " + shots.back().file + "'" +
                 " --input " + ShellQuoted(kReferences / input) + testsupport::ScreenshotOnArguments(shots));
}

void ExpectCleanRun(const GameRun& run) {
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("is not available yet"), std::string::npos) << run.log;
}

TEST(TunnelsE2ETest, TheMinimapShowsTheBuiltMazeAndATapFoldsIt) {
    const std::vector<LogShot> shots = {{"--- minimap tunnel shown", "tunnels-minimap.png", 8},
                                        {"--- minimap folded", "tunnels-minimap-folded.png", 58}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TunnelsMap";
    const GameRun run = RunTunnels(out, "Map", "tunnels-map.input", 900, shots);
    ExpectCleanRun(run);
    const nlohmann::json state = WorkingState(out);
    ASSERT_TRUE(state.is_object()) << state.dump();
    EXPECT_EQ(state.value("$tunnel_0_0_START", ""), "true");
    EXPECT_EQ(state.value("$tunnelOrientation", ""), "east");
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);
}

TEST(TunnelsE2ETest, TwoDoorsEndThePlayersTurnAndThePursuersTurnAnswersOnce) {
    const std::vector<LogShot> shots = {
        // the first door closed on the board
        {"--- maintenancePuzzle: door NS_0_1_State closed", "tunnels-board.png", 8},
        // the second one closed: the pursuer's turn under way
        {"--- maintenancePuzzle: the pursuer moves 2 steps", "tunnels-pursuer.png", 100},
        // its outcome told: the choices after it
        {"--- text menu DialogMenu takes input: Go back.", "tunnels-pursuer-passed.png", 185}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TunnelsDoors";
    const GameRun run = RunTunnels(out, "Doors", "tunnels-doors.input", 1800, shots);
    ExpectCleanRun(run);
    const auto count = [&](const std::string& text) {
        int n = 0;
        for (auto at = run.log.find(text); at != std::string::npos; at = run.log.find(text, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("--- dialogue request DemoTunnels node Moved"), 1) << run.log;
    EXPECT_EQ(count("--- dialogue request DemoTunnels node DekkerMove"), 1) << run.log;
    const nlohmann::json state = WorkingState(out);
    ASSERT_TRUE(state.is_object()) << state.dump();
    EXPECT_EQ(state.value("currNode", ""), "DekkerMove");
    EXPECT_EQ(state.value("$chaseStarted", ""), "true");
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);
}

} // namespace
