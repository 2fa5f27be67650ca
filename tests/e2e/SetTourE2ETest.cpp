// The story's sets played headless, one after another through their objects: from the Pump Station
// up the ladder to Brine Street, along the street by its arrow, into the Low Lantern by its door and
// back out. Each step waits for the set load, scroll or use before it, each screenshot is taken some
// frames after the set load or scroll it shows has been logged, and the working state written at the
// end holds the way the player came.
#include "tests/support/GameRun.h"
#include "tests/support/SaveDump.h"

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

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// The walk, to the script's end.
GameRun Tour(const fs::path& out, const std::string& language, const std::vector<LogShot>& shots) {
    fs::remove_all(out);
    fs::create_directories(out);
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + " --headless --size 640x360 --seed 5 --language " +
                                       language + " --data-dir data --set PumpStation --frames 3600 --input " +
                                       ShellQuoted(kData / "set-tour.input") + testsupport::ScreenshotOnArguments(shots));
}

using testsupport::ExpectInOrder;

void ExpectCleanRun(const GameRun& run) {
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
}

// What the walk leaves in the working state, whatever the language: the sets in the order they were
// entered, the first use of each door, and the street's scroll recorded before the bar was entered.
void ExpectWorkingState(const fs::path& out) {
    const nlohmann::json state = testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Core_Memory.vyn");
    ASSERT_TRUE(state.is_object()) << state.dump();
    EXPECT_EQ(state.value("currentSet", ""), "BrineStreet");
    EXPECT_EQ(state.value("$currentSet", ""), "BrineStreet");
    EXPECT_EQ(state.value("lastSet", ""), "LowLantern");
    EXPECT_EQ(state.value("$achPersist_PumpStation_Ladder_use", ""), "true");
    EXPECT_EQ(state.value("$achPersist_BrineStreet_Lantern_use", ""), "true");
    EXPECT_EQ(state.value("$achPersist_LowLantern_Door_use", ""), "true");
    EXPECT_EQ(state.value("$ach_use_count", ""), "3");
    EXPECT_EQ(state.value("currX", ""), "-256");
    // Back at the street's home position after the bar.
    EXPECT_EQ(state.value("scrollSet", ""), "false");
    EXPECT_EQ(state.value("currMusic", ""), "BrineStreet");
}

TEST(SetTourE2ETest, ThePlayerWalksFromThePumpStationToTheBarAndBackByTheSetsObjects) {
    // In the order of the walk: the second load of Brine Street is waited for after the bar's.
    const std::vector<LogShot> shots = {
        {"--- set PumpStation loaded", "settour-pumpstation.png", 104}, // the Pump Station, described
        // Brine Street at its home position, the right arrow shown
        {"--- set BrineStreet loaded", "settour-brinestreet.png", 223},
        // scrolled to the far end, the left arrow shown
        {"--- set object LanternDoor: setScrolling", "settour-brinestreet-far.png", 37},
        {"--- set LowLantern loaded", "settour-lowlantern.png", 201}, // the Low Lantern, described
        {"--- set BrineStreet loaded", "settour-back.png", 255},      // Brine Street again, from its start
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SetTour";
    const GameRun run = Tour(out, "en", shots);
    ExpectCleanRun(run);
    ExpectInOrder(run, {
                           "--- set PumpStation loaded",
                           "written to settour-pumpstation.png",
                           "--- set object Ladder: use",
                           "--- dialogue request Tunnels node LadderUse",
                           "--- set object ControlBox: setScrolling",
                           "--- set BrineStreet loaded",
                           "written to settour-brinestreet.png",
                           "--- set object Right: scroll",
                           "--- set object LanternDoor: setScrolling",
                           "written to settour-brinestreet-far.png",
                           "--- set object LanternDoor: use",
                           "--- dialogue request BrineStreet node LanternDoorUse",
                           "--- set LowLantern loaded",
                           "written to settour-lowlantern.png",
                           "--- set object Door: use",
                           "--- dialogue request Bar node DoorUse",
                           "--- set BrineStreet loaded",
                           "written to settour-back.png",
                       });
    // The far end's objects ask for the left arrow only once they are in view.
    const std::size_t scrolled = run.log.find("--- set object Right: scroll");
    EXPECT_EQ(run.log.rfind("--- set object Posters: setScrolling", scrolled), std::string::npos) << run.log;
    ExpectWorkingState(out);
    testsupport::ExpectShotsMatch(run, out, kData, shots);
}

TEST(SetTourE2ETest, TheSameWalkInJapaneseUsesTheJapaneseLayoutAndScripts) {
    const std::vector<LogShot> shots = {{"--- set LowLantern loaded", "settour-lowlantern-jp.png", 201}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SetTourJapanese";
    const GameRun run = Tour(out, "jp", shots);
    ExpectCleanRun(run);
    ExpectInOrder(run, {"--- set PumpStation loaded", "--- set BrineStreet loaded", "--- set object Right: scroll",
                        "--- set LowLantern loaded", "written to settour-lowlantern-jp.png",
                        "--- set BrineStreet loaded"});
    ExpectWorkingState(out);
    testsupport::ExpectShotsMatch(run, out, kData, shots);
}

} // namespace
