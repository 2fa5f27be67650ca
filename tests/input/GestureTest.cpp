// Gestures recognised from pointer sequences, by mouse and by touch, as handlers receive them.
#include "tests/input/InputFixture.h"

#include "engine/input/Key.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using game::InputFlag;
using uitest::Runs;

// A pointer sequence, one frame per ";"-separated step, actions of a step split by ",":
//   down X Y | up | move X Y        the left mouse button and the mouse
//   rdown | rup                     the right mouse button
//   touch X Y | touch2 X Y          the first or second finger goes down
//   tmove X Y | tup                 the first finger moves; every finger lifts
//   esc                             Escape is pressed
//   wait N                          N frames with nothing new
// Positions are screen pixels (origin bottom left).
void Apply(engine::InputCollector& pointer, const std::string& action) {
    std::istringstream in(action);
    std::string verb;
    float x = 0;
    float y = 0;
    in >> verb >> x >> y;
    const engine::Vector2 at{x, y};
    const engine::Vector2 here = pointer.State().mousePosition;
    if (verb == "down") {
        pointer.PressButton(engine::MouseButton::Left, at);
    } else if (verb == "up") {
        pointer.ReleaseButton(engine::MouseButton::Left, here);
    } else if (verb == "move") {
        pointer.MoveMouse(at);
    } else if (verb == "rdown") {
        pointer.PressButton(engine::MouseButton::Right, here);
    } else if (verb == "rup") {
        pointer.ReleaseButton(engine::MouseButton::Right, here);
    } else if (verb == "touch") {
        pointer.TouchDown(0, at);
    } else if (verb == "touch2") {
        pointer.TouchDown(1, at);
    } else if (verb == "tmove") {
        pointer.TouchMove(0, at);
    } else if (verb == "tup") {
        for (const engine::Touch& touch : std::vector<engine::Touch>(pointer.State().touches)) {
            pointer.TouchUp(touch.fingerId, touch.position);
        }
    } else if (verb == "esc") {
        pointer.PressKey(engine::keys::Escape());
    } else {
        ADD_FAILURE() << "unknown action " << action;
    }
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) {
        const auto first = part.find_first_not_of(' ');
        parts.push_back(first == std::string::npos ? std::string() : part.substr(first));
    }
    return parts;
}

struct GestureCase {
    const char* name;
    const char* steps;
    std::vector<std::string> expected;
    bool turboMouse = false;
};

std::ostream& operator<<(std::ostream& out, const GestureCase& c) {
    return out << c.name;
}

class GestureTest : public uitest::InputFixture, public ::testing::WithParamInterface<GestureCase> {
protected:
    void Play(const std::string& steps) {
        for (const std::string& step : Split(steps, ';')) {
            if (step.rfind("wait", 0) == 0) {
                Frames(std::stoi(step.substr(4)));
                continue;
            }
            Frame([&](engine::InputCollector& pointer) {
                for (const std::string& action : Split(step, ',')) {
                    if (!action.empty()) {
                        Apply(pointer, action);
                    }
                }
            });
        }
    }
};

// At 0.03 s a frame, a press is long (over 0.4 s) from its 14th frame after the first.
TEST_P(GestureTest, PointerSequencesGiveTheirGestures) {
    const GestureCase& c = GetParam();
    game::InputManager::Instance().TurboMouse = c.turboMouse;
    uitest::Recorder* recorder = AddRecorder("Recorder");
    // Put the pointer where the sequences begin, so that the first press is not also a move.
    Frame([](engine::InputCollector& p) { p.MoveMouse({100, 100}); });
    recorder->seen.clear();
    Play(c.steps);
    EXPECT_EQ(Runs(recorder->seen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, GestureTest,
    ::testing::Values(
        GestureCase{"MouseTap", "down 100 100; wait 3; up", {"MOUSE_DOWN", "TAP"}},
        GestureCase{"MouseTapThatMovedInsideTheTapRadius",
                    "down 100 100; move 160 100; move 227 100; up",
                    {"MOUSE_DOWN", "MOVE x2", "TAP"}},
        GestureCase{"MouseSwipePastTheTapRadius",
                    "down 100 100; move 160 100; move 229 100; up",
                    {"MOUSE_DOWN", "MOVE x2", "SWIPE|BACK"}},
        GestureCase{"MouseHold", "down 100 100; wait 20; up", {"MOUSE_DOWN", "HOLD x7", "RELEASE"}},
        GestureCase{"MouseHoldThatMovedInsideTheDragRadius",
                    "down 100 100; move 115 110; wait 19; up",
                    {"MOUSE_DOWN", "MOVE", "HOLD x7", "RELEASE"}},
        // Moved early: the distance counts from where the press began, judged once it is long.
        GestureCase{"MouseDragPastTheDragRadius",
                    "down 100 100; move 115 112; wait 15; move 200 100; up",
                    {"MOUSE_DOWN", "MOVE", "DRAG_BEGIN", "DRAG_UPDATE x2", "DRAG_UPDATE|MOVE", "DRAG_END"}},
        GestureCase{"TouchTap", "touch 100 100; wait 3; tup", {"MOUSE_DOWN", "TAP"}},
        GestureCase{"TouchSwipe", "touch 100 100; tmove 300 100; tup", {"MOUSE_DOWN", "MOVE", "SWIPE|BACK"}},
        GestureCase{"TouchHold", "touch 100 100; wait 20; tup", {"MOUSE_DOWN", "HOLD x7", "RELEASE"}},
        GestureCase{"TouchDrag",
                    "touch 100 100; wait 12; tmove 130 100; wait 2; tup",
                    {"MOUSE_DOWN", "MOVE", "DRAG_BEGIN", "DRAG_UPDATE", "DRAG_END"}},
        // The second finger lands a frame later; both rest from then on.
        GestureCase{"TwoRestingTouchesSkip",
                    "touch 100 100; touch2 140 100; wait 13; tup",
                    {"MOUSE_DOWN", "SKIP x12", "HOLD|SKIP", "RELEASE"}},
        GestureCase{"EscapeAlonePauses", "esc", {"PAUSE"}},
        GestureCase{"EscapeDuringAPress", "down 100 100; esc; up", {"MOUSE_DOWN", "PAUSE", "TAP"}},
        GestureCase{"PointerMovementWithoutAPress", "move 120 100; wait 2; move 130 90", {"MOVE x2"}},
        // The right button keeps the pointer active only on the frame it was pressed.
        GestureCase{"RightClickAlone", "rdown; wait 2; rup", {"MOUSE_DOWN", "TAP"}},
        GestureCase{"TurboMouseTapsEverySecondFrame",
                    "down 100 100, rdown; wait 3; rup, up",
                    {"MOUSE_DOWN", "TAP|MOUSE_DOWN", "MOUSE_DOWN", "TAP|MOUSE_DOWN"},
                    true}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

using GestureTimingTest = uitest::InputFixture;

TEST_F(GestureTimingTest, ATimeScaleOfZeroFreezesHoldTimingButNotInput) {
    uitest::Recorder* recorder = AddRecorder("Recorder");
    stepper.Time().SetTimeScale(0);
    Frame([](engine::InputCollector& p) { p.PressButton(engine::MouseButton::Left, {100, 100}); });
    Frames(30);
    Frame([](engine::InputCollector& p) { p.ReleaseButton(engine::MouseButton::Left, {100, 100}); });
    EXPECT_EQ(Runs(recorder->seen), (std::vector<std::string>{"MOUSE_DOWN", "TAP"}))
        << "a second of frozen time is still a short press";
}

TEST_F(GestureTimingTest, PointerUseIsNotedInTheStore) {
    game::InputManager::Instance();
    EXPECT_FALSE(game::Memory::Get("$computerKeyboard", false).ToBool());
    Frame([](engine::InputCollector& p) { p.PressButton(engine::MouseButton::Left, {10, 10}); });
    EXPECT_TRUE(game::Memory::Get("$computerKeyboard", false).ToBool());
    EXPECT_TRUE(game::InputManager::Instance().UsingKeyboard);
    EXPECT_FALSE(game::InputManager::Instance().DPad);
}

} // namespace
