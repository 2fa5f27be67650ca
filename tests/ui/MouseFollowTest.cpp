// The pointer follower: whole world units, and the fade in while moving and out at rest.
#include "src/ui/MouseFollow.h"
#include "src/input/InputEvent.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

namespace {

using game::MouseFollow;

// Moves a pointer object by calling its MouseFollow and reads the result from the object's
// position and the alpha of its sprite's tint. Time advances in fixed steps of this length, so the
// fades can be checked at chosen moments between their start and end. The fixture's sprite starts
// fully transparent, and the tests make it visible by reporting a movement. The input block is
// shared static state, which the fixture clears after each test.
constexpr double kFrame = 0.02;

class MouseFollowTest : public testsupport::StateFixture {
protected:
    MouseFollowTest() : stepper(kFrame) {
        object = stepper.Scene().CreateObject("Pointer");
        // The depth of 5 differs from the z values passed to UpdatePosition, so a follower that
        // copied z would be noticed.
        object->SetPosition({0, 0, 5});
        sprite = object->AddComponent<game::TazzleSprite>();
        sprite->spriteSheet = rendertest::MakeSheet();
        // Three different colour channels with alpha 0: a fade that touched the colour as well
        // would show up.
        sprite->SetTintColor({0.5f, 0.25f, 1, 0});
        follow = object->AddComponent<MouseFollow>();
        follow->cursorSprite = sprite;
    }
    ~MouseFollowTest() override { game::InputManager::SetBlocked(false); }

    float Alpha() const { return sprite->tintColor.a; }
    void Seconds(double seconds) { stepper.StepSeconds(seconds); }
    // The position is the same on each call. A repeated call still counts as movement, since the
    // report itself restarts the fade in.
    void Move() { follow->UpdatePosition({1, 1, 0}); }

    testsupport::ServiceFrames stepper;
    engine::Object* object = nullptr;
    game::TazzleSprite* sprite = nullptr;
    MouseFollow* follow = nullptr;
};

struct PlaceCase {
    float x, y;
    float placedX, placedY;
};

class MouseFollowPlaceTest : public MouseFollowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MouseFollowPlaceTest, SitsOnWholeUnitsTruncatedTowardZero) {
    // Truncation differs from rounding down for negative values: -3.2 gives -3, not -4, and -0.5
    // gives 0.
    follow->UpdatePosition({GetParam().x, GetParam().y, -40});
    const engine::Vector3 at = object->Position();
    EXPECT_EQ(at.x, GetParam().placedX);
    EXPECT_EQ(at.y, GetParam().placedY);
    EXPECT_EQ(at.z, 5) << "the cursor keeps its own depth";
}

INSTANTIATE_TEST_SUITE_P(Positions, MouseFollowPlaceTest,
                         ::testing::Values(PlaceCase{12.7f, -3.2f, 12, -3}, PlaceCase{-0.5f, 0.9f, 0, 0},
                                           PlaceCase{-7.99f, 7.99f, -7, 7}, PlaceCase{40, -20, 40, -20}));

TEST_F(MouseFollowTest, MovementReachesItAsAnInputHandler) {
    EXPECT_EQ(follow->GetInputFlags(), game::InputFlag::MOVE);
    game::InputEvent event;
    event.Flags = game::InputFlag::MOVE;
    event.MousePosition = {30.6f, 10.2f};
    follow->HandleInput(event);
    EXPECT_EQ(object->Position(), (engine::Vector3{30, 10, 5}));
    EXPECT_EQ(follow->timeStill, 0);
}

TEST_F(MouseFollowTest, FadesInWhileMovingAndOutAfterASecondAtRest) {
    Move();
    Seconds(0.1);
    // Fading in takes 0.2 s, so half of that time gives about half the alpha.
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // At rest: still fully shown just before the second is up, then fading over half a second.
    Seconds(0.76);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // Now 1.26 s since the movement, 0.26 s into a fade of 0.5 s: 1 - 0.26 / 0.5 = 0.48, inside
    // the tolerance around 0.5.
    Seconds(0.3);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    // 1.52 s is past the end of the fade at 1.5 s.
    Seconds(0.26);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // The colour itself never changes.
    EXPECT_FLOAT_EQ(sprite->tintColor.r, 0.5f);
    EXPECT_FLOAT_EQ(sprite->tintColor.g, 0.25f);

    // A movement brings it back in full within 0.2 s.
    Move();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(MouseFollowTest, HiddenItNeitherMovesNorFades) {
    Move();
    Seconds(0.5);
    follow->HideCursor(true);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // The position stays at the {1, 1} of the earlier Move, so a movement made while hidden is
    // dropped and not caught up on later.
    follow->UpdatePosition({50, 50, 0});
    Seconds(0.5);
    EXPECT_EQ(object->Position(), (engine::Vector3{1, 1, 5}));
    EXPECT_FLOAT_EQ(Alpha(), 0);

    // Shown again it stays invisible until the pointer moves, then fades in.
    follow->HideCursor(false);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Move();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(MouseFollowTest, ShowingAVisibleCursorStartsItsFadeAtOnce) {
    Move();
    Seconds(0.3);
    // Showing the cursor counts as having rested for the full second already. Only 0.3 s have
    // passed since the movement, yet the fade starts here and is about half done 0.26 s later.
    follow->HideCursor(false);
    Seconds(0.26);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
}

TEST_F(MouseFollowTest, WhileInputIsBlockedItStaysPut) {
    game::InputManager::SetBlocked(true);
    follow->UpdatePosition({50, 50, 0});
    EXPECT_EQ(object->Position(), (engine::Vector3{0, 0, 5}));
    // The time at rest is left at its starting value too; a blocked movement must not start a fade
    // in.
    EXPECT_EQ(follow->timeStill, MouseFollow::STATIC_TIME);
}

TEST_F(MouseFollowTest, HideOnAwakeHidesTheCursorWhenItIsMade) {
    engine::Object* other = stepper.Scene().CreateObject("Other");
    // The object is inactive while the sprite and the flag are set, because both must be in place
    // when the follower wakes.
    other->SetActive(false);
    auto* otherSprite = other->AddComponent<game::TazzleSprite>();
    otherSprite->spriteSheet = rendertest::MakeSheet();
    auto* otherFollow = other->AddComponent<MouseFollow>();
    otherFollow->cursorSprite = otherSprite;
    otherFollow->hideOnAwake = true;
    other->SetActive(true);
    EXPECT_TRUE(otherFollow->hidden);
    EXPECT_FLOAT_EQ(otherSprite->tintColor.a, 0);
}

TEST_F(MouseFollowTest, SwitchesItsSpriteByRowName) {
    follow->SetCursorSprite("Box");
    EXPECT_EQ(sprite->getCurrentRowName(), "Box");
}

} // namespace
