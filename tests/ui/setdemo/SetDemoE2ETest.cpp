// The real executable playing the demo set headless with a pointer script: pointing captions an
// object in the dialogue box, taps open the verb ring, verbs and an inventory item run the objects' actions, and the
// screenshots show the outline and the ring as a player sees them.
#include "tests/support/GameRun.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(SetDemoE2ETest, ThePlayerPointsAtAndUsesTheSetsObjects) {
    const fs::path out = fs::path(VYN_TEST_OUTPUT_DIR) / "SetDemoE2E";
    fs::remove_all(out);
    const fs::path content = testsupport::ContentWithMainScene(out, "SetDemo.json");
    ASSERT_FALSE(content.empty());

    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) + " --headless --frames 840 --size 640x360 --content " +
                 testsupport::ShellQuoted(content) + " --scene Main --data-dir data --input " +
                 testsupport::ShellQuoted(fs::path(VYN_TEST_DATA_DIR) / "SetDemo.input") +
                 " --screenshot-at 45:pointing.png --screenshot-at 435:ring.png");
    const int status = run.status;
    const std::string& log = run.log;
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    // The only warning: the neighbour's dialogue asks for a portrait, and the demo GUI has no portrait
    // box yet.
    const std::string portraitWarning = "warning: --- profileBox: no portrait box is loaded";
    for (std::size_t at = log.find("warning: "); at != std::string::npos; at = log.find("warning: ", at + 1)) {
        EXPECT_EQ(log.compare(at, portraitWarning.size(), portraitWarning), 0) << log.substr(at, 120);
    }

    // In the order the script plays them.
    const char* expected[] = {
        "--- set menu over 4 objects",     "--- set object Diary: look",
        "--- set object Toolbox: use",     "--- set object Door: useKeycard",
        "--- dialogue request SetDemo node DoorKeycard",
        "--- set object Neighbor: talk",   "--- dialogue request Neighbor node Root",
    };
    std::size_t from = 0;
    for (const char* line : expected) {
        const std::size_t at = log.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing after offset " << from << ": " << line << "\n" << log;
        from = at;
    }
    // The pointed diary outlined and its name captioned in grey in the dialogue box; the ring open around the door with its "look" and "item" icons.
    EXPECT_TRUE(testsupport::MatchesReference(out / "pointing.png",
                                              fs::path(VYN_TEST_DATA_DIR) / "set-demo-pointing.png", out));
    EXPECT_TRUE(testsupport::MatchesReference(out / "ring.png",
                                              fs::path(VYN_TEST_DATA_DIR) / "set-demo-ring.png", out));
    // The door was never looked at: only the verbs tapped ran.
    EXPECT_EQ(log.find("--- set object Door: look"), std::string::npos) << log;
}

} // namespace
