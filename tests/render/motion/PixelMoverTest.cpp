// The pixel mover: whole-pixel steps toward each point, arrival on either side, jumps, waits, the
// default loop with its pause, parent following, truncation toward zero and the sprite it drives.
#include "src/render/PixelMover.h"

#include "tests/render/motion/MotionFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace motiontest {
namespace {

using game::PixelMover;

class PixelMoverTest : public MotionFixture {
protected:
    // A mover on a new object at `start` (world), started.
    PixelMover* AddMover(engine::Vector3 start, engine::Object* parent = nullptr) {
        engine::Object* object = stepper.Scene().CreateObject("Walker", parent);
        object->SetPosition(start);
        auto* mover = object->AddComponent<PixelMover>();
        mover->endMoveCallback = [this] {
            ++ended;
        };
        Frames(1);
        return mover;
    }
    static PixelMover::MovePoint Point(float x, float y, float time, bool relative = true) {
        PixelMover::MovePoint point;
        point.point = {x, y};
        point.time = time;
        point.relative = relative;
        return point;
    }

    int ended = 0;
};

struct PathCase {
    const char* label;
    engine::Vector2 offset;
    float time;
    double frameStep;
    // Largest whole-pixel move of one frame.
    float maxStep;
    // Frames from taking the point to its completion, at least and at most.
    int minFrames;
    int maxFrames;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.label;
}

class MoverPathTest : public PixelMoverTest, public ::testing::WithParamInterface<PathCase> {};

// Every frame the walked position is a whole number of pixels from the start, moves toward the target
// without passing it, and the walk ends exactly on the target.
TEST_P(MoverPathTest, StepsWholePixelsAndEndsExactlyOnTheTarget) {
    const PathCase& c = GetParam();
    PixelMover* mover = AddMover({0, 0, 0});
    stepper.SetStep(c.frameStep);
    mover->Move(Point(c.offset.x, c.offset.y, c.time));
    engine::Vector3 last = mover->position;
    int frames = 0;
    while (ended == 0 && frames < 1000) {
        Frames(1);
        ++frames;
        const engine::Vector3 now = mover->position;
        EXPECT_EQ(now.x, std::trunc(now.x)) << "frame " << frames;
        EXPECT_EQ(now.y, std::trunc(now.y)) << "frame " << frames;
        EXPECT_LE(std::fabs(now.x - last.x), c.maxStep) << "frame " << frames;
        EXPECT_LE(std::fabs(now.y - last.y), c.maxStep) << "frame " << frames;
        // Never beyond the target, never back.
        EXPECT_LE(std::fabs(now.x), std::fabs(c.offset.x)) << "frame " << frames;
        EXPECT_LE(std::fabs(now.y), std::fabs(c.offset.y)) << "frame " << frames;
        EXPECT_GE(std::fabs(now.x), std::fabs(last.x)) << "frame " << frames;
        last = now;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
    EXPECT_EQ(mover->position.x, c.offset.x);
    EXPECT_EQ(mover->position.y, c.offset.y);
    // The object shows it from the next frame on, in whole local pixels.
    Frames(1);
    EXPECT_EQ(mover->GetObject().Position().x, c.offset.x);
    EXPECT_EQ(mover->GetObject().Position().y, c.offset.y);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MoverPathTest,
    ::testing::Values(
        // 10 px in 1 s: a step every 0.1 s, 2 or 3 per quarter-second frame; the step past 10 ends it.
        PathCase{"ten right in quarter second frames", {10, 0}, 1, 0.25, 3, 4, 5},
        PathCase{"ten left in quarter second frames", {-10, 0}, 1, 0.25, 3, 4, 5},
        PathCase{"ten right at sixty frames", {10, 0}, 1, 1.0 / 60, 1, 60, 67},
        PathCase{"diagonal steps both axes together", {-8, 8}, 0.8, 1.0 / 60, 1, 48, 55},
        PathCase{"uneven axes step apart", {12, -3}, 0.6, 1.0 / 60, 1, 36, 49},
        PathCase{"vertical only", {0, -20}, 0.5, 1.0 / 30, 2, 15, 17}),
    [](const auto& info) { return rendertest::CaseName(info.param.label); });

// Moving toward smaller values an axis arrives on reaching the target; toward larger values at the
// step that would pass it, and it is set back onto the target in that same frame.
TEST_F(PixelMoverTest, AnAxisArrivesOnReachingASmallerTargetButOneStepLaterForALargerOne) {
    auto framesFor = [this](float offset) {
        ended = 0;
        PixelMover* mover = AddMover({0, 0, 0});
        mover->Move(Point(offset, 0, 0.3f));
        int frames = 0;
        float furthest = 0;
        while (ended == 0 && frames < 120) {
            Frames(1);
            ++frames;
            furthest = std::max(furthest, std::fabs(mover->position.x));
        }
        EXPECT_EQ(furthest, std::fabs(offset));
        EXPECT_EQ(mover->position.x, offset);
        return frames;
    };
    const int down = framesFor(-3);
    const int up = framesFor(3);
    // A step every 0.1 s: the third step reaches -3; the fourth would pass +3.
    EXPECT_NEAR(down, 18, 1);
    EXPECT_NEAR(up, 24, 1);
}

struct SnapCase {
    const char* label;
    engine::Vector3 start;
    engine::Vector3 local;
};

void PrintTo(const SnapCase& c, std::ostream* out) {
    *out << c.label;
}

class MoverSnapTest : public PixelMoverTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(MoverSnapTest, TruncatesTheLocalPositionTowardZero) {
    const SnapCase& c = GetParam();
    PixelMover* mover = AddMover(c.start);
    EXPECT_EQ(mover->GetObject().LocalPosition(), c.local);
}

INSTANTIATE_TEST_SUITE_P(Snaps, MoverSnapTest,
                         ::testing::Values(SnapCase{"negative x up", {-3.7f, 2.6f, 1.5f}, {-3, 2, 1}},
                                           SnapCase{"negative y up", {3.7f, -2.6f, -0.5f}, {3, -2, 0}},
                                           SnapCase{"whole stays", {-4, 5, 2}, {-4, 5, 2}}),
                         [](const auto& info) { return rendertest::CaseName(info.param.label); });

TEST_F(PixelMoverTest, AnAbsolutePointOfNoTimeJumpsThereAtDepthZero) {
    PixelMover* mover = AddMover({5, 5, 7});
    mover->Move(Point(-20, 30, 0, false));
    Frames(1);
    EXPECT_EQ(mover->GetObject().Position(), (engine::Vector3{-20, 30, 0}));
    EXPECT_EQ(ended, 1);
    // A relative jump adds its depth change.
    auto point = Point(4, -6, 0);
    point.zDepth = 2;
    mover->Move(point);
    Frames(1);
    EXPECT_EQ(mover->GetObject().Position(), (engine::Vector3{-16, 24, 2}));
}

TEST_F(PixelMoverTest, AWaitingPointHoldsItsWholeTime) {
    PixelMover* mover = AddMover({0, 0, 0});
    auto hold = Point(0, 0, 2);
    hold.wait = true;
    mover->Move(hold);
    Seconds(1.9);
    EXPECT_EQ(ended, 0);
    Seconds(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(mover->position, (engine::Vector3{0, 0, 0}));
    // Without the wait the same point completes in the frame it is taken.
    mover->Move(Point(0, 0, 2));
    Frames(1);
    EXPECT_EQ(ended, 2);
}

TEST_F(PixelMoverTest, TheDefaultLoopPausesAtItsEndAndGoesOnWhenResumed) {
    engine::Object* object = stepper.Scene().CreateObject("Walker");
    auto* mover = object->AddComponent<PixelMover>();
    mover->defaultPath = {Point(4, 0, 0.2f), Point(-4, 0, 0.2f)};
    mover->loopDefault = true;
    mover->pauseAtLoopEnd = true;
    Frames(1);
    Seconds(1);
    EXPECT_TRUE(mover->paused);
    EXPECT_EQ(mover->position.x, 0);
    // Paused: nothing more is taken.
    Seconds(1);
    EXPECT_EQ(mover->position.x, 0);
    mover->Resume();
    Seconds(0.15);
    EXPECT_GT(mover->position.x, 0);
    Seconds(1);
    EXPECT_TRUE(mover->paused);
    EXPECT_EQ(mover->position.x, 0);
}

TEST_F(PixelMoverTest, FollowsItsParentWhilePaused) {
    engine::Object* parent = stepper.Scene().CreateObject("Root");
    parent->SetPosition({10, 0, 0});
    PixelMover* mover = AddMover({12, 3, 0}, parent);
    mover->paused = true;
    parent->SetPosition({15.5f, -2, 0});
    Frames(1);
    EXPECT_EQ(mover->GetObject().LocalPosition(), (engine::Vector3{2, 3, 0}));
    EXPECT_EQ(mover->GetObject().Position(), (engine::Vector3{17.5f, 1, 0}));
}

TEST_F(PixelMoverTest, ClearedMidMoveKeepsSteppingUntilTheNextPoint) {
    PixelMover* mover = AddMover({0, 0, 0});
    mover->Move(Point(100, 0, 1));
    Seconds(0.1);
    mover->Clear();
    const float at = mover->position.x;
    Seconds(0.1);
    EXPECT_GT(mover->position.x, at);
    EXPECT_EQ(ended, 0);
}

TEST_F(PixelMoverTest, APointDrivesTheSpritesAnimationAndMirroring) {
    game::TazzleSprite* sprite = AddSprite("Walker");
    manager->NewAnimation("Walker", "blink", 0, true, 1, 2, "", game::AnimationManager::OwnMode, true, false);
    auto* mover = sprite->GetObject().AddComponent<PixelMover>();
    mover->endMoveCallback = [this] {
        ++ended;
    };
    mover->linkAnimationToSpeed = true;
    mover->animSpeedMod = 0.15f;
    Frames(1);
    auto point = Point(-10, 0, 1);
    point.animationToPlay = "walk";
    point.flipHorizontal = true;
    mover->Move(point);
    Frames(1);
    EXPECT_EQ(sprite->lastAnimation, "walk");
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_TRUE(sprite->flipHorizontal);
    // The point's animation ended the scripted repeats of the name.
    EXPECT_TRUE(manager->repeatingSprites.empty());
    // trunc(0.15 x -10) = -1: truncation toward zero, not down.
    EXPECT_EQ(sprite->animationSpeed, -1);
    mover->paused = true;
    sprite->StopAnimation();
    mover->Resume();
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(sprite->GetCurrentCellIndex(), 0);
}

TEST_F(PixelMoverTest, ResumeReplaysOnlyTheCurrentPointsAnimation) {
    game::TazzleSprite* sprite = AddSprite("Walker");
    auto* mover = sprite->GetObject().AddComponent<PixelMover>();
    Frames(1);
    auto walk = Point(2, 0, 0.1f);
    walk.animationToPlay = "walk";
    auto stand = Point(0, 0, 1);
    stand.wait = true;
    mover->Move(walk);
    mover->Move(stand);
    Seconds(0.5);
    ASSERT_TRUE(mover->currentMovePoint);
    EXPECT_TRUE(mover->currentMovePoint->animationToPlay.empty());
    mover->paused = true;
    sprite->StopAnimation();
    mover->Resume();
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_FALSE(mover->paused);
}

TEST_F(PixelMoverTest, RandomTimeOnlyLengthensTheCopy) {
    PixelMover* mover = AddMover({0, 0, 0});
    auto point = Point(1, 0, 1);
    point.randomTime = 0.5f;
    for (int i = 0; i < 20; ++i) {
        mover->Move(point);
    }
    EXPECT_EQ(point.time, 1);
    ASSERT_EQ(mover->moveList->size(), 20u);
    bool varied = false;
    for (const auto& queued : *mover->moveList) {
        EXPECT_GE(queued.time, 1);
        EXPECT_LT(queued.time, 1.5f);
        varied = varied || queued.time != mover->moveList->front().time;
    }
    EXPECT_TRUE(varied);
}

} // namespace
} // namespace motiontest
