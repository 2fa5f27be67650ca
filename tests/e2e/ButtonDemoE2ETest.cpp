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

    // Each picture: what the player sees at that frame. The glow, the pressed frame, the pointer's
    // new look and its fading are steps of animations that log no line, so they stay on frames.
    const std::vector<testsupport::Shot> shots = {
        {90, "buttons-star-glow.png"},      // pointed at, the star button lit up and glows
        {124, "buttons-star-pressed.png"},  // tapped: its pressed frame
        {200, "buttons-pointer-skin.png"},  // the Pointer button turned the pointer into a star
        {460, "buttons-pointer-faded.png"}, // the pointer rested and faded out
    };
    // The pop-up logs the taps it answers: the picture after each.
    const std::vector<testsupport::LogShot> popupShots = {
        // still up after a tap in its first second
        {"--- pop-up OptionsPopup(Clone) stays: tapped too soon", "buttons-popup-stays.png"},
        // a later tap closed it
        {"--- pop-up OptionsPopup(Clone) closed", "buttons-popup-closed.png"},
    };
    const testsupport::GameRun run = testsupport::RunIn(
        out, testsupport::ShellQuoted(VYN_EXECUTABLE) + " --headless --frames 461 --size 320x180 --content " +
                 testsupport::ShellQuoted(builtContent) + " --scene ButtonDemo --data-dir data --input " +
                 testsupport::ShellQuoted(fs::path(VYN_SOURCE_DIR) / "tests/e2e/data/buttons.input") +
                 testsupport::ScreenshotArguments(shots) + testsupport::ScreenshotOnArguments(popupShots));
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("warning: "), std::string::npos) << run.log;
    testsupport::ExpectShotsMatch(run, out, fs::path(VYN_SOURCE_DIR) / "tests/e2e/data", shots);
    testsupport::ExpectShotsMatch(run, out, fs::path(VYN_SOURCE_DIR) / "tests/e2e/data", popupShots);
}

} // namespace
