// The tabbed main and pause menus played headless as a player does: the main menu's options page and
// back, its quit tab, the pause menu's options page and its resume tab in the middle of a description,
// and how both menus look in English and Japanese; then every tab of both menus reached and left by
// keys, by the mouse and by touch. Each run ends and each screenshot is taken on a line the game logs.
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

// A first launch from the start-up on, in the given language ("" for English); with savedData, on a
// copy of that data folder (its saves) instead of an empty one.
GameRun FromStartUp(const fs::path& out, const std::string& input, const std::string& quitOn,
                    const std::string& language, const std::vector<LogShot>& shots,
                    const fs::path& savedData = {}) {
    fs::remove_all(out);
    if (!savedData.empty()) {
        fs::create_directories(out);
        fs::copy(savedData, out / "data", fs::copy_options::recursive);
    }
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

// ---- Every tab by keys, by the mouse and by touch --------------------------------------------------------

// One way of playing a menu: its input script, the line that ends it, the lines it logs in order
// (each page reached, each way out and the tab the focus lands on), and its screenshots.
struct WaysRun {
    std::string input;
    std::string quitOn;
    std::vector<std::string> lines;
    std::vector<LogShot> shots;
};

void ExpectWays(const GameRun& run, const fs::path& out, const WaysRun& ways) {
    ExpectRunWithoutFaults(run);
    ExpectInOrder(run, ways.lines);
    ExpectShotsMatch(run, out, kData, ways.shots);
}

// The main menu with one save, so that all five tabs show: each page that keeps the focus (load,
// options, quit) is opened and left, and each way back lands on the tab the page came from; the
// pages that act when chosen (new game, continue) end the runs.
TEST(TabbedMenuE2ETest, EveryMainMenuTabIsReachedAndLeftByKeysByTheMouseAndByTouch) {
    const fs::path saved = fs::path(VYN_E2E_OUTPUT_DIR) / "TabsWaysSave";
    const GameRun save = OnPumpStation(saved, "pause-save.input", "--- save Slot0 written", "", {});
    ExpectRunWithoutFaults(save);
    ASSERT_TRUE(fs::exists(saved / "data/Slot0.vyn")) << save.log;
    const std::vector<WaysRun> runs = {
        {"tabs-ways-main-keys.input",
         "--- set PumpStation loaded",
         {"--- main menu shown", "--- main menu: load", "--- load panel: shown",
          "--- main menu: back to the tabs", "--- main menu: focus on load", "--- main menu: options",
          "--- main menu: back to the tabs", "--- main menu: focus on options", "--- main menu: quit",
          "--- main menu: focus on quit", "--- main menu: quit", "--- main menu: back to the tabs",
          "--- main menu: focus on quit", "--- main menu: continue", "--- set PumpStation loaded"},
         {}},
        {"tabs-ways-main-pointer.input",
         "--- main menu: new game",
         {"--- main menu shown", "--- main menu: load", "--- load panel: shown", "--- main menu: back to the tabs",
          "--- main menu: focus on load", "--- main menu: options", "--- main menu: back to the tabs",
          "--- main menu: focus on options", "--- main menu: quit", "--- main menu: back to the tabs",
          "--- main menu: focus on quit", "--- main menu: new game"},
         {{"--- main menu: focus on quit", "tabs-pointer-quit-back.png", 39}}},
        {"tabs-ways-main-touch.input",
         "--- set PumpStation loaded",
         {"--- main menu shown", "--- main menu: load", "--- load panel: shown", "--- main menu: back to the tabs",
          "--- main menu: focus on load", "--- main menu: options", "--- main menu: back to the tabs",
          "--- main menu: focus on options", "--- main menu: quit", "--- main menu: back to the tabs",
          "--- main menu: focus on quit", "--- main menu: continue", "--- set PumpStation loaded"},
         {}},
    };
    for (const WaysRun& ways : runs) {
        SCOPED_TRACE(ways.input);
        const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / ("TabsWays-" + ways.input);
        ExpectWays(FromStartUp(out, ways.input, ways.quitOn, "", ways.shots, saved / "data"), out, ways);
    }
}

// Without a save Continue and Load are hidden: the tabs below them stand in their places and answer
// the pointer there.
TEST(TabbedMenuE2ETest, AFirstLaunchsTabsStandOneUnderAnotherAndAnswerThePointerThere) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TabsFirstLaunchPointer";
    const GameRun run = FromStartUp(out, "tabs-first-launch-pointer.input", "--- main menu: quit", "", {});
    ExpectRunWithoutFaults(run);
    ExpectInOrder(
        run, {"--- first launch", "--- main menu shown", "--- main menu: options", "--- main menu: quit"});
}

// The pause menu over the Pump Station: each page that keeps the focus (save, options, the main-menu
// warning, quit) is opened and left, each way back landing on its tab; Resume ends the runs.
TEST(TabbedMenuE2ETest, EveryPauseMenuTabIsReachedAndLeftByKeysByTheMouseAndByTouch) {
    const std::vector<std::string> pointerLines = {"--- pause menu shown",
                                                   "--- game paused",
                                                   "--- pause menu: save",
                                                   "--- load panel: shown",
                                                   "--- pause menu: options",
                                                   "--- pause menu: main menu",
                                                   "--- pause menu: back to the tabs",
                                                   "--- pause menu: focus on main menu",
                                                   "--- pause menu: quit",
                                                   "--- pause menu: back to the tabs",
                                                   "--- pause menu: focus on quit",
                                                   "--- pause menu: resume",
                                                   "--- game unpaused"};
    const std::vector<WaysRun> runs = {
        {"tabs-ways-pause-keys.input",
         "--- game unpaused",
         {"--- pause menu shown", "--- game paused", "--- pause menu: save", "--- load panel: shown",
          "--- pause menu: back to the tabs", "--- pause menu: focus on save", "--- pause menu: options",
          "--- pause menu: back to the tabs", "--- pause menu: focus on options", "--- pause menu: main menu",
          "--- pause menu: back to the tabs", "--- pause menu: focus on main menu", "--- pause menu: quit",
          "--- pause menu: focus on quit", "--- pause menu: resume", "--- game unpaused"},
         {}},
        {"tabs-ways-pause-pointer.input", "--- game unpaused", pointerLines, {}},
        {"tabs-ways-pause-touch.input",
         "--- game unpaused",
         pointerLines,
         {{"--- pause menu: options", "tabs-touch-pause-options.png", 30}}},
    };
    for (const WaysRun& ways : runs) {
        SCOPED_TRACE(ways.input);
        const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / ("TabsWays-" + ways.input);
        ExpectWays(OnPumpStation(out, ways.input, ways.quitOn, "", ways.shots), out, ways);
    }
}

} // namespace
