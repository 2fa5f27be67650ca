/*
 * Plays a parsed input script through the real frame loop and checks what a component sees of it.
 * Once attached to the engine, Input applies the script entries that are due as each frame begins,
 * so Update reads the new state in that same frame. Application events reach the listener through
 * its callbacks, in script order.
 */
#include "tests/support/FrameStepper.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Notes what reaches a component: the application events and, each Update, the latched input.
class Listener : public Component {
public:
    std::vector<std::string> heard;
    // Gets one entry per Update, so its index is the frame number minus one.
    std::vector<bool> held;
    void Update() override { held.push_back(Input::State().GetMouseButton(MouseButton::Left)); }
    void OnApplicationFocus(bool focus) override { heard.push_back(focus ? "focus" : "no focus"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST(InputFrameTest, ScriptEventsReachComponentsThroughTheFrameLoop) {
    auto script = InputScript::Parse("0 down 1 1\n"
                                     "0.05 up 1 1 / focus lost\n"
                                     "0.05 pause\n"
                                     "0.1 resume / focus gained\n"
                                     "0.2 quit\n",
                                     "frame.input");
    ASSERT_TRUE(script) << script.Error();
    test::FrameStepper stepper;
    Input input(std::move(script).Value());
    // Attached before the first step, because the press at time 0 belongs to frame 1.
    input.Attach(stepper.Engine());
    auto* listener = stepper.Scene().CreateObject("Listener")->AddComponent<Listener>();

    // Frame n starts at (n - 1) / 60 s: the press is in frame 1, the release in frame 4.
    stepper.Step(4);
    EXPECT_EQ(listener->held, (std::vector<bool>{true, true, true, false}));
    // Both entries at 0.05 s fall in frame 4, and the slash puts two events on one line.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"no focus", "pause"}));
    stepper.Step(3);
    // 0.1 s is 6/60, the start of frame 7, which is the last of these three steps.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"no focus", "pause", "resume", "focus"}));
    EXPECT_FALSE(stepper.Engine().QuitRequested());
    stepper.Step(6);
    EXPECT_TRUE(stepper.Engine().QuitRequested());
    // 0.2 s is 12/60, so quit arrives in frame 13, and 4 + 3 + 6 = 13.
    EXPECT_EQ(stepper.Engine().FramesRun(), 13);
    EXPECT_TRUE(input.ScriptFinished());
    stepper.Engine().Shutdown();
    EXPECT_EQ(listener->heard.back(), "quit");
}

TEST(InputFrameTest, WithoutAnInputTheStateIsEmpty) {
    EXPECT_EQ(Input::Current(), nullptr);
    // State can be read with no Input present and then answers an empty state, so components need
    // no check of their own.
    EXPECT_FALSE(Input::State().GetMouseButton(MouseButton::Left));
    EXPECT_EQ(Input::State().TouchCount(), 0);
}

} // namespace
