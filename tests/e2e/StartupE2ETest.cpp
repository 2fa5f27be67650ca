// The game's own start, played headless as a player does: the loader and the start-up, the
// instruction overlay closed by a tap, the logo splash, the title screen, the main menu, and a new
// game's first title card, time card and set load. The run takes its screenshots and ends on the
// lines the game logs, never after a counted number of frames.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::GameRun;
using testsupport::ShellQuoted;

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

struct LogShot {
    const char* line;
    std::string file;
};

GameRun RunStartUp(const fs::path& out, const std::string& language, const std::vector<LogShot>& shots) {
    std::string arguments = " --headless --size 640x360 --seed 5 --data-dir data --frames 9000 --input " +
                            ShellQuoted(kData / "startup-new-game.input") +
                            " --quit-on \"set SunsetApartment loaded\"";
    if (!language.empty()) {
        arguments += " --language " + language;
    }
    for (const LogShot& shot : shots) {
        arguments += " --screenshot-on \"" + std::string(shot.line) + ":" + shot.file + "\"";
    }
    fs::remove_all(out);
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
}

using testsupport::ExpectInOrder;

void ExpectStartUpToTheFirstCards(const GameRun& run, const std::string& startMenu,
                                  const std::string& mainMenu) {
    ExpectInOrder(run, {"Start!",
                        "LOAD VARIABLES INTO MEMORY",
                        "LOADING MAIN SCENE",
                        "--- first launch: the default settings",
                        "--- launch 1",
                        "--- instructions shown",
                        "--- instructions closed",
                        "--- splash logo shown",
                        "--- splash logo built",
                        "--- main menu " + startMenu + " loaded",
                        "--- main menu screen shown",
                        "--- title screen shown",
                        "--- title screen pressed",
                        "--- main menu " + mainMenu + " loaded",
                        "--- main menu shown",
                        "--- main menu: new game",
                        "--- title card Prologue, then set SunsetApartment",
                        "--- title card Prologue shown",
                        "--- time card 20_sunset_night shown",
                        "--- time card 20_sunset_night done",
                        "--- set SunsetApartment loaded"});
    // The tap that closed the overlay came before its five seconds were up.
    EXPECT_LT(run.log.find("--- instructions closed"), run.log.find("--- PlatformScriptLoad Start Completed"))
        << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("vyn: no screenshot"), std::string::npos) << run.log;
}

TEST(StartupE2ETest, EnglishStartRunsFromTheLoaderToANewGamesFirstCards) {
    const std::vector<LogShot> shots = {{"--- splash logo built", "startup-splash.png"},
                                        {"--- title screen shown", "startup-title.png"},
                                        {"--- title card Prologue shown", "startup-card.png"},
                                        {"--- time card 20_sunset_night shown", "startup-timecard.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "StartupEnglish";
    const GameRun run = RunStartUp(out, "", shots);
    ASSERT_EQ(run.status, 0) << run.log;
    ExpectStartUpToTheFirstCards(run, "StartMenu", "MainMenu");
    EXPECT_NE(run.log.find("LANGUAGE: EN"), std::string::npos) << run.log;
    for (const LogShot& shot : shots) {
        EXPECT_TRUE(testsupport::MatchesReference(out / shot.file, kData / shot.file, out)) << shot.file;
    }
}

TEST(StartupE2ETest, JapaneseStartLoadsTheJapaneseScreensAndTimeCard) {
    const std::vector<LogShot> shots = {{"--- title screen shown", "startup-jp-title.png"},
                                        {"--- title card Prologue shown", "startup-jp-card.png"},
                                        {"--- time card 20_sunset_night shown", "startup-jp-timecard.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "StartupJapanese";
    const GameRun run = RunStartUp(out, "jp", shots);
    ASSERT_EQ(run.status, 0) << run.log;
    ExpectStartUpToTheFirstCards(run, "JPStartMenu", "JPMainMenu");
    EXPECT_NE(run.log.find("LANGUAGE: JP"), std::string::npos) << run.log;
    for (const LogShot& shot : shots) {
        EXPECT_TRUE(testsupport::MatchesReference(out / shot.file, kData / shot.file, out)) << shot.file;
    }
}

// The same data folder twice: the second launch counts on from the first and restores its settings
// instead of applying the defaults again.
TEST(StartupE2ETest, ASecondLaunchCountsOnWithoutTheDefaults) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "StartupTwice";
    fs::remove_all(out);
    const std::string command =
        ShellQuoted(VYN_EXECUTABLE) +
        " --headless --size 320x180 --data-dir data --frames 1200 --quit-on \"--- instructions shown\"";
    const GameRun first = testsupport::RunIn(out, command);
    ASSERT_EQ(first.status, 0) << first.log;
    EXPECT_NE(first.log.find("--- first launch: the default settings"), std::string::npos) << first.log;
    EXPECT_NE(first.log.find("--- launch 1"), std::string::npos) << first.log;
    const GameRun second = testsupport::RunIn(out, command);
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_EQ(second.log.find("--- first launch"), std::string::npos) << second.log;
    EXPECT_NE(second.log.find("--- launch 2"), std::string::npos) << second.log;
}

// A screenshot and the quit waiting on the same line: the picture is still drawn before the run ends.
TEST(StartupE2ETest, AScreenshotOnTheQuitLineIsStillWritten) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "StartupShotOnQuit";
    fs::remove_all(out);
    const GameRun run = testsupport::RunIn(
        out, ShellQuoted(VYN_EXECUTABLE) +
                 " --headless --size 320x180 --data-dir data --frames 1200 --quit-on \"--- instructions shown\""
                 " --screenshot-on \"--- instructions shown:shown.png\"");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(fs::exists(out / "shown.png")) << run.log;
}

// A quit while the title card holds the stage writes nothing: the last written state stands.
TEST(StartupE2ETest, AQuitDuringTheTitleCardWritesNothing) {
    const fs::path quitting = fs::path(VYN_E2E_OUTPUT_DIR) / "StartupQuitDuringCard";
    fs::remove_all(quitting);
    const GameRun during = testsupport::RunIn(
        quitting,
        ShellQuoted(VYN_EXECUTABLE) + " --headless --size 320x180 --data-dir data --frames 9000 --input " +
            ShellQuoted(kData / "startup-new-game.input") + " --quit-on \"--- title card Prologue shown\"");
    ASSERT_EQ(during.status, 0) << during.log;
    const std::size_t shown = during.log.find("--- title card Prologue shown");
    ASSERT_NE(shown, std::string::npos) << during.log;
    EXPECT_EQ(during.log.find("--- Saved Game", shown), std::string::npos) << during.log;
}

} // namespace
