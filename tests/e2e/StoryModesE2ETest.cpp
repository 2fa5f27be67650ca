// The story modes, each run headless from its start to its first set: the TRELL start at the Trell
// night market, the exhibition build's new game, which plays the opening cutscene and then opens on
// the ferry Genus, and the EX start, which runs the acts through to "Endless" and opens the flat at
// Christmas. Each run takes its screenshot
// once the set load is logged and ends when the shot is written.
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
using testsupport::GameRun;
using testsupport::ShellQuoted;

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

struct ModeRun {
    const char* mode;
    const char* set;
    std::vector<std::string> lines;
    const char* shot;
};

GameRun RunMode(const ModeRun& mode, const fs::path& out) {
    fs::remove_all(out);
    const std::string loaded = std::string("--- set ") + mode.set + " loaded";
    // The shot is taken on the frame after the set load, and the run ends once it is written.
    const std::string arguments =
        std::string(" --headless --size 640x360 --seed 5 --data-dir data --frames 3000") + " --start " +
        mode.mode + " --screenshot-on \"" + loaded + ":" + mode.shot + "\" --quit-on \"written to " +
        mode.shot + "\"";
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
}

TEST(StoryModesE2ETest, EachStartReachesItsOwnSet) {
    const ModeRun modes[] = {
        {"trell",
         "TRELL_Market",
         {"vyn: starting the trell story mode", "--- set TRELL_Market loaded"},
         "mode-trell.png"},
        {"expo",
         "Genus",
         {"vyn: starting the expo story mode", "--- cutscene opening started", "--- set Genus loaded"},
         "mode-expo.png"},
        // The acts run through to "Endless": its card, then the Christmas time card, then the flat.
        {"ex",
         "SunsetApartment",
         {"vyn: starting the ex story mode", "--- title card Endless shown",
          "--- time card christmasday shown", "--- set SunsetApartment loaded"},
         "mode-ex.png"},
    };
    for (const ModeRun& mode : modes) {
        const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / (std::string("StoryMode") + mode.set);
        const GameRun run = RunMode(mode, out);
        ASSERT_EQ(run.status, 0) << run.log;
        ExpectInOrder(run, mode.lines);
        EXPECT_EQ(run.log.find("refused"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
        EXPECT_TRUE(testsupport::MatchesReference(out / mode.shot, kData / mode.shot, out)) << mode.shot;
    }
}

// A developer's start at an act: the acts advance one by one from a fresh story, so the act's own
// card, time card and set follow, and the store holds what each act's defaults set.
TEST(StoryModesE2ETest, AnActStartOpensTheActUnderItsCardsWithTheDefaultsOfTheActsBefore) {
    struct ActRun {
        const char* act;
        const char* card;
        const char* timeCard;
        std::vector<std::pair<std::string, std::string>> store;
    };
    const ActRun acts[] = {
        {"1", "Chapter 1", "21_fog_morning", {{"$chapter", "1"}, {"$show_vyn", "true"}}},
        {"2", "Chapter 2", "21_rain_evening", {{"$chapter", "2"}, {"$metDekker", "true"}}},
        {"3", "Chapter 3", "21_storm_night", {{"$chapter", "3"}, {"$signalHouseOpen", "true"}}},
        {"7", "Epilogue", "22_clear_dawn", {{"$chapter", "7"}, {"$transmitterOpen", "true"}}},
    };
    for (const ActRun& act : acts) {
        const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / (std::string("ActStart") + act.act);
        fs::remove_all(out);
        const std::string done = std::string("--- time card ") + act.timeCard + " done";
        const GameRun run =
            testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) +
                                        " --headless --size 640x360 --seed 5 --data-dir data --frames 3000" +
                                        " --act " + act.act + " --quit-on \"" + done + "\"");
        ASSERT_EQ(run.status, 0) << run.log;
        ExpectInOrder(run, {std::string("vyn: beginning a fresh story at act ") + act.act,
                            std::string("--- title card ") + act.card + " shown", done});
        const nlohmann::json state =
            testsupport::DumpSaveFile(VYN_SAVE_EXECUTABLE, out / "dump", out / "data/Core_Memory.vyn");
        ASSERT_TRUE(state.is_object()) << state.dump();
        for (const auto& [key, value] : act.store) {
            EXPECT_EQ(state.value(key, ""), value) << act.act << " " << key;
        }
        // Begun part way, the story cannot earn the unbroken run's achievement.
        EXPECT_EQ(state.value("$achPersist_ironman_failed", ""), "true") << act.act;
    }
}

// The TRELL start's options open the Signal House but name no act: its map shows the apartment and
// the Signal House (two locations), where the warp's fresh story shows the
// apartment alone (MapE2ETest).
TEST(StoryModesE2ETest, TheTrellMapShowsThePlacesItsOptionsOpen) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "StoryModeTrellMap";
    fs::remove_all(out);
    const std::string arguments =
        " --headless --size 640x360 --seed 5 --data-dir data --frames 900 --start trell"
        " --input " +
        ShellQuoted(kData / "trell-map.input") + " --quit-on \"--- map shown\"";
    const GameRun run = testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
    ASSERT_EQ(run.status, 0) << run.log;
    ExpectInOrder(run, {"--- set TRELL_Market loaded", "--- map built with 2 locations", "--- map shown"});
}

} // namespace
