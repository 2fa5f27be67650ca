#include "engine/input/InputCollector.h"
#include "engine/input/SdlInput.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(InputCollectorTest, TouchPhasesFollowMovement) {
    InputCollector input;
    input.BeginFrame();
    input.TouchDown(3, {10, 10});
    input.TouchMove(3, {11, 10});
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Began);
    input.BeginFrame();
    input.TouchMove(3, {12, 10});
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Moved);
    input.BeginFrame();
    input.TouchMove(3, {12, 10});
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Stationary);
    input.BeginFrame();
    input.TouchUp(3, {12, 10});
    EXPECT_EQ(input.State().touches[0].phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.State().TouchCount(), 0);
}

TEST(InputCollectorTest, HeldKeyRepeatsAreNotNewPresses) {
    InputCollector input;
    input.BeginFrame();
    input.PressKey(keys::Space());
    input.BeginFrame();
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
    EXPECT_FALSE(ApplySdlEvent(input, event, screen));
    EXPECT_TRUE(input.State().GetMouseButtonDown(MouseButton::Right));
    EXPECT_EQ(input.State().mousePosition, (Vector2{200, 600}));

    event = {};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 7;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    ApplySdlEvent(input, event, screen);
    ASSERT_EQ(input.State().TouchCount(), 1);
    EXPECT_EQ(input.State().touches[0].position, (Vector2{640, 540}));

    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(ApplySdlEvent(input, event, screen), ApplicationEvent::FocusLost);
    EXPECT_FALSE(input.State().GetMouseButton(MouseButton::Right));
    event = {};
    event.type = SDL_QUIT;
    EXPECT_EQ(ApplySdlEvent(input, event, screen), ApplicationEvent::Quit);
}

} // namespace
