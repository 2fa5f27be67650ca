// The sidebar demo played headless with the pointer: the side picture, its grey caption, the jewels
// and the menu's arrow and backing follow the line under the pointer; the screenshots wait for the
// lines the sidebar logs as it switches and shows a panel, and are the references.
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
    // Each picture: what the player sees some frames after the line it waits for.
    const std::vector<testsupport::LogShot> shots = {
        // the entry delay over: the first line, its eye and caption
        {"--- text menu CommandMenu takes input", "sidebar-first-line.png", 29},
        // the pointer on the third line: the static of the switch
        {"--- sidebar Sidebar switching to SideItems", "sidebar-switching.png", 3},
        // the third line's bag, caption and jewel
        {"--- sidebar Sidebar shows SideItems", "sidebar-third-line.png", 18},
        // the pointer on the second line: its speech bubble
        {"--- sidebar Sidebar shows SideTalk", "sidebar-second-line.png", 18},
        // the pointer off the menu: the default picture and caption
        {"--- sidebar Sidebar shows SideDefault", "sidebar-no-line.png", 18},
    };
    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) +
                 " --headless --frames 900 --size 640x360 --scene SidebarDemo --data-dir data"
                 " --quit-on 'written to sidebar-no-line.png' --input " +
                 testsupport::ShellQuoted(fs::path(VYN_SOURCE_DIR) / "tests/e2e/data/sidebar-demo.input") +
                 testsupport::ScreenshotOnArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("exception in"), std::string::npos) << run.log;
    testsupport::ExpectShotsMatch(run, out, fs::path(VYN_SOURCE_DIR) / "tests/e2e/data", shots);
}

} // namespace
