// Cutscenes and the pause menu played headless as a player does, on the story's own sets: a pause in
// the middle of a description and back, the pause menu's way to the main menu and its Save tab, and
// the opening cutscene that the Sunset Apartment's first visit plays, once to its end and once skipped
// with two taps. Screenshots and the end of each run wait on the lines the game logs.
#include "tests/e2e/StagedSetRun.h"
#include "tests/support/GameRun.h"
#include "tests/support/SaveDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::ExpectInOrder;
using testsupport::ExpectRunWithoutFaults;
using testsupport::ExpectShotsMatch;
using testsupport::GameRun;
using testsupport::LogShot;

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

GameRun Play(const fs::path& out, const std::string& set, const std::string& input, const std::string& quitOn,
             const std::vector<LogShot>& shots) {
    return e2etest::RunOnStagedSet(out, set, input, quitOn, "", shots);
}

TEST(CutscenePauseE2ETest, EscapeMidDialoguePausesAndEscapeAgainGoesOnWhereItStopped) {
    const std::vector<LogShot> shots = {{"--- game paused", "pause-menu.png"},
                                        {"--- game unpaused", "pause-resumed.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PauseMidDialogue";
    const GameRun run = Play(out, "PumpStation", "pause-dialogue.input", "--- set BrineStreet loaded", shots);
    ExpectRunWithoutFaults(run);
    // The player reads on and climbs the ladder after the pause: nothing was left frozen.
    ExpectInOrder(run, {"--- set PumpStation loaded", "--- pausing", "--- pause menu shown",
                        "--- game paused", "--- unpausing", "--- game unpaused", "--- set object Ladder: use",
                        "--- set BrineStreet loaded"});
    ExpectShotsMatch(run, out, kData, shots);
}

TEST(CutscenePauseE2ETest, ThePauseMenusMainMenuLineLeavesForTheMainMenu) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PauseToMainMenu";
    const GameRun run = Play(out, "PumpStation", "pause-main-menu.input", "--- main menu screen shown", {});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- game paused", "--- main menu MainMenu loaded", "--- main menu screen shown"});
    EXPECT_EQ(run.log.find("--- game unpaused"), std::string::npos) << run.log;
}

// The pause menu's Save tab shows the load panel over the paused set; its save command names the save
// on the kana and roman keyboard, and the first slot then holds the set the player paused in.
TEST(CutscenePauseE2ETest, ThePauseMenusSaveTabSavesTheRunningGameUnderATypedName) {
    const std::vector<LogShot> shots = {{"--- kana keyboard: Ada", "pause-save-named.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PauseToSave";
    const GameRun run = Play(out, "PumpStation", "pause-save.input", "--- load panel: saved", shots);
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- set PumpStation loaded", "--- game paused", "--- pause menu: save",
                        "--- load panel: Slot0 is empty", "--- load panel: shown",
                        "--- load panel: naming the save for Slot0", "--- kana keyboard: A\n",
                        "--- kana keyboard: layout switched", "--- kana keyboard: Ada\n",
                        "--- kana keyboard: done \"Ada\"", "--- load panel: saving \"Ada\" to Slot0",
                        "--- load panel: saved \"Ada\""});
    const nlohmann::json meta =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Slot0.meta");
    ASSERT_TRUE(meta.is_object()) << meta.dump();
    EXPECT_EQ(meta.value("DescriptiveName", ""), "Ada");
    const nlohmann::json slot =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Slot0.vyn");
    ASSERT_TRUE(slot.is_object()) << slot.dump();
    EXPECT_EQ(slot.value("currentSet", ""), "PumpStation");
    EXPECT_FALSE(fs::exists(out / "data/Slot1.vyn"));
    ExpectShotsMatch(run, out, kData, shots);
}

// Escape in the Save tab goes back one step at a time and saves nothing: from the keyboard to the load
// panel, from the panel to the tabs, and only then out of the pause menu.
TEST(CutscenePauseE2ETest, EscapeLeavesTheSaveTabOneStepAtATimeAndSavesNothing) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PauseSaveEscape";
    const GameRun run = Play(out, "PumpStation", "pause-save-escape.input", "--- game unpaused", {});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- game paused", "--- load panel: shown", "--- kana keyboard: A\n",
                        "--- kana keyboard: cancelled", "--- load panel: naming cancelled",
                        "--- pause menu: back to the tabs", "--- game unpaused"});
    EXPECT_EQ(run.log.find("--- load panel: saving"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("--- kana keyboard: done"), std::string::npos) << run.log;
    EXPECT_FALSE(fs::exists(out / "data/Slot0.vyn"));
}

TEST(CutscenePauseE2ETest, TheOpeningCutscenePlaysToItsEndAndItsFollowUpLoadsTheSetAgain) {
    const std::vector<LogShot> shots = {{"--- cutscene opening playing", "cutscene-opening.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "CutsceneToItsEnd";
    const GameRun run = Play(out, "SunsetApartment", "", "--- set SunsetApartment loaded", shots);
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- cutscene opening started",
                        "--- set SunsetApartment: its setup started a cutscene, which takes the stage",
                        "--- cutscene opening playing", "--- cutscene opening ended",
                        "--- set SunsetApartment loaded"});
    EXPECT_EQ(run.log.find("--- cutscene opening skipped"), std::string::npos) << run.log;
    ExpectShotsMatch(run, out, kData, shots);
}

TEST(CutscenePauseE2ETest, TwoTapsSkipTheOpeningAndLeaveTheStoryWhereItsFollowUpPutsIt) {
    const std::vector<LogShot> shots = {{"--- cutscene quit prompt shown", "cutscene-quit-prompt.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "CutsceneSkipped";
    const GameRun run =
        Play(out, "SunsetApartment", "cutscene-skip.input", "--- set SunsetApartment loaded", shots);
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- cutscene opening playing", "--- cutscene quit prompt shown",
                        "--- cutscene opening skipped", "--- cutscene opening ended",
                        "--- set SunsetApartment loaded"});
    ExpectShotsMatch(run, out, kData, shots);
    // The follow-up ran whole: the opening counts as seen and no longer as running.
    const nlohmann::json state =
        testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Core_Memory.vyn");
    ASSERT_TRUE(state.is_object()) << state.dump();
    EXPECT_EQ(state.value("$seenOpening", ""), "true");
    EXPECT_EQ(state.value("$openingRunning", ""), "false");
    EXPECT_EQ(state.value("currentSet", ""), "SunsetApartment");
}

// Quitting while the cutscene plays keeps the last written state: nothing of the half-played opening
// (its "running" mark) reaches the working state.
TEST(CutscenePauseE2ETest, AQuitDuringTheCutsceneWritesNothingOfIt) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "CutsceneQuit";
    const GameRun run = Play(out, "SunsetApartment", "", "--- cutscene opening playing", {});
    ExpectRunWithoutFaults(run);
    ASSERT_NE(run.log.find("--- cutscene opening playing"), std::string::npos) << run.log;
    const fs::path working = out / "data/Core_Memory.vyn";
    if (fs::exists(working)) {
        const nlohmann::json state = testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", working);
        ASSERT_TRUE(state.is_object()) << state.dump();
        EXPECT_NE(state.value("$openingRunning", ""), "true") << state.dump();
    }
}

} // namespace
