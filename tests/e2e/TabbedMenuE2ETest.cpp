// The tabbed main and pause menus played headless as a player does: the main menu's options page and
// back, its quit tab, the pause menu's options page and its resume tab in the middle of a description,
// and how both menus look in English and Japanese. Each run ends and each screenshot is taken on a
// line the game logs.
#include "tests/e2e/StagedSetRun.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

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
using testsupport::ShellQuoted;

const fs::path kData = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

// A first launch from the start-up on, in the given language ("" for English).
GameRun FromStartUp(const fs::path& out, const std::string& input, const std::string& quitOn,
                    const std::string& language, const std::vector<LogShot>& shots) {
    fs::remove_all(out);
    std::string arguments = " --headless --size 640x360 --seed 5 --data-dir data --frames 3000 --quit-on \"" +
                            quitOn + "\"" + testsupport::ScreenshotOnArguments(shots);
    if (!input.empty()) {
        arguments += " --input " + ShellQuoted(kData / input);
    }
    if (!language.empty()) {
        arguments += " --language " + language;
    }
    return testsupport::RunIn(out, ShellQuoted(VYN_EXECUTABLE) + arguments);
}

// The Pump Station opened directly, on the set walk's own stage.
GameRun OnPumpStation(const fs::path& out, const std::string& input, const std::string& quitOn,
                      const std::string& language, const std::vector<LogShot>& shots) {
    return e2etest::RunOnStagedSet(out, "PumpStation", input, quitOn, language, shots);
}

TEST(TabbedMenuE2ETest, TheOptionsTabOpensItsPageAndEscapeReturnsToTheTab) {
    const std::vector<LogShot> shots = {{"--- main menu: options", "tabs-options.png"},
                                        {"--- main menu: back to the tabs", "tabs-options-back.png"}};
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TabsOptions";
    const GameRun run = FromStartUp(out, "tabs-options.input", "--- main menu: back to the tabs", "", shots);
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- main menu MainMenu loaded", "--- main menu shown", "--- main menu: options",
                        "--- main menu: back to the tabs"});
    EXPECT_EQ(run.log.find("--- main menu: new game"), std::string::npos) << run.log;
    ExpectShotsMatch(run, out, kData, shots);
}

TEST(TabbedMenuE2ETest, TheQuitTabsFirstLineQuitsTheGameCleanly) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TabsQuit";
    const GameRun run = FromStartUp(out, "tabs-quit.input", "--- never logged", "", {});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- main menu shown", "--- main menu: quit"});
    EXPECT_EQ(run.log.find("vyn: ran 3000 frames"), std::string::npos)
        << "the game quit before the run's end";
}

TEST(TabbedMenuE2ETest, ThePauseMenusOptionsAndResumeTabsMidDescription) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TabsPauseOptions";
    const GameRun run = OnPumpStation(out, "tabs-pause-options.input", "--- game unpaused", "", {});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, {"--- set PumpStation loaded", "--- pause menu shown", "--- game paused",
                        "--- pause menu: options", "--- pause menu: back to the tabs",
                        "--- pause menu: resume", "--- unpausing", "--- game unpaused"});
}

// How both menus look when they have opened, in both languages.
TEST(TabbedMenuE2ETest, BothMenusInEnglishAndJapanese) {
    for (const char* language : {"", "jp"}) {
        const std::string suffix = *language ? std::string("-") + language : "";
        const std::vector<LogShot> mainShot = {{"--- main menu shown", "tabs-main" + suffix + ".png"}};
        const fs::path mainOut = fs::path(VYN_E2E_OUTPUT_DIR) / ("TabsMain" + suffix);
        const GameRun main =
            FromStartUp(mainOut, "tabs-options.input", "--- main menu shown", language, mainShot);
        ExpectRunWithoutFaults(main);
        ExpectShotsMatch(main, mainOut, kData, mainShot);

        const std::vector<LogShot> pauseShot = {{"--- game paused", "tabs-pause" + suffix + ".png"}};
        const fs::path pauseOut = fs::path(VYN_E2E_OUTPUT_DIR) / ("TabsPause" + suffix);
        const GameRun pause =
            OnPumpStation(pauseOut, "pause-back.input", "--- game paused", language, pauseShot);
        ExpectRunWithoutFaults(pause);
        ExpectShotsMatch(pause, pauseOut, kData, pauseShot);
    }
}

} // namespace
