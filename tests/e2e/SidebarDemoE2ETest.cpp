// The sidebar demo played headless with the pointer: the side picture, its grey caption, the jewels
// and the menu's arrow and backing follow the line under the pointer; screenshots at chosen frames
// are the references.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(SidebarDemoE2ETest, TheSidebarFollowsTheLineUnderThePointer) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "SidebarDemo";
    fs::remove_all(out);
    // Each picture: what the player sees at that frame.
    const std::vector<testsupport::Shot> shots = {
        {60, "sidebar-first-line.png"},   // the entry delay over: the first line, its eye and caption
        {95, "sidebar-switching.png"},    // the pointer on the third line: the static of the switch
        {130, "sidebar-third-line.png"},  // the third line's bag, caption and jewel
        {190, "sidebar-second-line.png"}, // the pointer on the second line: its speech bubble
        {250, "sidebar-no-line.png"},     // the pointer off the menu: the default picture and caption
    };
    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) +
                 " --headless --frames 260 --size 640x360 --scene SidebarDemo --data-dir data --input " +
                 testsupport::ShellQuoted(fs::path(VYN_SOURCE_DIR) / "tests/e2e/data/sidebar-demo.input") +
                 testsupport::ScreenshotArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    testsupport::ExpectShotsMatch(run, out, fs::path(VYN_SOURCE_DIR) / "tests/e2e/data", shots);
}

} // namespace
