// The bundled story played whole by its input pieces, as a player plays it from a first launch: the
// start-up and a new game, the prologue telling Zarvo, the taxi chase won, the right drink for
// Fennick, the way under the harbour, the tunnels escaped, the Signal House through the night, the
// ending at dawn, the credits, Christmas in the flat and back to the main menu, whose EX button now
// opens the warp map; and the same story saved at the start of Chapter 2, the game quit, and a second
// launch that continues the save and plays on to the end. Each run checks the acts' cards in order
// and the store at the end.
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using e2etest::ExpectStore;
using e2etest::Play;
using e2etest::Playthrough;
using e2etest::StoryStore;
using testsupport::ExpectInOrder;
using testsupport::ExpectRunWithoutFaults;

// The main path, act by act: the pieces of each act in the order the story plays them.
const std::vector<std::string> kPrologue = {"front-new-game.input", "prologue-main.input"};
const std::vector<std::string> kChapter1 = {"ch1-chase-win.input", "ch1-bar-trusted.input", "ch1-to-pump.input"};
const std::vector<std::string> kChapter2 = {"ch2-pump.input", "ch2-maze.input", "ch2-chase-escape.input"};
const std::vector<std::string> kChapter3 = {"ch3-lamp-lit.input", "ch3-grid-cleared.input"};
const std::vector<std::string> kEnding = {"epilogue.input", "main-menu-ex.input"};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> acts) {
    std::vector<std::string> pieces;
    for (const auto& act : acts) {
        pieces.insert(pieces.end(), act.begin(), act.end());
    }
    return pieces;
}

// Each act's card, in the order the story reaches them.
const std::vector<std::string> kActsInOrder = {
    "--- main menu: new game",          "--- title card Prologue shown",   "--- set SunsetApartment loaded",
    "--- advance to act Chapter 1",     "--- title card Chapter 1 shown",  "--- time card 21_fog_morning done",
    "--- set LowLantern loaded",        "--- advance to act Chapter 2",    "--- title card Chapter 2 shown",
    "--- time card 21_rain_evening done", "--- maze tunnel built",         "--- advance to act Chapter 3",
    "--- title card Chapter 3 shown",   "--- time card 21_storm_night done", "--- advance to act Epilogue",
    "--- title card Epilogue shown",    "--- time card 22_clear_dawn done", "--- dialogue request Ending node Root",
    "--- cutscene credits playing",     "--- advance to act Endless",      "--- time card christmasday done",
    "--- set object Door: use",         "--- main menu shown",             "--- map shown"};

// The main path's choices and outcomes, as the store holds them at the end, and what the night and
// the ending add.
const std::vector<std::pair<std::string, std::string>> kMainPathBranches = {
    {"$toldZarvo", "true"},      {"$zarvoHelps", "true"},
    {"$show_vyn", "true"},      {"$tunedRadio", "true"},     {"$caughtDekker", "true"},
    {"$ach_redLight", "true"},  {"$fennickTrusts", "true"},  {"$warnedOffice", "false"},
    {"$heardRecording", "true"}, {"$escapedDekker", "true"}, {"$signalHouseOpen", "true"},
};
const std::vector<std::pair<std::string, std::string>> kStoreAtTheEnd = {
    {"$chapter", "8"},          {"$lampPowered", "true"},    {"$transmitterOpen", "true"},
    {"$signalSent", "true"},    {"$endingSeen", "true"},     {"$ach_finished", "true"},
    {"$achPersist_storyFinished", "true"}, {"$use_warp", "true"},
};

// From a first launch to the end in one run.
TEST(PlayStoryE2ETest, TheMainPathFromAFirstLaunchToTheEnd) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayStoryWhole";
    Playthrough play;
    play.pieces = Joined({kPrologue, kChapter1, kChapter2, kChapter3, kEnding});
    play.quitOn = "--- map shown";
    const testsupport::GameRun run = Play(out, play);
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, kActsInOrder);
    ExpectStore(StoryStore(out), kMainPathBranches, "the main path at the end");
    ExpectStore(StoryStore(out), kStoreAtTheEnd, "the main path at the end");
    // Played unbroken from a new game, the story earns the ironman achievement.
    ExpectStore(StoryStore(out), {{"$achPersist_ironman_failed", "false"}, {"$ach_ironman", "true"}}, "the main path");
}

TEST(PlayStoryE2ETest, SavedAtChapterTwoQuitAndContinuedOnALaterLaunchTheStoryPlaysOn) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayStorySaveContinue";
    Playthrough first;
    first.pieces = Joined({kPrologue, kChapter1, {"story-save-quit.input"}});
    first.quitOn = "heard the quit";
    const testsupport::GameRun saved = Play(out, first);
    ExpectRunWithoutFaults(saved);
    ExpectInOrder(saved, {"--- first launch", "--- advance to act Chapter 2", "--- time card 21_rain_evening done",
                          "--- load panel: saving \"Ada\" to Slot0", "--- save Slot0 written"});
    const nlohmann::json slot = testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Slot0.vyn");
    ExpectStore(slot, {{"$chapter", "2"}, {"currentSet", "PumpStation"}, {"$fennickTrusts", "true"}}, "the save");

    Playthrough second;
    second.pieces = {"story-continue.input", "ch2-pump.input:resumed", "ch2-maze.input", "ch2-chase-escape.input",
                     "ch3-lamp-lit.input", "ch3-grid-cleared.input", "epilogue.input", "main-menu-ex.input"};
    second.quitOn = "--- map shown";
    const testsupport::GameRun continued = Play(out, second, true);
    ExpectRunWithoutFaults(continued);
    ExpectInOrder(continued, {"--- launch 2", "--- main menu: continue", "--- load game Slot0",
                              "--- set PumpStation loaded", "--- maze tunnel built", "--- advance to act Chapter 3",
                              "--- time card 21_storm_night done", "--- advance to act Epilogue",
                              "--- time card 22_clear_dawn done", "--- cutscene credits playing",
                              "--- advance to act Endless", "--- main menu shown", "--- map shown"});
    EXPECT_EQ(continued.log.find("--- main menu: new game"), std::string::npos) << continued.log;
    ExpectStore(StoryStore(out), kMainPathBranches, "the continued story at the end");
    ExpectStore(StoryStore(out), kStoreAtTheEnd, "the continued story at the end");
    // A story that was loaded can no longer earn the unbroken run's achievement.
    ExpectStore(StoryStore(out), {{"$achPersist_ironman_failed", "true"}, {"$ach_ironman", "false"}},
                "the continued story");
}

} // namespace
