// The whole path from an input script through the engine's input to the handlers, as a headless run
// with --input plays it.
#include "tests/input/InputFixture.h"
#include "tests/support/GameServices.h"

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

namespace {

// The runs without their lengths: which gestures came, in order.
std::vector<std::string> Kinds(const std::vector<game::InputFlag>& seen) {
    std::vector<std::string> kinds;
    for (std::string run : uitest::Runs(seen)) {
        kinds.push_back(run.substr(0, run.find(' ')));
    }
    return kinds;
}

TEST(ScriptedInputTest, AnInputScriptGivesTapHoldDragSkipAndPause) {
    testsupport::ResetGameState();
    auto script = engine::InputScript::Parse("0.10 tap 100 100\n"
                                             "0.50 hold 100 100 0.8\n"
                                             "2.00 drag 100 100 300 100 0.6\n"
                                             "3.00 touches 100 100 140 100 0.6\n"
                                             "4.00 key Escape\n"
                                             "4.20 move 50 50\n",
                                             "gestures.input");
    ASSERT_TRUE(script) << script.Error();
    testsupport::ServiceFrames stepper;
    auto renderer = engine::Renderer::Create({.headless = true, .width = 640, .height = 360});
    ASSERT_TRUE(renderer);
    engine::Input input(std::move(script).Value());
    input.Attach(stepper.Engine());
    auto* recorder = stepper.Scene().CreateObject("Recorder")->AddComponent<uitest::Recorder>();

    stepper.StepSeconds(4.5);
    EXPECT_TRUE(input.ScriptFinished());
    EXPECT_EQ(Kinds(recorder->seen),
              (std::vector<std::string>{"MOUSE_DOWN", "TAP",             // tap
                                        "MOUSE_DOWN", "HOLD", "RELEASE", // hold
                                        "MOUSE_DOWN", "MOVE", "DRAG_BEGIN|MOVE", "DRAG_UPDATE|MOVE",
                                        "DRAG_END",                                   // drag
                                        "MOUSE_DOWN", "SKIP", "HOLD|SKIP", "RELEASE", // two fingers
                                        "MOVE", // the pointer returns from the fingers to the mouse
                                        "PAUSE", "MOVE"}));
    // Script positions are window pixels from the top left; the events carry screen positions.
    EXPECT_EQ(recorder->positions.front(), (engine::Vector2{100, 260}));
    EXPECT_EQ(recorder->positions.back(), (engine::Vector2{50, 310}));
    testsupport::ResetGameState();
}

} // namespace
