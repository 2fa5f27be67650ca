// Chapter 2, "Under the Harbour", played from its act start as a player would, in every language:
// the Pump Station by the valve route (the locker's tape played on the radio: Ilse's recording), the
// generated maze walked to its stairs with one look at the phone's minimap, and the tunnel chase
// escaped, up to Chapter 3's card. The maze differs by language (its layout follows every random
// draw before it), which the maze piece walks whatever the layout. One more run is caught by Dekker.
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using e2etest::Playthrough;
using testsupport::LogShot;

struct Language {
    std::string code;  // "" for English
    std::string name;  // the screenshots' suffix
};

// A failure names the language, not the bytes of the case.
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

class PlayChapter2E2ETest : public ::testing::TestWithParam<Language> {};

TEST_P(PlayChapter2E2ETest, ThePumpStationTheMazeAndTheEscapeLeadToChapterThree) {
    const Language& language = GetParam();
    const std::string suffix = "-" + language.name + ".png";
    const std::vector<LogShot> shots = {
        {"--- set PumpStation loaded", "play-ch2-pumpstation" + suffix, 40},
        {"--- cutscene recording playing", "play-ch2-recording" + suffix, 60},
        {"--- maze tunnel built", "play-ch2-maze-room" + suffix, 60},
        {"--- minimap tunnel shown", "play-ch2-minimap" + suffix, 10},
        {"--- maintenancePuzzle: door NS_4_3_State closed", "play-ch2-chase-board" + suffix, 10},
        // the escape's held page, after the third turn
        {"--- printer DialogBox holds after page", "play-ch2-escaped" + suffix, 10},
        {"--- title card Chapter 3 shown", "play-ch2-chapter3-card" + suffix, 10}};
    const std::filesystem::path out = std::filesystem::path(VYN_E2E_OUTPUT_DIR) / ("PlayChapter2-" + language.name);
    const testsupport::GameRun run =
        e2etest::Play(out, Playthrough{"2",
                                       {"ch2-pump.input", "ch2-maze.input", "ch2-chase-escape.input"},
                                       language.code,
                                       "--- time card 21_storm_night done",
                                       shots});
    testsupport::ExpectRunWithoutFaults(run);
    testsupport::ExpectInOrder(run, {"vyn: beginning a fresh story at act 2", "--- time card 21_rain_evening done",
                                     "--- set PumpStation loaded", "--- dialogue request Tunnels node ValveUse",
                                     "--- dialogue request Tunnels node LockerUse",
                                     "--- item pop-up: ", "--- dialogue request Tunnels node PlayTape",
                                     "--- cutscene recording started", "--- cutscene recording ended",
                                     "--- set PumpStation loaded", "--- dialogue request Tunnels node DoorUse",
                                     "--- maze tunnel built: 5 x 5", "--- minimap tunnel shown",
                                     "--- minimap folded", "--- dialogue request Chase node Root",
                                     "--- dialogue request Chase node DekkerMove",
                                     "--- dialogue request Chase node DekkerMove",
                                     "--- dialogue request Chase node Moved", "--- advance to act Chapter 3",
                                     "--- title card Chapter 3 shown", "--- time card 21_storm_night done"});
    // Caught on the way would have told its own node.
    for (const char* caught : {"DekkerFront", "DekkerBack", "DekkerLeft", "DekkerRight"}) {
        EXPECT_EQ(run.log.find(std::string("--- dialogue request Chase node ") + caught), std::string::npos)
            << caught;
    }
    e2etest::ExpectStore(e2etest::StoryStore(out),
                         {{"$chapter", "3"},
                          {"$drained", "true"},
                          {"$inventory_tape", "true"},
                          {"$heardRecording", "true"},
                          {"$escapedDekker", "true"},
                          {"$ach_escapedDekker", "true"},
                          {"$dekkerAlly", "false"},
                          {"$signalHouseOpen", "true"}},
                         "Chapter 2 escaped, " + language.name);
    testsupport::ExpectShotsMatch(run, out, e2etest::PlayData(), shots);
}

// Caught instead (in English): Dekker is let through to Vyn's door in two turns. From the act's start
// neither $caughtDekker nor $fennickTrusts is set, so he marches her up the stair as an enemy; the
// ally way ($dekkerAlly true) follows Chapter 1's outcomes and is left to the whole story's run.
TEST(PlayChapter2CaughtE2ETest, DekkerCatchesVynAndTheStairStillLeadsToChapterThree) {
    const std::vector<LogShot> shots = {
        {"--- dialogue request Chase node DekkerFront", "play-ch2-caught-en.png", 10}};
    const std::filesystem::path out = std::filesystem::path(VYN_E2E_OUTPUT_DIR) / "PlayChapter2-caught";
    const testsupport::GameRun run =
        e2etest::Play(out, Playthrough{"2",
                                       {"ch2-pump.input", "ch2-maze.input", "ch2-chase-caught.input"},
                                       "",
                                       "--- time card 21_storm_night done",
                                       shots});
    testsupport::ExpectRunWithoutFaults(run);
    testsupport::ExpectInOrder(run, {"--- dialogue request Chase node Root",
                                     "--- dialogue request Chase node DekkerMove",
                                     "--- dialogue request Chase node DekkerFront", "--- advance to act Chapter 3",
                                     "--- time card 21_storm_night done"});
    // The caught outcome ends the chase: the board's turn tells no second one.
    EXPECT_EQ(run.log.find("--- dialogue request Chase node DekkerBack"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("--- dialogue request Chase node Escaped"), std::string::npos);
    e2etest::ExpectStore(e2etest::StoryStore(out),
                         {{"$chapter", "3"},
                          {"$drained", "true"},
                          {"$heardRecording", "true"},
                          {"$escapedDekker", "false"},
                          {"$dekkerAlly", "false"},
                          {"$signalHouseOpen", "true"}},
                         "Chapter 2 caught");
    testsupport::ExpectShotsMatch(run, out, e2etest::PlayData(), shots);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayChapter2E2ETest,
                         ::testing::Values(Language{"", "en"}, Language{"jp", "jp"}, Language{"es", "es"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return info.param.name; });

} // namespace
