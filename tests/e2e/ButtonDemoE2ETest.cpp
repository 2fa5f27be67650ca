// The real executable playing the button demo headless with an input script: the image button
// glows and is pressed, a button switches the pointer's look through a menu object, another opens the
// pop-up, which a tap too early leaves open and a later tap closes, and the resting pointer fades.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(ButtonDemoE2ETest, PointsPressesOpensAndClosesThePopup) {
    const char* builtContent = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(builtContent, nullptr) << "VYN_TEST_CONTENT is not set";
    const fs::path out = fs::path(VYN_E2E_OUTPUT_DIR) / "ButtonDemo";
    fs::remove_all(out);

    // Each picture: what the player sees some frames after the line the buttons, the pointer or the
    // pop-up log.
    const std::vector<testsupport::LogShot> shots = {
        // pointed at, the star button lit up and glows
        {"--- button StarButton glows", "buttons-star-glow.png", 8},
        // tapped: its pressed frame
        {"--- button StarButton pressed", "buttons-star-pressed.png"},
        // the Pointer button turned the pointer into a star
        {"--- pointer looks like StarCursor", "buttons-pointer-skin.png", 18},
        // still up after a tap in its first second
        {"--- pop-up OptionsPopup(Clone) stays: tapped too soon", "buttons-popup-stays.png"},
        // a later tap closed it
        {"--- pop-up OptionsPopup(Clone) closed", "buttons-popup-closed.png"},
        // the pointer rested after that tap and faded out
        {"--- pop-up OptionsPopup(Clone) closed", "buttons-pointer-faded.png", 128},
    };
    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) + " --headless --frames 1200 --size 320x180 --content " +
                 testsupport::ShellQuoted(builtContent) + " --scene ButtonDemo --data-dir data" +
                 " --quit-on 'written to buttons-pointer-faded.png' --input " +
                 testsupport::ShellQuoted(fs::path(VYN_SOURCE_DIR) / "tests/e2e/data/buttons.input") +
                 testsupport::ScreenshotOnArguments(shots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    testsupport::ExpectShotsMatch(run, out, fs::path(VYN_SOURCE_DIR) / "tests/e2e/data", shots);
}

} // namespace
