// The story's branches that the main path and the outcome runs of each act leave unplayed, each played
// headless from Chapter 1's start (--act 1) by the story's pieces as a player plays it: the radio
// lost in the taxi chase and Fennick lending his own receiver, which then plays Ilse's tape; the Low
// Lantern reached by the phone's map instead of the street's door; and Dekker won over when he
// catches Vyn in the tunnels, who then stands in the lamp room and switches off the second wave of
// drones. Each run checks the log in order, the branch variables the story stored and a picture of
// each new screen.
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using e2etest::ExpectStore;
using e2etest::Play;
using e2etest::Playthrough;
using e2etest::StoryStore;
using testsupport::ExpectInOrder;
using testsupport::ExpectRunWithoutFaults;
using testsupport::LogShot;

void ExpectEndedOnItsLine(const testsupport::GameRun& run, const Playthrough& play) {
    ExpectRunWithoutFaults(run);
    EXPECT_EQ(run.log.find("ran " + std::to_string(play.frames) + " frames"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(play.quitOn), std::string::npos) << run.log;
    // Every tag these stretches run has the screen it speaks to.
    EXPECT_EQ(run.log.find("no portrait box is loaded"), std::string::npos) << run.log;
}

// The taxi gone off the map twice takes the radio; the tonic wins Fennick, who lends his own
// receiver, and in Chapter 2 that set plays Ilse's tape. The chase's loss stays on record.
TEST(PlayBranchesE2ETest, TheRadioLostInTheChaseIsReplacedByFennicksReceiver) {
    Playthrough play{
        "1",
        {"ch1-chase-escape-fail.input", "ch1-bar-lent.input", "ch1-to-pump.input", "ch2-pump.input"},
        "",
        "--- set object TunnelDoor: use",
        {{"radio added to items", "play-branches-lent-en.png", 20}}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayBranchesRadioLent";
    const testsupport::GameRun run = Play(out, play);
    ExpectEndedOnItsLine(run, play);
    ExpectInOrder(run, {"--- dialogue request Tutorials/Chase node ChaseFail", "--- set LowLantern loaded",
                        "--- inventory shown for Fennick: 1 items", "--- dialogue request Fennick node Drink",
                        "--- item pop-up: Lamp fuse added to items",
                        "--- item pop-up: Fennick's radio added to items", "--- advance to act Chapter 2",
                        "--- time card 21_rain_evening done", "--- dialogue request Tunnels node PlayTape",
                        "--- cutscene recording started", "--- cutscene recording ended"});
    ExpectStore(StoryStore(out),
                {{"$chapter", "2"},
                 {"$radioLost", "true"},
                 {"$fennickTrusts", "true"},
                 {"$inventory_fennickRadio", "true"},
                 {"$inventory_radio", "false"},
                 {"$inventory_fuse", "true"},
                 {"$inventory_pass", "false"},
                 {"$heardRecording", "true"}},
                "the radio lent");
    testsupport::ExpectShotsMatch(run, out, e2etest::PlayData(), play.shots);
}

struct Language {
    std::string code; // "" for English
    std::string name; // the screenshots' suffix
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

class PlayBranchesMapE2ETest : public ::testing::TestWithParam<Language> {};

// After the chase the sidebar's Map opens the chart of the places Chapter 1 has opened; a first tap
// on the Low Lantern previews it, a second travels there. The map is its own screen in each language.
TEST_P(PlayBranchesMapE2ETest, TheLowLanternIsReachedByThePhonesMap) {
    const Language& language = GetParam();
    const std::string suffix = "-" + language.name + ".png";
    Playthrough play{"1",
                     {"ch1-chase-win.input", "ch1-map-lantern.input", "ch1-quit.input"},
                     language.code,
                     "vyn: Main heard the quit",
                     // The chart with the bar previewed (tapped once at 2.5 s), and the bar it travels to.
                     {{"--- map shown", "play-branches-map" + suffix, 70},
                      {"--- set LowLantern loaded", "play-branches-map-bar" + suffix, 30}}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / ("PlayBranchesMap-" + language.name);
    const testsupport::GameRun run = Play(out, play);
    ExpectEndedOnItsLine(run, play);
    ExpectInOrder(run, {"--- dialogue request Tutorials/Chase node ChaseWin", "--- map built with",
                        "--- map shown", "--- map: travel from LowLantern", "--- set LowLantern loaded",
                        "--- dialogue ended", "vyn: Main heard the quit"});
    // Not by the street's door.
    EXPECT_EQ(run.log.find("--- set object LanternDoor: use"), std::string::npos) << run.log;
    ExpectStore(StoryStore(out),
                {{"$chapter", "1"},
                 {"currentSet", "LowLantern"},
                 {"lastSet", "BrineStreet"},
                 {"$LowLantern_goal", "true"},
                 {"$caughtDekker", "true"}},
                "the Low Lantern by the map " + language.name);
    testsupport::ExpectShotsMatch(run, out, e2etest::PlayData(), play.shots);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayBranchesMapE2ETest,
                         ::testing::Values(Language{"", "en"}, Language{"jp", "jp"}, Language{"es", "es"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return info.param.name; });

// Chapter 1's chase won ($caughtDekker) and the Office warned at the bar: caught in the tunnels,
// Dekker comes along ("Show me this signal, then."), climbs into the lamp room behind Vyn and, when
// the drones come, switches off their second wave. The run ends as the grid opens.
TEST(PlayBranchesE2ETest, DekkerWonOverInTheTunnelsSwitchesOffTheSecondWave) {
    Playthrough play{"1",
                     {"ch1-chase-win.input", "ch1-bar-grumble.input", "ch1-to-pump.input", "ch2-pump.input",
                      "ch2-maze.input", "ch2-chase-caught.input", "ch3-ally.input"},
                     "",
                     "vyn: Main heard the quit",
                     {{"--- dialogue request Chase node DekkerFront", "play-branches-ally-caught-en.png", 40},
                      {"--- set object Logbook: look", "play-branches-ally-lamp-room-en.png", 3},
                      {"--- sidebar Sidebar shows SideBlank", "play-branches-ally-grid-en.png", 20}}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayBranchesDekkerAlly";
    const testsupport::GameRun run = Play(out, play);
    ExpectEndedOnItsLine(run, play);
    ExpectInOrder(run, {"--- dialogue request Tutorials/Chase node ChaseWin",
                        "--- dialogue request Fennick node Drink", "--- advance to act Chapter 2",
                        "--- dialogue request Chase node Root", "--- dialogue request Chase node DekkerFront",
                        "--- advance to act Chapter 3", "--- time card 21_storm_night done",
                        "--- set object Logbook: look", "--- item pop-up: Lamp fuse added to items",
                        "--- set object FuseBox: useFuse", "--- glyph: a new symbol, 1 to go",
                        "--- kana keyboard: done \"Home\"", "--- set object Lens: use",
                        "--- sidebar Sidebar shows SideBlank"});
    EXPECT_EQ(run.log.find("--- dialogue request Chase node Escaped"), std::string::npos) << run.log;
    ExpectStore(StoryStore(out),
                {{"$chapter", "3"},
                 {"$caughtDekker", "true"},
                 {"$fennickTrusts", "false"},
                 {"$warnedOffice", "true"},
                 {"$escapedDekker", "false"},
                 {"$dekkerAlly", "true"},
                 {"$transmitterOpen", "true"},
                 {"$lampPowered", "true"},
                 // Warned, the Office sent two waves; Dekker called the second off.
                 {"$hasWave", "false"}},
                "Dekker won over");
    testsupport::ExpectShotsMatch(run, out, e2etest::PlayData(), play.shots);
}

} // namespace
