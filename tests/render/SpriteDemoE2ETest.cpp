// The real executable playing the sprite demo headless: its screenshot is the same reference picture.
#include "tests/support/GameRun.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the game executable through the shell for 41 headless frames in a freshly emptied folder,
// then checks its exit status, its log and the picture it saved against the 640x360 reference.
TEST(SpriteDemoE2ETest, PlayerSeesTheReferencePicture) {
    const fs::path out = fs::path(VYN_TEST_OUTPUT_DIR) / "SpriteDemoE2E";
    // A picture left by an earlier run could otherwise pass the comparison even if this run saved
    // none.
    fs::remove_all(out);
    const fs::path content = testsupport::ContentWithMainScene(out, "SpriteDemo.json");
    ASSERT_FALSE(content.empty());

    // The shot is taken at frame 40, so the run must last at least 41 frames.
    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) + " --headless --frames 41 --size 640x360 --content " +
                 testsupport::ShellQuoted(content) + " --scene Main --data-dir data --screenshot-at 40:sprite-demo.png");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    EXPECT_TRUE(testsupport::MatchesReference(out / "sprite-demo.png",
                                              fs::path(VYN_TEST_DATA_DIR) / "sprite-demo-x2.png", out));
}

} // namespace
