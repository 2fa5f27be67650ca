/*
 * Feeds raw input into an InputCollector and checks the state it builds for a frame. BeginFrame
 * opens a frame and ages what the last one left: presses stop being new and ended touches go away,
 * while held keys and buttons stay. ApplySdlEvent translates SDL events into collector calls and
 * returns an application event for those that concern the whole program, such as focus loss or
 * quit. The results depend on the order of calls, because each test carries one collector through
 * several events.
 */
#include "engine/input/InputCollector.h"
#include "engine/input/SdlInput.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(InputCollectorTest, TouchPhasesFollowMovement) {
    InputCollector input;
    input.BeginFrame();
    input.TouchDown(3, {10, 10});
    input.TouchMove(3, {11, 10});
    // A touch that begins and moves within one frame still reports Began, so the start is not
    // lost. The touch is found by its place in the list, not by its finger id 3.
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Began);
    input.BeginFrame();
    input.TouchMove(3, {12, 10});
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Moved);
    input.BeginFrame();
    // A move event to the same position counts as no movement.
    input.TouchMove(3, {12, 10});
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Stationary);
    input.BeginFrame();
    input.TouchUp(3, {12, 10});
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Ended);
    input.BeginFrame();
    // An ended touch stays visible for the frame in which it ended and is dropped by the next
    // BeginFrame.
    EXPECT_EQ(input.State().TouchCount(), 0);
}

TEST(InputCollectorTest, HeldKeyRepeatsAreNotNewPresses) {
    InputCollector input;
    input.BeginFrame();
    input.PressKey(keys::Space());
    input.BeginFrame();
    // There was no release in between, so this is a repeat of a held key: GetKey stays true,
    // GetKeyDown does not fire again.
    input.PressKey(keys::Space());
    EXPECT_FALSE(input.State().GetKeyDown(keys::Space()));
    EXPECT_TRUE(input.State().GetKey(keys::Space()));
}

TEST(SdlInputTest, EventsBecomeScreenPixelsFromTheBottomLeftAndAppEvents) {
    InputCollector input;
    // A window of 640x360 drawn at 1280x720 pixels.
    const InputScreen screen{640, 360, 1280, 720};
    input.BeginFrame();
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 100;
    event.button.y = 60;
    // Plain input returns an empty result; just application events carry a value.
    EXPECT_FALSE(ApplySdlEvent(input, event, screen));
    EXPECT_TRUE(input.State().GetMouseButtonDown(MouseButton::Right));
    // The mouse comes in window units from the top left. Scaled by 2 it is (200, 120), and with y
    // counted from the bottom 720 - 120 = 600.
    EXPECT_EQ(input.State().mousePosition, (Vector2{200, 600}));

    // SDL_Event is a union, so it is cleared before another kind of event is filled in; otherwise
    // bytes of the previous one would remain.
    event = {};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 7;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    ApplySdlEvent(input, event, screen);
    ASSERT_EQ(input.State().TouchCount(), 1);
    // Finger positions are fractions of the window: 0.5 * 1280 = 640, and (1 - 0.25) * 720 = 540
    // from the bottom.
    EXPECT_EQ(input.State().touches[0].position, (Vector2{640, 540}));

    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(ApplySdlEvent(input, event, screen), ApplicationEvent::FocusLost);
    // The right button never got an up event; losing focus released it, as the release might go to
    // another window.
    EXPECT_FALSE(input.State().GetMouseButton(MouseButton::Right));
    event = {};
    event.type = SDL_QUIT;
    EXPECT_EQ(ApplySdlEvent(input, event, screen), ApplicationEvent::Quit);
}

TEST(SdlInputTest, PadButtonsAndTriggersPressPastHalfAndLetGoBelowAQuarter) {
    InputCollector input;
    const InputScreen screen{640, 360, 640, 360};
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    ApplySdlEvent(input, event, screen);
    EXPECT_TRUE(input.State().GetPadButtonDown(PadButton::South));
    event.type = SDL_CONTROLLERBUTTONUP;
    ApplySdlEvent(input, event, screen);
    EXPECT_FALSE(input.State().GetPadButton(PadButton::South));

    // The trigger's travel: pressed at half, still held above a quarter, let go below it.
    const struct {
        Sint16 value;
        bool held;
    } travel[] = {{8000, false}, {16383, false}, {16384, true}, {12000, true}, {8191, false}, {32767, true}};
    // The steps share one collector, so their order matters: 12000 counts as held because 16384
    // pressed the trigger before it, while 8000 at the start does not. The gap between the two
    // limits keeps a trigger resting near one of them from flickering.
    for (const auto& step : travel) {
        event = {};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        event.caxis.value = step.value;
        ApplySdlEvent(input, event, screen);
        EXPECT_EQ(input.State().GetPadButton(PadButton::RightTrigger), step.held) << step.value;
    }
    // Moving the right trigger's axis must leave the left one alone.
    EXPECT_FALSE(input.State().GetPadButton(PadButton::LeftTrigger));
    // A new frame ends the presses; losing focus lets go of the pad too.
    input.BeginFrame();
    EXPECT_FALSE(input.State().GetPadButtonDown(PadButton::RightTrigger));
    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ApplySdlEvent(input, event, screen);
    EXPECT_FALSE(input.State().GetPadButton(PadButton::RightTrigger));
}

TEST(PadButtonTest, NamesReadBackAndLettersNameTheFaceButtons) {
    // Relies on the values running from 0 without gaps and on RightTrigger being the last; a
    // button added after it would not be covered.
    for (int b = 0; b <= static_cast<int>(PadButton::RightTrigger); ++b) {
        const auto button = static_cast<PadButton>(b);
        EXPECT_EQ(PadButtonFromName(PadButtonName(button)), button) << PadButtonName(button);
    }
    // Letters are accepted in either case, here a small "a" and a capital "Y".
    EXPECT_EQ(PadButtonFromName("a"), PadButton::South);
    EXPECT_EQ(PadButtonFromName("Y"), PadButton::North);
    EXPECT_EQ(PadButtonFromName("dpadleft"), PadButton::DpadLeft);
    EXPECT_EQ(PadButtonFromName(""), std::nullopt);
    // Begins with a valid name, but the whole text has to match.
    EXPECT_EQ(PadButtonFromName("Southeast"), std::nullopt);
}

} // namespace
