// The screens demo played headless as a player would: the name typed into the keyboard is printed back
// and stored with its length, the jukebox opens and closes, and a line of the custom menu starts its
// dialogue node.
#include "tests/support/GameRun.h"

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

const fs::path kReferences = fs::path(VYN_SOURCE_DIR) / "tests/e2e/data";

TEST(MenusE2ETest, TheTypedNameIsPrintedBackAndTheScreensAnswerThePlayer) {
    const std::vector<Shot> shots = {
        {280, "menus-keyboard.png"}, // " Mara " typed on the hardware keyboard: 6/8
        {450, "menus-name.png"},     // Done pressed: the trimmed name and its length printed back
        {800, "menus-tuner.png"},    // the jukebox open, its first track playing from the disk
        {1180, "menus-drinks.png"},  // the custom menu on the left
        {1380, "menus-coffee.png"},  // "Coffee" chosen: its node
    };
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "MenusDemo";
    fs::remove_all(out);
    const GameRun run = testsupport::RunIn(
        out, ShellQuoted(VYN_EXECUTABLE) +
                 " --headless --size 640x360 --seed 5 --data-dir data --dialog DemoMenus" +
                 " --frames 1400 --input " + ShellQuoted(kReferences / "demo-menus.input") +
                 testsupport::ScreenshotArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("--- dialogue request DemoMenus node Coffee"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("--- dialogue request DemoMenus node Tea"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;

    const GameRun dump = testsupport::RunIn(out / "dump", ShellQuoted(VYN_SAVE_EXECUTABLE) + " dump " +
                                                              ShellQuoted(out / "data/Core_Memory.vyn"));
    ASSERT_EQ(dump.status, 0) << dump.log;
    const nlohmann::json state = nlohmann::json::parse(dump.log, nullptr, false);
    ASSERT_TRUE(state.is_object()) << dump.log;
    EXPECT_EQ(state.value("$playerName", ""), "Mara");
    EXPECT_EQ(state.value("$playerName_length", ""), "4");
    EXPECT_EQ(state.value("$block_pause", ""), "false");
    EXPECT_EQ(state.value("$ach_playBack", ""), "true");
    testsupport::ExpectShotsMatch(run, out, kReferences, shots);
}

} // namespace
