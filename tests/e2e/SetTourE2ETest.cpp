// The story's sets played headless, one after another through their objects: from the Pump Station
// up the ladder to Brine Street, along the street by its arrow, into the Low Lantern by its door and
// back out. Each screenshot is taken after the set load or scroll it shows has been logged, and the
// working state written at the end holds the way the player came.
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
using testsupport::ShellQuoted;
using testsupport::Shot;

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// The built content with a stage of its own as the scene --set opens (DialogDemo): the camera with its
// scene root and overlay, and the scene director, without the demo scene's street.
fs::path TourContent(const fs::path& out) {
    const char* builtContent = std::getenv("VYN_TEST_CONTENT");
    if (builtContent == nullptr) {
        ADD_FAILURE() << "VYN_TEST_CONTENT is not set";
        return {};
    }
    const fs::path content = out / "content";
    fs::create_directories(out);
    fs::copy(builtContent, content, fs::copy_options::recursive);
    fs::copy_file(kData / "set-tour-scene.json", content / "Scenes" / "DialogDemo.json",
                  fs::copy_options::overwrite_existing);
    return content;
}

GameRun Tour(const fs::path& out, const std::string& language, const std::vector<Shot>& shots) {
    fs::remove_all(out);
    const fs::path content = TourContent(out);
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + " --headless --size 640x360 --seed 5 --language " +
                                       language + " --content " + ShellQuoted(content) +
                                       " --data-dir data --set PumpStation --frames 1740 --input " +
                                       ShellQuoted(kData / "set-tour.input") + testsupport::ScreenshotArguments(shots));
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
    const std::vector<Shot> shots = {
        {180, "settour-pumpstation.png"},    // the Pump Station, described
        {690, "settour-brinestreet.png"},    // Brine Street at its home position, the right arrow shown
        {820, "settour-brinestreet-far.png"}, // scrolled to the far end, the left arrow shown
        {1180, "settour-lowlantern.png"},    // the Low Lantern, described
        {1680, "settour-back.png"},          // Brine Street again, from its start
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SetTour";
    const GameRun run = Tour(out, "en", shots);
    ExpectCleanRun(run);
    ExpectInOrder(run, {
                           "--- set PumpStation loaded",
                           "screenshot: frame 180 written",
                           "--- set object Ladder: use",
                           "--- dialogue request Tunnels node LadderUse",
                           "--- set object ControlBox: setScrolling",
                           "--- set BrineStreet loaded",
                           "screenshot: frame 690 written",
                           "--- set object Right: scroll",
                           "--- set object LanternDoor: setScrolling",
                           "screenshot: frame 820 written",
                           "--- set object LanternDoor: use",
                           "--- dialogue request BrineStreet node LanternDoorUse",
                           "--- set LowLantern loaded",
                           "screenshot: frame 1180 written",
                           "--- set object Door: use",
                           "--- dialogue request Bar node DoorUse",
                           "--- set BrineStreet loaded",
                           "screenshot: frame 1680 written",
                       });
    // The far end's objects ask for the left arrow only once they are in view.
    const std::size_t scrolled = run.log.find("--- set object Right: scroll");
    EXPECT_EQ(run.log.rfind("--- set object Posters: setScrolling", scrolled), std::string::npos) << run.log;
    ExpectWorkingState(out);
    testsupport::ExpectShotsMatch(run, out, kData, shots);
}

TEST(SetTourE2ETest, TheSameWalkInJapaneseUsesTheJapaneseLayoutAndScripts) {
    const std::vector<Shot> shots = {{1180, "settour-lowlantern-jp.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SetTourJapanese";
    const GameRun run = Tour(out, "jp", shots);
    ExpectCleanRun(run);
    ExpectInOrder(run, {"--- set PumpStation loaded", "--- set BrineStreet loaded", "--- set object Right: scroll",
                        "--- set LowLantern loaded", "screenshot: frame 1180 written", "--- set BrineStreet loaded"});
    ExpectWorkingState(out);
    testsupport::ExpectShotsMatch(run, out, kData, shots);
}

} // namespace
