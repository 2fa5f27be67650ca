// The real executable playing the motion demo headless: its mid-shake screenshot is the same reference
// picture as the in-process one.
#include "tests/support/GameRun.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MotionDemoE2ETest, PlayerSeesTheShakingReferencePicture) {
    const fs::path out = fs::path(VYN_TEST_OUTPUT_DIR) / "MotionDemoE2E";
    // Leftovers go first, so a motion-demo.png from an earlier run cannot stand in for one this
    // run failed to write.
    fs::remove_all(out);
    const fs::path content = testsupport::ContentWithMainScene(out, "MotionDemo.json");
    ASSERT_FALSE(content.empty());

    // Size 320x180 and frame 45 equal the shaking case of MotionDemoScreenshotTest, which compares
    // with the same reference picture, so a change here has to be made there too.
    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) + " --headless --frames 46 --size 320x180 --content " +
                 testsupport::ShellQuoted(content) + " --scene Main --data-dir data --screenshot-at 45:motion-demo.png");
    ASSERT_EQ(run.status, 0) << run.log;
    // Exit status zero is not enough: a logged error or a missing glyph fails the test even when
    // the picture matches.
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("has no glyph"), std::string::npos) << run.log;
    EXPECT_TRUE(testsupport::MatchesReference(out / "motion-demo.png",
                                              fs::path(VYN_TEST_DATA_DIR) / "motion-demo-shaking.png", out));
}

} // namespace
