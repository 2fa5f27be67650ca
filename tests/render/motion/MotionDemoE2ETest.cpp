// The real executable playing the motion demo headless: its mid-shake screenshot is the same reference
// picture as the in-process one.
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

TEST(MotionDemoE2ETest, PlayerSeesTheShakingReferencePicture) {
    const char* builtContent = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(builtContent, nullptr);
    const fs::path out = fs::path(VYN_TEST_OUTPUT_DIR) / "MotionDemoE2E";
    fs::remove_all(out);
    // A content folder whose Main scene is the motion demo, with the built sheets and font.
    const fs::path content = out / "content";
    fs::create_directories(content / "Scenes");
    fs::copy(fs::path(builtContent) / "Sprites", content / "Sprites", fs::copy_options::recursive);
    fs::copy(fs::path(builtContent) / "Fonts", content / "Fonts", fs::copy_options::recursive);
    fs::copy_file(fs::path(builtContent) / "Scenes" / "MotionDemo.json", content / "Scenes" / "Main.json");

    const std::string command = "cd " + Quote(out) + " && " + Quote(VYN_EXECUTABLE) +
                                " --headless --frames 46 --size 320x180 --content " + Quote(content) +
                                " --data-dir data --screenshot-at 45:motion-demo.png > log.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(out / "log.txt");
    std::stringstream log;
    log << logFile.rdbuf();
    ASSERT_EQ(status, 0) << log.str();
    EXPECT_EQ(log.str().find("error: "), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("has no glyph"), std::string::npos) << log.str();
    EXPECT_TRUE(testsupport::MatchesReference(out / "motion-demo.png",
                                              fs::path(VYN_TEST_DATA_DIR) / "motion-demo-shaking.png", out));
}

} // namespace
