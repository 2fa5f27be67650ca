// The real executable drawing a scene headless: its screenshot must be the reference picture.
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& path) {
    return "'" + path.string() + "'";
}

TEST(MediaE2ETest, HeadlessScreenshotOfTheTestSceneMatchesTheReference) {
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "HeadlessScreenshot";
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path content = fs::path(VYN_SOURCE_DIR) / "tests/engine/render/data/scene";
    const std::string command = "cd " + Quote(out) + " && " + Quote(VYN_EXECUTABLE) +
                                " --headless --frames 3 --size 160x120 --content " + Quote(content) +
                                " --data-dir data --screenshot-at 2:scene.png > log.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(out / "log.txt");
    std::stringstream log;
    log << logFile.rdbuf();
    ASSERT_EQ(status, 0) << log.str();
    EXPECT_NE(log.str().find("screenshot: frame 2 written to scene.png"), std::string::npos) << log.str();
    // A material whose texture is missing draws nothing and is reported once.
    EXPECT_NE(log.str().find("Textures/NoSuchTexture"), std::string::npos) << log.str();
    EXPECT_TRUE(testsupport::MatchesReference(
        out / "scene.png", fs::path(VYN_SOURCE_DIR) / "tests/engine/render/data/scene-render.png", out));
}

} // namespace
