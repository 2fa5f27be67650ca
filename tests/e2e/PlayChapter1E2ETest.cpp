// Chapter 1, "Brine Street", played headless by the input pieces of tests/e2e/data/play/ from the
// act's start (--act 1): Dekker's grab, the taxi chase with its lesson to each of its outcomes, the
// Low Lantern's drinks bar and Fennick's two answers, and the grate down to the Pump Station, which
// advances the story to Chapter 2. Each run checks the log lines in order, the branch variables the
// story stored and a picture of each new screen.
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using e2etest::ExpectStore;
using e2etest::Play;
using e2etest::Playthrough;
using e2etest::StoryStore;
using testsupport::LogShot;

const std::string kChapter2 = "--- time card 21_rain_evening done";

// Frames from a dialogue's first line (or Dekker's grab of the radio) to its picture: a second and a
// half, its first page under way.
constexpr int kPageShown = 30;

// The street, Dekker's grab, the lesson and the board, as every chase run begins (the lines of the
// shots hold no single quote: they go to the command line in single quotes).
std::vector<LogShot> ChaseShots(const std::string& suffix) {
    return {{"--- set BrineStreet loaded", "play-ch1-street-" + suffix + ".png"},
            {"--- item pop-up: ", "play-ch1-grab-" + suffix + ".png", kPageShown},
            {"node Tutorial0", "play-ch1-lesson-" + suffix + ".png", kPageShown},
            {"turn, the taxi at Harbour", "play-ch1-board-" + suffix + ".png"}};
}

// The bar: in, the counter's menu, the board turned to the drink, the menu with it on top, the drink
// poured and Fennick's question.
std::vector<LogShot> BarShots(const std::string& drink, const std::string& suffix) {
    return {{"--- set LowLantern loaded", "play-ch1-lantern-" + suffix + ".png"},
            {"--- text menu DialogMenu takes input", "play-ch1-counter-" + suffix + ".png"},
            {"--- drinks menu: " + drink, "play-ch1-turned-" + suffix + ".png"},
            {"--- text menu DialogMenu takes input", "play-ch1-drinks-" + suffix + ".png"},
            {" served", "play-ch1-served-" + suffix + ".png"},
            {"--- text menu DialogMenu takes input", "play-ch1-fennick-" + suffix + ".png"}};
}

// The lists as one, each shot taken three frames after its line (unless it names its own wait), as --screenshot-after takes it: so
// each shot listens once the one before it was seen, and a line that comes back (a menu taking input)
// is the one of the screen that follows.
std::vector<LogShot> Joined(std::vector<std::vector<LogShot>> lists) {
    std::vector<LogShot> all;
    for (auto& list : lists) {
        all.insert(all.end(), list.begin(), list.end());
    }
    for (LogShot& shot : all) {
        if (shot.framesAfter == 2) {
            shot.framesAfter = 3;
        }
    }
    return all;
}

// The lesson's four nodes in order, then the board handed over at the harbour.
const std::vector<std::string> kLesson = {
    "--- time card 21_fog_morning done",         "--- set BrineStreet loaded",
    "--- dialogue request BrineStreet node DekkerGrab", "--- item pop-up: ",
    "--- dialogue request Tutorials/Chase node Tutorial0", "--- dialogue request Tutorials/Chase node Tutorial1",
    "--- dialogue request Tutorials/Chase node Tutorial2", "--- dialogue request Tutorials/Chase node Tutorial3",
    "--- chasePuzzle: the player's turn, the taxi at Harbour"};

std::vector<std::string> Then(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

void ExpectCleanRun(const testsupport::GameRun& run, const Playthrough& play) {
    testsupport::ExpectRunWithoutFaults(run);
    // The run ended on the line it waited for, not on its frame limit.
    EXPECT_EQ(run.log.find("ran " + std::to_string(play.frames) + " frames"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(play.quitOn), std::string::npos) << run.log;
}

class PlayChapter1MainPath : public ::testing::TestWithParam<std::string> {};

// The main path: the chase won (the radio back, Dekker's pass, the red-light achievement), the bitter
// alcohol-free drink that wins Fennick's trust and his fuse, "Not a word.", and the grate's advance.
TEST_P(PlayChapter1MainPath, WinsTheChaseWinsFennickAndGoesDownTheGrateToChapter2) {
    const std::string language = GetParam();
    const std::string suffix = language.empty() ? "en" : language;
    Playthrough play{"1",
                     {"ch1-chase-win.input", "ch1-bar-trusted.input", "ch1-to-pump.input"},
                     language,
                     kChapter2,
                     Joined({ChaseShots(suffix),
                             {{"node ChaseWin", "play-ch1-win-" + suffix + ".png", kPageShown}},
                             BarShots("tonic", suffix),
                             {{"--- title card Chapter 2 shown", "play-ch1-chapter2-" + suffix + ".png"}}})};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / ("PlayChapter1Main-" + suffix);
    const testsupport::GameRun run = Play(out, play);
    ExpectCleanRun(run, play);
    testsupport::ExpectInOrder(
        run, Then(kLesson, {"--- chasePuzzle: the player's turn, the taxi at Depot",
                            "--- dialogue request Tutorials/Chase node ChaseWin", "--- set object LanternDoor: use",
                            "--- set LowLantern loaded", "--- dialogue request Bar node CounterUse",
                            "--- drinks menu: tonic", "--- set object Fennick: useDrink",
                            "--- dialogue request Fennick node Drink", "--- set object Door: use",
                            "--- set BrineStreet loaded", "--- set object Grate: use", "--- advance to act Chapter 2",
                            "--- title card Chapter 2 shown", kChapter2}));
    for (const char* never : {"node ChaseTrap", "node ChaseEscape", "node ChaseFail"}) {
        EXPECT_EQ(run.log.find(never), std::string::npos) << never;
    }
    ExpectStore(StoryStore(out),
                {{"$chapter", "2"},
                 {"$chaseTut2Choice", "N"},
                 {"$caughtDekker", "true"},
                 {"$dekkerInTunnels", "false"},
                 {"$radioLost", "false"},
                 {"$ach_redLight", "true"},
                 {"$fennickTrusts", "true"},
                 {"$warnedOffice", "false"},
                 {"$inventory_pass", "true"},
                 {"$inventory_fuse", "true"},
                 {"$inventory_radio", "true"},
                 {"$inventory_drink", "false"},
                 {"$PumpStation_goal", "true"}},
                "Chapter 1 main path " + suffix);
    testsupport::ExpectShotsMatch(run, out, e2etest::PlayData(), play.shots);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayChapter1MainPath, ::testing::Values("", "jp", "es"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.empty() ? std::string("en") : info.param;
                         });

// The stop button at the harbour traps the taxi away from its start: Dekker down the grate, the
// radio back from the gutter, no pass. Another drink makes Fennick grumble and keep his fuse;
// "They'll come anyway." warns the Office; the grate still leads on to Chapter 2.
TEST(PlayChapter1E2ETest, TheTrapAndTheWrongDrinkStillLeadDownTheGrate) {
    Playthrough play{"1",
                     {"ch1-chase-trap.input", "ch1-bar-grumble.input", "ch1-to-pump.input"},
                     "",
                     kChapter2,
                     Joined({{{"node ChaseTrap", "play-ch1-trap-en.png", kPageShown}}, BarShots("fizz", "grumble-en")})};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayChapter1Trap";
    const testsupport::GameRun run = Play(out, play);
    ExpectCleanRun(run, play);
    testsupport::ExpectInOrder(
        run, Then(kLesson, {"--- dialogue request Tutorials/Chase node ChaseTrap", "--- set LowLantern loaded",
                            "--- drinks menu: fizz", "--- dialogue request Fennick node Drink",
                            "--- set object Grate: use", "--- advance to act Chapter 2", kChapter2}));
    EXPECT_EQ(run.log.find("node ChaseWin"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Lamp fuse added"), std::string::npos) << run.log;
    ExpectStore(StoryStore(out),
                {{"$chapter", "2"},
                 {"$caughtDekker", "false"},
                 {"$dekkerInTunnels", "true"},
                 {"$radioLost", "false"},
                 {"$ach_redLight", "(missing)"},
                 {"$fennickTrusts", "false"},
                 {"$warnedOffice", "true"},
                 {"$inventory_pass", "false"},
                 {"$inventory_fuse", "false"},
                 {"$inventory_radio", "true"}},
                "Chapter 1 trap and grumble");
    testsupport::ExpectShotsMatch(run, out, e2etest::PlayData(), play.shots);
}

// The taxi off the map once is forgiven (Zarvo's "Once more.") and comes back at the station; off the
// map a second time it is gone with the radio, and the chase still closes on the street.
TEST(PlayChapter1E2ETest, AForgivenEscapeResumesAndASecondOneLosesTheRadio) {
    Playthrough play{"1",
                     {"ch1-chase-escape-fail.input", "ch1-quit.input"},
                     "",
                     "vyn: Main heard the quit",
                     Joined({{{"node ChaseEscape", "play-ch1-escape-en.png", kPageShown},
                              {"turn, the taxi at Station", "play-ch1-resume-en.png"},
                              {"node ChaseFail", "play-ch1-fail-en.png", kPageShown}}})};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "PlayChapter1EscapeFail";
    const testsupport::GameRun run = Play(out, play);
    ExpectCleanRun(run, play);
    testsupport::ExpectInOrder(
        run, Then(kLesson, {"--- dialogue request Tutorials/Chase node ChaseEscape",
                            "--- dialogue request Tutorials/Chase node ChaseResume",
                            "--- chasePuzzle: the player's turn, the taxi at Station",
                            "--- chasePuzzle: the player's turn, the taxi at Market",
                            "--- dialogue request Tutorials/Chase node ChaseFail", "--- dialogue ended"}));
    EXPECT_EQ(run.log.find("node ChaseWin"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("node ChaseTrap"), std::string::npos) << run.log;
    ExpectStore(StoryStore(out),
                {{"$chapter", "1"},
                 {"$caughtDekker", "false"},
                 {"$dekkerInTunnels", "false"},
                 {"$radioLost", "true"},
                 {"$LowLantern_goal", "true"},
                 {"$inventory_pass", "false"},
                 {"$inventory_radio", "false"}},
                "Chapter 1 escape and fail");
    testsupport::ExpectShotsMatch(run, out, e2etest::PlayData(), play.shots);
}

} // namespace
