// The real executable playing the printer demo headless with an input script: it prints a page with
// a portrait, holds, skips and ends the dialogue; screenshots at chosen frames are the references.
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

TEST(TypewriterDemoE2ETest, PrintsHoldsSkipsAndEndsTheDialogue) {
    const char* builtContent = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(builtContent, nullptr);
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "TypewriterDemo";
    fs::remove_all(out);
    // The built content with the printer demo as its Main scene.
    const fs::path content = out / "content";
    fs::create_directories(out);
    fs::copy(builtContent, content, fs::copy_options::recursive);
    fs::copy_file(content / "Scenes" / "TypewriterDemo.json", content / "Scenes" / "Main.json",
                  fs::copy_options::overwrite_existing);

    struct Shot {
        int frame;
        const char* name; // what the frame shows
    };
    const Shot shots[] = {
        {40, "typewriter-printing"},    // the first page half printed, the speaker's portrait beside it
        {90, "typewriter-hold"},        // tapped: the page in full, holding with the hold glyphs
        {160, "typewriter-still-hold"}, // a long press is no tap: still holding
        {200, "typewriter-next-page"},  // tapped: the second page prints
        {240, "typewriter-skipped"},    // tapped: the second page in full, holding again
        {300, "typewriter-ended"},      // resting touches skip through to the end: the text is cleared
    };
    std::string command = "cd " + Quote(out) + " && " + Quote(VYN_EXECUTABLE) +
                          " --headless --frames 301 --size 320x180 --content " + Quote(content) +
                          " --data-dir data --input " +
                          Quote(fs::path(VYN_SOURCE_DIR) / "tests/e2e/data/typewriter.input");
    for (const Shot& shot : shots) {
        command += " --screenshot-at " + std::to_string(shot.frame) + ":" + shot.name + ".png";
    }
    command += " > log.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(out / "log.txt");
    std::stringstream log;
    log << logFile.rdbuf();
    ASSERT_EQ(status, 0) << log.str();
    EXPECT_EQ(log.str().find("error: "), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("warning: "), std::string::npos) << log.str();
    for (const Shot& shot : shots) {
        EXPECT_TRUE(testsupport::MatchesReference(
            out / (std::string(shot.name) + ".png"),
            fs::path(VYN_SOURCE_DIR) / "tests/e2e/data" / (std::string(shot.name) + ".png"), out))
            << shot.name;
    }
}

} // namespace
