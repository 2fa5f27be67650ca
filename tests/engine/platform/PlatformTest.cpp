/*
 * Tests the platform's name and its static switches, which hold their state for the whole process.
 * Each test runs between two resets, changes switches through the setters and reads them back
 * through the getters. The last test also puts callbacks in the backend slots and logs what
 * reaches them.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Platform;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Reset(); }
    void TearDown() override { Platform::Reset(); }
};

TEST_F(PlatformTest, NamesThePlatformInLowerCase) {
#if defined(__linux__) && !defined(__ANDROID__)
    EXPECT_EQ(Platform::Name(), "linux");
    EXPECT_FALSE(Platform::IsWindows());
#endif
    // Runs on every platform, unlike the exact name above.
    for (char c : Platform::Name()) {
        EXPECT_FALSE(c >= 'A' && c <= 'Z');
    }
}

TEST_F(PlatformTest, SwitchesRecordTheirStateWithoutABackend) {
    EXPECT_FALSE(Platform::IsFullScreen());
    EXPECT_TRUE(Platform::IsCursorVisible());
    EXPECT_FALSE(Platform::QuitRequested());
    EXPECT_TRUE(Platform::RunsInBackground());
    // Each switch goes to the opposite of its default, so a setter that did nothing, or a reset
    // that missed one, fails below.
    Platform::SetFullScreen(true);
    Platform::SetCursorVisible(false);
    Platform::SetRunInBackground(false);
    Platform::Quit();
    EXPECT_TRUE(Platform::IsFullScreen());
    EXPECT_FALSE(Platform::IsCursorVisible());
    EXPECT_FALSE(Platform::RunsInBackground());
    EXPECT_TRUE(Platform::QuitRequested());
    Platform::Reset();
    EXPECT_FALSE(Platform::IsFullScreen());
    EXPECT_TRUE(Platform::IsCursorVisible());
    EXPECT_TRUE(Platform::RunsInBackground());
    EXPECT_FALSE(Platform::QuitRequested());
}

TEST_F(PlatformTest, BackendSlotsCarryEachChangeOut) {
    std::vector<std::string> calls;
    Platform::SetBackend({
        [&](bool on) { calls.push_back(on ? "fullscreen on" : "fullscreen off"); },
        [&](bool on) { calls.push_back(on ? "cursor on" : "cursor off"); },
        [&] { calls.push_back("quit"); },
    });
    Platform::SetFullScreen(true);
    Platform::SetCursorVisible(false);
    Platform::NoteFullScreen(false); // the player left full screen through the window: no call out
    Platform::Quit();
    // Exact order and count: a call out from NoteFullScreen would add a fourth entry, "fullscreen
    // off".
    EXPECT_EQ(calls, (std::vector<std::string>{"fullscreen on", "cursor off", "quit"}));
    // The noted change still replaces the true set earlier.
    EXPECT_FALSE(Platform::IsFullScreen());
}

} // namespace
