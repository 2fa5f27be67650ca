// The real executable playing the printer demo headless with an input script: it prints a page with
// a portrait, holds, skips and ends the dialogue; the screenshots wait for the pages and holds the
// printer logs, and are the references.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(TypewriterDemoE2ETest, PrintsHoldsSkipsAndEndsTheDialogue) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TypewriterDemo";
    fs::remove_all(out);
    const fs::path content = testsupport::ContentWithMainScene(out, "TypewriterDemo.json");
    ASSERT_FALSE(content.empty());

    // Each picture: what the player sees some frames after the line it waits for.
    const std::vector<testsupport::LogShot> shots = {
        // the first page half printed, the speaker's portrait beside it
        {"--- printer Printer prints page 1", "typewriter-printing.png", 39},
        // tapped: the page in full, holding with the hold glyphs
        {"--- printer Printer holds after page 1", "typewriter-hold.png", 25},
        // a long press is no tap: still holding
        {"--- printer Printer holds after page 1", "typewriter-still-hold.png", 95},
        // tapped: the second page prints
        {"--- printer Printer prints page 2", "typewriter-next-page.png", 28},
        // tapped: the second page in full, holding again
        {"--- printer Printer holds after page 2", "typewriter-skipped.png", 26},
        // resting touches skip through to the end: the text is cleared
        {"--- printer Printer cleared page 3", "typewriter-ended.png", 24},
    };
    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) + " --headless --frames 900 --size 320x180 --content " +
                 testsupport::ShellQuoted(content) + " --scene Main --data-dir data" +
                 " --quit-on 'written to typewriter-ended.png' --input " +
                 testsupport::ShellQuoted(fs::path(VYN_SOURCE_DIR) / "tests/e2e/data/typewriter.input") +
                 testsupport::ScreenshotOnArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    testsupport::ExpectShotsMatch(run, out, fs::path(VYN_SOURCE_DIR) / "tests/e2e/data", shots);
}

} // namespace
