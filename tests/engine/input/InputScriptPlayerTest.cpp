/*
 * Plays parsed scripts through a player at 60 frames a second and checks, frame by frame, the
 * mouse, touch, key, pad, text and application input that comes out. Load turns a text into a new
 * player, and Frame advances that player to a frame's time and hands back the state of the one
 * collector it feeds. Frames are asked for in rising order, and some are skipped where nothing is
 * to be checked. Hear passes in a line between two frames, and its effect shows in a later one.
 */
#include "engine/input/InputScriptPlayer.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

constexpr int kHeight = 720;
constexpr double kStep = 1.0 / 60.0;

class PlayerTest : public ::testing::Test {
protected:
    // It returns void because gtest's ASSERT macros leave the function with a plain return. A
    // script that does not parse fails here with the parser's own message.
    void Load(const char* text) {
        auto result = InputScript::Parse(text, "test");
        ASSERT_TRUE(result) << result.Error();
        player = std::make_unique<InputScriptPlayer>(std::move(result).Value());
    }
    // Runs frame `frame` (time frame / 60) and answers its input.
    const InputState& Frame(int frame) {
        // The events replace those of the frame before, so apps shows the last frame alone. The
        // next call writes to the same collector, so finish reading a returned state before asking
        // for another frame.
        apps = player->Advance(input, frame * kStep, kHeight);
        return input.State();
    }

    InputCollector input;
    std::unique_ptr<InputScriptPlayer> player;
    std::vector<ApplicationEvent> apps;
};

TEST_F(PlayerTest, TapPressesInItsFrameAndReleasesOnTheNext) {
    Load("0.5 tap 120 80");
    // Frame 29 is at 0.483 s, just before the tap, and frame 30 is at 0.5 s, the first to reach
    // it.
    EXPECT_FALSE(Frame(29).GetMouseButton(MouseButton::Left));
    const InputState& down = Frame(30);
    EXPECT_TRUE(down.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(down.GetMouseButton(MouseButton::Left));
    // Window pixels from the top left become screen pixels from the bottom left.
    EXPECT_EQ(down.mousePosition, (Vector2{120, kHeight - 80}));
    const InputState& up = Frame(31);
    EXPECT_TRUE(up.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(up.GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(up.GetMouseButtonDown(MouseButton::Left));
    // The release is reported for one frame, like the press.
    EXPECT_FALSE(Frame(32).GetMouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(player->Finished());
}

TEST_F(PlayerTest, HoldReleasesInTheFirstFrameAtOrPastItsEnd) {
    Load("1 hold 10 10 0.5");
    EXPECT_TRUE(Frame(60).GetMouseButtonDown(MouseButton::Left));
    // The hold runs from 1 s to 1.5 s, frames 60 to 90, so the button has to stay down in the 29
    // frames between.
    for (int f = 61; f < 90; ++f) {
        ASSERT_TRUE(Frame(f).GetMouseButton(MouseButton::Left)) << f;
    }
    EXPECT_TRUE(Frame(90).GetMouseButtonUp(MouseButton::Left));
}

TEST_F(PlayerTest, DragMovesEveryFrameAndReleasesAfterReachingTheEnd) {
    // 60 pixels in 0.1 s means 60 pixels in six frames, or 10 a frame: x is 10 in frame 1 and 30
    // in frame 3.
    Load("0 drag 0 100 60 100 0.1");
    EXPECT_EQ(Frame(0).mousePosition, (Vector2{0, kHeight - 100}));
    EXPECT_NEAR(Frame(1).mousePosition.x, 10, 1e-3);
    EXPECT_NEAR(Frame(3).mousePosition.x, 30, 1e-3);
    Frame(4);
    Frame(5);
    // Frame 6 is at 0.1 s, the drag's end. The button is still down there, so the pointer is seen
    // at its goal before the release in frame 7, which does not move it.
    const InputState& end = Frame(6);
    EXPECT_EQ(end.mousePosition.x, 60);
    EXPECT_TRUE(end.GetMouseButton(MouseButton::Left));
    const InputState& release = Frame(7);
    EXPECT_TRUE(release.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(release.mousePosition.x, 60);
}

TEST_F(PlayerTest, RestingTouchesBeginThenStayStationaryThenEnd) {
    // 0.05 s is three frames: the fingers land in frame 0 and lift in frame 3.
    Load("0 touches 100 100 140 100 0.05");
    const InputState& began = Frame(0);
    ASSERT_EQ(began.TouchCount(), 2);
    EXPECT_EQ(began.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(began.touches[1].position, (Vector2{140, kHeight - 100}));
    EXPECT_NE(began.touches[0].fingerId, began.touches[1].fingerId);
    const InputState& resting = Frame(1);
    EXPECT_EQ(resting.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(resting.touches[1].phase, TouchPhase::Stationary);
    Frame(2);
    const InputState& ended = Frame(3);
    // Lifted fingers still count in the frame that reports them as ended, and are gone in the
    // next.
    ASSERT_EQ(ended.TouchCount(), 2);
    EXPECT_EQ(ended.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Frame(4).TouchCount(), 0);
}

TEST_F(PlayerTest, KeysTextAndApplicationEventsLastOneFrame) {
    // At 60 frames a second 0.1 s is frame 6 and 0.2 s is frame 12. The slash puts two events on
    // one line at one time.
    Load("0.1 key Escape / text hé\n0.1 pause\n0.2 quit");
    const InputState& pressed = Frame(6);
    EXPECT_TRUE(pressed.GetKeyDown(keys::Escape()));
    EXPECT_TRUE(pressed.GetKey(keys::Escape()));
    EXPECT_EQ(pressed.text, "hé");
    // Application events are not read from the input state: Advance returns them.
    EXPECT_EQ(apps, (std::vector<ApplicationEvent>{ApplicationEvent::Pause}));
    const InputState& after = Frame(7);
    EXPECT_FALSE(after.AnyKey());
    EXPECT_FALSE(after.AnyKeyDown());
    EXPECT_EQ(after.text, "");
    EXPECT_TRUE(apps.empty());
    Frame(12);
    EXPECT_EQ(apps, (std::vector<ApplicationEvent>{ApplicationEvent::Quit}));
}

TEST_F(PlayerTest, APadButtonLastsOneFrameOrItsSeconds) {
    // South has no seconds and lasts one frame. The trigger is held from 0.1 s for 0.1 s, so it
    // goes down in frame 6 and is up in frame 12.
    Load("0.1 pad South\n0.1 pad LeftTrigger 0.1");
    const InputState& pressed = Frame(6);
    EXPECT_TRUE(pressed.GetPadButtonDown(PadButton::South));
    EXPECT_TRUE(pressed.GetPadButtonDown(PadButton::LeftTrigger));
    const InputState& held = Frame(7);
    EXPECT_FALSE(held.GetPadButton(PadButton::South));
    EXPECT_FALSE(held.GetPadButtonDown(PadButton::LeftTrigger));
    EXPECT_TRUE(held.GetPadButton(PadButton::LeftTrigger));
    EXPECT_TRUE(Frame(11).GetPadButton(PadButton::LeftTrigger));
    EXPECT_FALSE(Frame(12).GetPadButton(PadButton::LeftTrigger));
    EXPECT_TRUE(player->Finished());
}

TEST_F(PlayerTest, EventsMissedBetweenFramesAllStartInTheNextFrame) {
    Load("0.001 down 1 1\n0.002 key a\n");
    // This is the player's first frame, at about 0.017 s. Both times have passed by then, and
    // neither event may be lost or put off to a later frame.
    const InputState& state = Frame(1);
    EXPECT_TRUE(state.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(state.GetKeyDown(*KeyFromName("a")));
}

TEST_F(PlayerTest, AWaitsPartCountsFromTheFrameAfterItsLine) {
    Load("0 key a\n"
         "wait --- door open\n"
         "0 key b\n"
         "0.05 key c\n");
    const Key b = *KeyFromName("b");
    const Key c = *KeyFromName("c");
    EXPECT_TRUE(Frame(0).GetKeyDown(*KeyFromName("a")));
    // No line has been heard, so b waits although its time of 0 is long past.
    for (int f = 1; f < 20; ++f) {
        ASSERT_FALSE(Frame(f).AnyKeyDown()) << f;
    }
    // A line holding the text, heard during frame 19: the part starts with frame 20.
    player->Hear("other line");
    // The wait's text may stand anywhere in the line heard.
    player->Hear("x --- door open y");
    EXPECT_TRUE(Frame(20).GetKeyDown(b));
    EXPECT_FALSE(Frame(21).AnyKeyDown());
    EXPECT_FALSE(Frame(22).AnyKeyDown());
    // 0.05 s after its part's start: three frames on.
    EXPECT_TRUE(Frame(23).GetKeyDown(c));
    // c is pressed for one frame, so another runs to let it go before the end is checked.
    Frame(24);
    EXPECT_TRUE(player->Finished());
}

TEST_F(PlayerTest, AWaitListensOnceTheWaitBeforeItWasHeardAndItsPartFollowsTheEventsAbove) {
    Load("0.1 key a\n"
         "wait --- door open\n"
         "0 key b\n"
         "wait --- done\n"
         "wait --- gone\n"
         "0 key d\n");
    // Heard before the wait above it: too early, it does not count.
    player->Hear("--- done");
    // Heard before "a" has started: it counts, but its part waits for "a" and starts the frame after.
    player->Hear("--- door open");
    EXPECT_FALSE(Frame(5).AnyKeyDown());
    EXPECT_TRUE(Frame(6).GetKeyDown(*KeyFromName("a")));
    EXPECT_TRUE(Frame(7).GetKeyDown(*KeyFromName("b")));
    // The waits for done and gone are still open, since the early done was dropped.
    EXPECT_FALSE(player->Finished());
    // Two waits in a row, both heard before the next frame: the part after them starts in it.
    player->Hear("--- done");
    player->Hear("--- gone");
    EXPECT_TRUE(Frame(8).GetKeyDown(*KeyFromName("d")));
    Frame(9);
    EXPECT_TRUE(player->Finished());
}

TEST_F(PlayerTest, AnEveryLineTapsEachPeriodUntilItsLineAndThePartAfterCountsFromThere) {
    // The repeat counts from the latest event above it, a at 0.1 s, and its first tap comes one
    // period after that, not at once.
    Load("0.1 key a\n"
         "every 0.1 tap 10 20 until --- closed\n"
         "0.05 key b\n");
    const Key a = *KeyFromName("a");
    const Key b = *KeyFromName("b");
    EXPECT_TRUE(Frame(6).GetKeyDown(a));
    // Taps at 0.2 and 0.3 s: frames 12 and 18, each released on the frame after.
    std::vector<int> pressed;
    for (int f = 7; f < 22; ++f) {
        if (Frame(f).GetMouseButtonDown(MouseButton::Left)) {
            pressed.push_back(f);
            EXPECT_FLOAT_EQ(input.State().mousePosition.y, kHeight - 20.0f);
        }
    }
    EXPECT_EQ(pressed, (std::vector<int>{12, 18}));
    // Heard during frame 21: no more taps, and the next part starts with frame 22.
    player->Hear("--- closed");
    // A third tap would have come at 0.4 s, frame 24, which this range covers. The part starts
    // with frame 22, so b at 0.05 s is due three frames later, in frame 25.
    for (int f = 22; f < 40; ++f) {
        const InputState& state = Frame(f);
        EXPECT_FALSE(state.GetMouseButtonDown(MouseButton::Left)) << f;
        EXPECT_EQ(state.GetKeyDown(b), f == 25) << f;
    }
    EXPECT_TRUE(player->Finished());
}

TEST_F(PlayerTest, AnEveryLineStartsAtMostOnceAFrameAfterALongFrame) {
    Load("every 0.1 key a until --- never\n");
    const Key a = *KeyFromName("a");
    // With no event above it the repeat counts from 0, so the first press is due at 0.1 s, after
    // this frame.
    Frame(0);
    // Two seconds in one frame: one press, not twenty, and the next one a period later.
    player->Advance(input, 2.0, kHeight);
    EXPECT_TRUE(input.State().GetKeyDown(a));
    // Half a period after the late press, so nothing new is pressed. The next press is due at 2.1
    // s.
    player->Advance(input, 2.05, kHeight);
    EXPECT_FALSE(input.State().GetKeyDown(a));
    player->Advance(input, 2.1, kHeight);
    EXPECT_TRUE(input.State().GetKeyDown(a));
    // A repeat goes on until its line is heard, and that holds the script open.
    EXPECT_FALSE(player->Finished());
}

TEST_F(PlayerTest, AnIfHeardEventStartsOnlyWhenItsLineWasHeardInItsPart) {
    Load("wait --- attempt\n"
         "0.1 key a if heard --- holds 3\n"
         "0.2 key b if heard --- holds 4\n"
         "wait --- attempt\n"
         "0.1 key c if heard --- holds 4\n"
         "0.2 key d if heard --- holds 3\n");
    const Key a = *KeyFromName("a");
    const Key b = *KeyFromName("b");
    const Key c = *KeyFromName("c");
    const Key d = *KeyFromName("d");
    EXPECT_TRUE(player->Listens());
    // Heard before its part's wait: it does not count for the part.
    player->Hear("--- holds 4");
    // Frame 1 runs before the wait is heard, so the part starts with frame 2: a is due in frame 8
    // and b in frame 14, both inside the loop.
    Frame(1);
    player->Hear("--- attempt");
    player->Hear("--- holds 3");
    std::vector<int> keys;
    for (int f = 2; f < 20; ++f) {
        const InputState& state = Frame(f);
        if (state.GetKeyDown(a)) keys.push_back('a');
        if (state.GetKeyDown(b)) keys.push_back('b');
    }
    EXPECT_EQ(keys, (std::vector<int>{'a'}));
    // The second attempt: "holds 3" was heard in the part before, so only the line heard anew counts.
    player->Hear("--- attempt");
    player->Hear("--- holds 4");
    keys.clear();
    // This part starts with frame 20, which puts c in frame 26 and d in frame 32.
    for (int f = 20; f < 40; ++f) {
        const InputState& state = Frame(f);
        if (state.GetKeyDown(c)) keys.push_back('c');
        if (state.GetKeyDown(d)) keys.push_back('d');
    }
    EXPECT_EQ(keys, (std::vector<int>{'c'}));
    // Events whose condition was not met, b and d here, are passed over and do not keep the script
    // from finishing.
    EXPECT_TRUE(player->Finished());
}

TEST_F(PlayerTest, AScriptWhoseWaitIsNeverHeardDoesNotFinish) {
    Load("0 key a\nwait --- never\n");
    Frame(0);
    Frame(1);
    EXPECT_FALSE(player->Finished());
    // An open wait keeps the player listening after the last event has run.
    EXPECT_TRUE(player->Listens());
}

} // namespace
