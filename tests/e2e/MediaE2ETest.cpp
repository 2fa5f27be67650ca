// The real executable drawing a scene headless: its screenshot must be the reference picture.
#include "tests/support/GameRun.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MediaE2ETest, HeadlessScreenshotOfTheTestSceneMatchesTheReference) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "HeadlessScreenshot";
    fs::remove_all(out);
    const fs::path content = fs::path(VYN_SOURCE_DIR) / "tests/engine/render/data/scene";
    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) + " --headless --frames 3 --size 160x120 --content " +
                 testsupport::ShellQuoted(content) + " --scene Main --data-dir data --screenshot-at 2:scene.png");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("screenshot: frame 2 written to scene.png"), std::string::npos) << run.log;
    // A material whose texture is missing draws nothing and is reported once.
    EXPECT_NE(run.log.find("Textures/NoSuchTexture"), std::string::npos) << run.log;
    EXPECT_TRUE(testsupport::MatchesReference(
        out / "scene.png", fs::path(VYN_SOURCE_DIR) / "tests/engine/render/data/scene-render.png", out));
}

} // namespace
