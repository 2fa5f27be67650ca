// The real executable playing the demo set headless with a pointer script: pointing captions an
// object, taps open the verb ring, verbs and an inventory item run the objects' actions, and the
// screenshots show the outline and the ring as a player sees them.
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

TEST(SetDemoE2ETest, ThePlayerPointsAtAndUsesTheSetsObjects) {
    const char* builtContent = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(builtContent, nullptr);
    const fs::path out = fs::path(VYN_TEST_OUTPUT_DIR) / "SetDemoE2E";
    fs::remove_all(out);
    // A content folder whose Main scene is the demo set, with the built sprite sheets, sounds and menus.
    const fs::path content = out / "content";
    fs::create_directories(content / "Scenes");
    fs::copy(fs::path(builtContent) / "Sprites", content / "Sprites", fs::copy_options::recursive);
    fs::copy(fs::path(builtContent) / "Audio", content / "Audio", fs::copy_options::recursive);
    fs::copy(fs::path(builtContent) / "Menus", content / "Menus", fs::copy_options::recursive);
    fs::copy_file(fs::path(builtContent) / "Scenes" / "SetDemo.json", content / "Scenes" / "Main.json");

    const std::string command =
        "cd " + Quote(out) + " && " + Quote(VYN_EXECUTABLE) +
        " --headless --frames 360 --size 640x360 --content " + Quote(content) + " --data-dir data --input " +
        Quote(fs::path(VYN_TEST_DATA_DIR) / "SetDemo.input") +
        " --screenshot-at 45:pointing.png --screenshot-at 195:ring.png > log.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(out / "log.txt");
    std::stringstream read;
    read << logFile.rdbuf();
    const std::string log = read.str();
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_EQ(log.find("warning: "), std::string::npos) << log;

    // In the order the script plays them.
    const char* expected[] = {
        "--- set menu over 4 objects",     "--- rollover <color=128,128,128><cap>Sign</color>",
        "--- set object Sign: look",       "--- set object Toolbox: use",
        "--- set object Door: useKeycard", "--- dialogue request Apartment node Evening",
        "--- set object Neighbor: talk",   "--- dialogue request Neighbor node Root",
    };
    std::size_t from = 0;
    for (const char* line : expected) {
        const std::size_t at = log.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing after offset " << from << ": " << line << "\n" << log;
        from = at;
    }
    // The pointed sign outlined; the ring open around the door with its "look" and "item" icons.
    EXPECT_TRUE(testsupport::MatchesReference(out / "pointing.png",
                                              fs::path(VYN_TEST_DATA_DIR) / "set-demo-pointing.png", out));
    EXPECT_TRUE(testsupport::MatchesReference(out / "ring.png",
                                              fs::path(VYN_TEST_DATA_DIR) / "set-demo-ring.png", out));
    // The door was never looked at: only the verbs tapped ran.
    EXPECT_EQ(log.find("--- set object Door: look"), std::string::npos) << log;
}

} // namespace
