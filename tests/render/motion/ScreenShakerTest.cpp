// The screen shaker: easing curves, whole-pixel offsets from the rest position, which root moves, the
// settle that ends a shake, shakes back to back, and shakes queued before set-up.
#include "src/render/ScreenShaker.h"

#include "tests/support/GameServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using game::ScreenShaker;
using Easing = ScreenShaker::ScreenShake::ShakeEasing;

// The factor is the expected multiplier of the shake's distance at time t of a shake lasting the
// given duration.
struct EaseCase {
    const char* label;
    Easing easing;
    float t;
    float duration;
    float factor;
};

void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << c.label;
}

class ShakeEasingTest : public ::testing::TestWithParam<EaseCase> {};

// The factor is a static function of its arguments, so no scene is needed. The finite check
// reports a division by zero as such, apart from a missed tolerance.
TEST_P(ShakeEasingTest, ScalesTheAmplitude) {
    const EaseCase& c = GetParam();
    const float factor = ScreenShaker::EasingFactor(c.easing, c.t, c.duration);
    EXPECT_TRUE(std::isfinite(factor));
    EXPECT_NEAR(factor, c.factor, 1e-6f);
}

// The ramps take half the duration. With duration 2, easing in at 0.5 gives 0.5 / 1 = 0.5, and
// easing out at 1.5 gives (2 - 1.5) / 1 = 0.5. A duration of zero must give the full factor 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, ShakeEasingTest,
    ::testing::Values(EaseCase{"none is full at the start", Easing::NONE, 0, 2, 1},
                      EaseCase{"none is full at the end", Easing::NONE, 2, 2, 1},
                      EaseCase{"in starts at zero", Easing::EASE_IN, 0, 2, 0},
                      EaseCase{"in is half way at a quarter", Easing::EASE_IN, 0.5f, 2, 0.5f},
                      EaseCase{"in is full from the middle", Easing::EASE_IN, 1.5f, 2, 1},
                      EaseCase{"out is full until the middle", Easing::EASE_OUT, 0.5f, 2, 1},
                      EaseCase{"out is half at three quarters", Easing::EASE_OUT, 1.5f, 2, 0.5f},
                      EaseCase{"out ends at zero", Easing::EASE_OUT, 2, 2, 0},
                      EaseCase{"in out starts at zero", Easing::EASE_INOUT, 0, 2, 0},
                      EaseCase{"in out is full in the middle", Easing::EASE_INOUT, 1, 2, 1},
                      EaseCase{"in out is half at a quarter", Easing::EASE_INOUT, 0.5f, 2, 0.5f},
                      EaseCase{"in out ends at zero", Easing::EASE_INOUT, 2, 2, 0},
                      EaseCase{"no duration at no time stays finite", Easing::EASE_OUT, 0, 0, 1},
                      EaseCase{"in out of no duration stays finite", Easing::EASE_INOUT, 0, 0, 1}),
    [](const auto& info) {
        // Turns "in ends" style labels into names without spaces, such as InStartsAtZero for "in
        // starts at zero".
        std::string name;
        bool upper = true;
        for (const char* p = info.param.label; *p; ++p) {
            if (*p == ' ') {
                upper = true;
            } else {
                name += upper ? static_cast<char>(std::toupper(*p)) : *p;
                upper = false;
            }
        }
        return name;
    });

class ScreenShakerTest : public ::testing::Test {
protected:
    ScreenShakerTest() {
        sceneRoot = stepper.Scene().CreateObject("SceneRoot");
        // A rest position away from the origin, so a shake that put the root back to zero would be
        // noticed.
        sceneRoot->SetPosition({3, -2, 0});
        setRoot = stepper.Scene().CreateObject("SetRoot", sceneRoot);
        // Set after the parent has its place, as this is a world position. Being a child, the set
        // root is carried along by a full-screen shake.
        setRoot->SetPosition({10, 5, 1});
        // Setup is left to the tests, since one of them needs a shaker that has no roots yet.
        shaker = stepper.Scene().CreateObject("Director")->AddComponent<ScreenShaker>();
    }

    testsupport::ServiceFrames stepper;
    engine::Object* sceneRoot = nullptr;
    engine::Object* setRoot = nullptr;
    ScreenShaker* shaker = nullptr;
};

// Every frame the shaken root sits a whole number of pixels from its rest position, within the
// distance; the other root stays; at the end the root is back at rest exactly.
TEST_F(ScreenShakerTest, MovesTheChosenRootByWholePixelsAndPutsItBack) {
    // One shaker serves both rounds; the second starts after the first shake has ended and its
    // root is back.
    for (bool fullscreen : {true, false}) {
        engine::Object* moved = fullscreen ? sceneRoot : setRoot;
        shaker->Setup(sceneRoot, setRoot);
        const engine::Vector3 rest = moved->Position();
        // Local, because the world position of the set root changes whenever its parent is shaken.
        const engine::Vector3 otherRest = (fullscreen ? setRoot : sceneRoot)->LocalPosition();
        // Speed 30, distance 5 and duration 1 s, on both axes.
        shaker->AddScreenShake(30, 5, 1, true, true, fullscreen, Easing::NONE);
        bool movedAtAll = false;
        int frames = 0;
        // The body must run first: the shake is merely queued until a frame takes it up, so
        // testing CurrentShake beforehand would end the loop at once.
        do {
            stepper.Step();
            ++frames;
            const engine::Vector3 offset = moved->Position() - rest;
            EXPECT_EQ(offset.x, std::trunc(offset.x));
            EXPECT_EQ(offset.y, std::trunc(offset.y));
            EXPECT_EQ(offset.z, 0);
            EXPECT_LE(std::fabs(offset.x), 5);
            EXPECT_LE(std::fabs(offset.y), 5);
            movedAtAll = movedAtAll || offset.x != 0;
            EXPECT_EQ((fullscreen ? setRoot : sceneRoot)->LocalPosition(), otherRest);
        } while (ScreenShaker::CurrentShake() && frames < 600);
        EXPECT_TRUE(movedAtAll);
        // One second is 60 frames. There is no exact upper count, because the shake goes on past
        // its duration until the wave settles.
        EXPECT_GE(frames, 60);
        EXPECT_EQ(moved->Position(), rest) << (fullscreen ? "scene root" : "set root");
    }
}

TEST_F(ScreenShakerTest, AVerticalShakeStillEndsByTheHorizontalOffset) {
    shaker->Setup(sceneRoot, setRoot);
    const engine::Vector3 rest = sceneRoot->Position();
    shaker->AddScreenShake(20, 6, 0.5f, false, true, true, Easing::NONE);
    bool movedVertically = false;
    // At 60 frames a second these 30 frames cover the whole duration of 0.5 s.
    for (int frame = 0; frame < 30; ++frame) {
        stepper.Step();
        EXPECT_EQ(sceneRoot->Position().x, rest.x);
        movedVertically = movedVertically || sceneRoot->Position().y != rest.y;
    }
    EXPECT_TRUE(movedVertically);
    // Past its duration it settles: the horizontal wave decides the end, the vertical one does not.
    int settle = 0;
    while (ScreenShaker::CurrentShake() && settle < 600) {
        stepper.Step();
        ++settle;
    }
    // Tells a shake that ended by itself from one the frame cap cut off.
    EXPECT_LT(settle, 600);
    // The horizontal wave is still computed with that axis switched off, and its last value shows
    // that the shake ended near a zero crossing.
    EXPECT_LT(std::fabs(shaker->_shaker), 0.1f);
    EXPECT_EQ(sceneRoot->Position(), rest);
}

TEST_F(ScreenShakerTest, EaseInOutIsStillAtBothEndsAndFullInTheMiddle) {
    shaker->Setup(sceneRoot, setRoot);
    // t x speed = pi / 2 at the middle (0.5 s): the wave is at its top there.
    const float speed = 3.14159265f;
    shaker->AddScreenShake(speed, 8, 1, true, true, true, Easing::EASE_INOUT);
    const engine::Vector3 rest = sceneRoot->Position();
    stepper.Step();
    // After one frame t is 1/60 s: the ramp gives 1/30 and the sine about 0.052, so 8 x 1/30 x
    // 0.052 is about 0.014, which truncates to no movement.
    EXPECT_LT(std::fabs(shaker->_shakeX), 0.1f);
    EXPECT_EQ(sceneRoot->Position(), rest);
    // Frame 30 in total, t = 0.5 s, where ramp and wave peak together.
    stepper.Step(29);
    EXPECT_NEAR(shaker->_shakeX, 8, 0.01f);
    // Truncated toward zero: 7.99... shows as 7.
    EXPECT_GE(sceneRoot->Position().x - rest.x, 7);
    EXPECT_LE(sceneRoot->Position().x - rest.x, 8);
    // Frame 60, t = 1 s: the ramp is back at zero and the sine of pi is too.
    stepper.Step(30);
    EXPECT_LT(std::fabs(shaker->_shakeX), 0.1f);
}

// The two durations differ so that CurrentDuration tells which shake is running.
TEST_F(ScreenShakerTest, TheFrameThatEndsOneShakeStartsTheNextFromTheResetPosition) {
    shaker->Setup(sceneRoot, setRoot);
    const engine::Vector3 rest = sceneRoot->Position();
    shaker->AddScreenShake(40, 4, 0.5f, true, true, true, Easing::NONE);
    shaker->AddScreenShake(40, 4, 0.75f, true, true, true, Easing::NONE);
    // Adding a shake starts nothing; the next frame does.
    EXPECT_EQ(ScreenShaker::CurrentDuration(), 0);
    stepper.Step();
    EXPECT_EQ(ScreenShaker::CurrentDuration(), 0.5f);
    int frames = 1;
    // Leaves at the first change of duration. A frame with no shake would show 0 here and fail the
    // check for 0.75.
    while (ScreenShaker::CurrentDuration() == 0.5f && frames < 600) {
        stepper.Step();
        ++frames;
    }
    // Never a frame without a shake in between, and the second shake's rest is the true rest.
    EXPECT_EQ(ScreenShaker::CurrentDuration(), 0.75f);
    // Had the second shake taken its rest position while the root was still displaced, the root
    // would end up off its place for good.
    EXPECT_EQ(shaker->_sceneRootPos, rest);
    while (ScreenShaker::CurrentShake() && frames < 1200) {
        stepper.Step();
        ++frames;
    }
    EXPECT_EQ(sceneRoot->Position(), rest);
    EXPECT_EQ(ScreenShaker::CurrentDuration(), 0);
}

// The ten frames without roots must neither start the shake nor drop it from the queue.
TEST_F(ScreenShakerTest, AShakeQueuedBeforeSetupWaits) {
    shaker->AddScreenShake(40, 4, 0.5f, true, true, true, Easing::NONE);
    stepper.Step(10);
    EXPECT_FALSE(ScreenShaker::CurrentShake());
    EXPECT_EQ(shaker->_screenshakes.size(), 1u);
    shaker->Setup(sceneRoot, setRoot);
    stepper.Step();
    EXPECT_TRUE(ScreenShaker::CurrentShake());
    EXPECT_TRUE(shaker->_screenshakes.empty());
}

// 100 frames would be about 1.7 s, well past the 0.5 s duration, so a shake that ignored the time
// scale would move or end.
TEST_F(ScreenShakerTest, FrozenTimeHoldsTheShake) {
    shaker->Setup(sceneRoot, setRoot);
    shaker->AddScreenShake(40, 4, 0.5f, true, true, true, Easing::NONE);
    stepper.Step(10);
    const engine::Vector3 held = sceneRoot->Position();
    stepper.Time().SetTimeScale(0);
    stepper.Step(100);
    EXPECT_EQ(sceneRoot->Position(), held);
    EXPECT_TRUE(ScreenShaker::CurrentShake());
}

// Ten frames are about 0.17 s of a 2 s shake, so it is still running when its object goes.
// Afterwards the shaker pointer dangles, and the checks use the root and the static state alone; a
// current shake left behind there would reach later tests in the same process.
TEST_F(ScreenShakerTest, DestroyingTheShakerMidShakePutsTheRootBack) {
    shaker->Setup(sceneRoot, setRoot);
    const engine::Vector3 rest = sceneRoot->Position();
    shaker->AddScreenShake(40, 4, 2, true, true, true, Easing::NONE);
    stepper.Step(10);
    stepper.Scene().DestroyImmediate(&shaker->GetObject());
    EXPECT_EQ(sceneRoot->Position(), rest);
    EXPECT_FALSE(ScreenShaker::CurrentShake());
}

} // namespace
