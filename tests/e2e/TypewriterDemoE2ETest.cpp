// The real executable playing the printer demo headless with an input script: it prints a page with
// a portrait, holds, skips and ends the dialogue; screenshots at chosen frames are the references.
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

    // Each picture: what the player sees at that frame.
    const std::vector<testsupport::Shot> shots = {
        {40, "typewriter-printing.png"},    // the first page half printed, the speaker's portrait beside it
        {90, "typewriter-hold.png"},        // tapped: the page in full, holding with the hold glyphs
        {160, "typewriter-still-hold.png"}, // a long press is no tap: still holding
        {200, "typewriter-next-page.png"},  // tapped: the second page prints
        {240, "typewriter-skipped.png"},    // tapped: the second page in full, holding again
        {300, "typewriter-ended.png"},      // resting touches skip through to the end: the text is cleared
    };
    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) + " --headless --frames 301 --size 320x180 --content " +
                 testsupport::ShellQuoted(content) + " --scene Main --data-dir data --input " +
                 testsupport::ShellQuoted(fs::path(VYN_SOURCE_DIR) / "tests/e2e/data/typewriter.input") +
                 testsupport::ScreenshotArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    testsupport::ExpectShotsMatch(run, out, fs::path(VYN_SOURCE_DIR) / "tests/e2e/data", shots);
}

} // namespace
