// The scripted animation service: the four ways of playing, modes, random repeats with and without
// sync, stopping, tints and fades, all under time scale changes, and names that match nothing.
#include "tests/render/motion/MotionFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace motiontest {
namespace {

using game::AnimationManager;
using game::TazzleSprite;

// Drives the animation service frame by frame and checks what sprites and sound channels do. A
// test adds named sprites, gives an order through NewAnimation or SetColor, steps time on and then
// looks at play state, shown cell, tint or channel. Orders address sprites by name, so one call
// can reach several sprites or none. Durations, delayed starts, repeats and fades progress only
// while frames are stepped, which is why many tests count frames of 1/60 s.
class AnimationManagerTest : public MotionFixture {
protected:
    int SoundChannel(const char* clip) const { return audio->FindClipForSound(clip, true); }

    // The frames (counted from 1) in which the sprite started playing, over `frames` frames.
    static std::vector<int> Starts(std::vector<TazzleSprite*> sprites, test::FrameStepper& stepper,
                                   int frames, std::size_t which) {
        std::vector<int> starts;
        // A sprite that already plays when the watch begins is not counted as a start in frame 1.
        bool was = sprites[which]->isPlaying();
        for (int frame = 1; frame <= frames; ++frame) {
            stepper.Step();
            const bool now = sprites[which]->isPlaying();
            // Only the change from standing to playing counts: a sprite seen playing in frames 3,
            // 4 and 7 gives 3 and 7. A stop and restart inside one frame stays unseen, because the
            // state is read once per step.
            if (now && !was) {
                starts.push_back(frame);
            }
            was = now;
        }
        return starts;
    }
};

TEST_F(AnimationManagerTest, FindsSpritesByExactNameInListOrder) {
    TazzleSprite* first = AddSprite("Cat");
    AddSprite("Dog");
    TazzleSprite* second = AddSprite("Cat");
    AddSprite("cat");
    EXPECT_EQ(manager->FindSpritesWithName("Cat"), (std::vector<TazzleSprite*>{first, second}));
    EXPECT_EQ(manager->GetSprite("Cat"), first);
    EXPECT_EQ(manager->GetSprite("Cow"), nullptr);
    // A destroyed sprite drops out; the caller's later changes to its own list are not seen.
    stepper.Scene().DestroyImmediate(&first->GetObject());
    // The manager works on its own list, so emptying the fixture's list must not take the second
    // Cat away from it.
    spriteList.clear();
    EXPECT_EQ(manager->FindSpritesWithName("Cat"), (std::vector<TazzleSprite*>{second}));
}

TEST_F(AnimationManagerTest, ImmediatePlayStartsEverySpriteOfTheNameWithItsSound) {
    TazzleSprite* a = AddSprite("Cat");
    TazzleSprite* b = AddSprite("Cat");
    TazzleSprite* other = AddSprite("Dog");
    // The arguments after the two names are the duration (0 for no cap), the repeat flag, the
    // shortest and longest interval, the sound, the mode, the sync flag and the add flag. With all
    // three flags off the animation starts within the call, so no frame is stepped before the
    // checks.
    manager->NewAnimation("Cat", "walk", 0, false, 0, 0, "Short", AnimationManager::OwnMode, false, false);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(a->lastAnimation, "walk");
    EXPECT_GE(SoundChannel("Short"), 0);
}

TEST_F(AnimationManagerTest, ANameThatMatchesNothingStillPlaysTheSoundOfTheImmediateWay) {
    TazzleSprite* other = AddSprite("Dog");
    manager->NewAnimation("Nobody", "walk", 0, false, 0, 0, "Short", AnimationManager::OwnMode, false, false);
    EXPECT_FALSE(other->isPlaying());
    // The sound does not depend on finding a sprite here, unlike in a repeat, which ends silently
    // when the name matches nothing.
    EXPECT_GE(SoundChannel("Short"), 0);
    // A missing sound plays nothing and breaks nothing.
    manager->NewAnimation("Dog", "walk", 0, false, 0, 0, "NoSuchClip", AnimationManager::OwnMode, false,
                          false);
    EXPECT_TRUE(other->isPlaying());
}

// One mode number handed to NewAnimation and what it must make of the looping walk animation. Two
// seconds are enough for a single pass to end, so the play state then separates the modes that
// loop from those that run once.
struct ModeCase {
    const char* label;
    int mode;
    game::TazzleAnimationMode expected;
    bool playingAfterTwoSeconds;
};

// GoogleTest finds this overload through the namespace of the argument and prints the label
// instead of the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.label;
}

class AnimationModeWordTest : public AnimationManagerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AnimationModeWordTest, ReplacesTheAnimationsOwnMode) {
    const ModeCase& c = GetParam();
    TazzleSprite* sprite = AddSprite("Cat");
    manager->NewAnimation("Cat", "walk", 0, false, 0, 0, "", c.mode, false, false);
    // No frame has run yet, so the mode must be set by the call itself.
    EXPECT_EQ(sprite->animationMode, c.expected);
    Seconds(2);
    EXPECT_EQ(sprite->isPlaying(), c.playingAfterTwoSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AnimationModeWordTest,
    ::testing::Values(ModeCase{"own mode loops", -1, game::TazzleAnimationMode::Loop, true},
                      ModeCase{"once plays a looping animation once", 0, game::TazzleAnimationMode::PlayOnce,
                               false},
                      ModeCase{"reverse", 1, game::TazzleAnimationMode::PlayOnceReverse, false},
                      ModeCase{"ping pong", 4, game::TazzleAnimationMode::PingPong, true}),
    [](const auto& info) { return rendertest::CaseName(info.param.label); });

struct WordsCase {
    std::vector<std::string> words;
    int mode;
};

// The cases pin part of the fixed order: pingPong comes before once, once before reverse, and loop
// before both reverse and reverseLoop. Words outside the list are passed over, and without a known
// word the animation keeps its own mode.
TEST(AnimationModeFromWordsTest, TheFirstWordInTheFixedOrderWins) {
    const WordsCase cases[] = {
        {{}, AnimationManager::OwnMode},
        {{"sync", "add"}, AnimationManager::OwnMode},
        {{"once"}, 0},
        {{"reverse"}, 1},
        {{"loop"}, 2},
        {{"reverseLoop"}, 3},
        {{"pingPong"}, 4},
        // Order of writing does not matter, the fixed order does.
        {{"reverse", "once"}, 0},
        {{"once", "pingPong"}, 4},
        {{"reverse", "reverseLoop", "loop"}, 2},
        // Words are matched whole and exactly.
        {{"Loop", "looping"}, AnimationManager::OwnMode},
    };
    for (const WordsCase& c : cases) {
        game::TagFieldResult fields;
        fields.Components = c.words;
        EXPECT_EQ(AnimationManager::ModeFromWords(fields), c.mode) << testing::PrintToString(c.words);
    }
}

// The cap is 0.5 s of scaled time, which is 30 frames at normal speed, 60 at half speed and 15 at
// double speed. The two counts lie on either side of that, such as 27 and 31, so a shift of a
// frame in the start or the end does not matter.
struct CapCase {
    const char* label;
    float timeScale;
    // Frames after which the sprite still plays, and after which it has stopped (0: never).
    int stillPlaying;
    int stopped;
};

void PrintTo(const CapCase& c, std::ostream* out) {
    *out << c.label;
}

class CappedAnimationTest : public AnimationManagerTest, public ::testing::WithParamInterface<CapCase> {};

// Half a second of scaled frame time, then the sprite stops on its current frame and the sound is cut.
TEST_P(CappedAnimationTest, PlaysForItsDurationOfScaledTime) {
    const CapCase& c = GetParam();
    TazzleSprite* sprite = AddSprite("Cat");
    stepper.Time().SetTimeScale(c.timeScale);
    // The counts in CapCase begin after this frame, which already runs at the changed scale.
    Frames(1);
    manager->NewAnimation("Cat", "walk", 0.5f, false, 0, 0, "Long", AnimationManager::OwnMode, false, false);
    // The channel is kept from the start, so the later checks follow this very playback and not
    // whatever a new search by clip name would find.
    const int channel = SoundChannel("Long");
    ASSERT_GE(channel, 0);
    Frames(c.stillPlaying);
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_TRUE(Playing(channel));
    // With time frozen, 240 frames pass without using up any of the duration, and there is no end
    // to wait for.
    if (c.stopped == 0) {
        return;
    }
    // Steps only the rest: at normal speed 27 frames have passed, so 4 more lead to frame 31.
    Frames(c.stopped - c.stillPlaying);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_FALSE(Playing(channel));
    const int shown = sprite->GetCurrentCellIndex();
    Seconds(0.5);
    // The sprite must hold the cell it stopped on, neither moving on nor jumping back to the
    // first.
    EXPECT_EQ(sprite->GetCurrentCellIndex(), shown);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CappedAnimationTest,
                         ::testing::Values(CapCase{"normal time", 1, 27, 31},
                                           CapCase{"half speed", 0.5f, 57, 61},
                                           CapCase{"double speed", 2, 12, 16},
                                           CapCase{"frozen time never ends", 0, 240, 0}),
                         [](const auto& info) { return rendertest::CaseName(info.param.label); });

TEST_F(AnimationManagerTest, AddStartsInTheFrameTheCurrentAnimationStops) {
    TazzleSprite* sprite = AddSprite("Cat");
    sprite->PlayNamedAnimation("once");
    manager->NewAnimation("Cat", "walk", 0, false, 0, 0, "", AnimationManager::OwnMode, false, true);
    // With the add flag the order waits: the running animation is still the last one played.
    EXPECT_EQ(sprite->lastAnimation, "once");
    // Three frames of 0.1 s: the once-animation ends on its last frame after 0.3 s.
    Seconds(0.25);
    EXPECT_EQ(sprite->lastAnimation, "once");
    int frames = 0;
    // The limit of 60 frames keeps the test from hanging if the second animation never starts.
    while (sprite->lastAnimation == "once" && frames < 60) {
        Frames(1);
        ++frames;
        // Never seen standing between the two: the new one starts at the end of the stopping frame.
        EXPECT_TRUE(sprite->isPlaying());
    }
    EXPECT_EQ(sprite->lastAnimation, "walk");
    // The 0.25 s above are 15 frames and the first animation ends after about 18, so a few frames
    // are enough; 8 leaves some slack.
    EXPECT_LE(frames, 8);
}

TEST_F(AnimationManagerTest, AddOnATargetThatStandsStartsAtOnce) {
    TazzleSprite* sprite = AddSprite("Cat");
    manager->NewAnimation("Cat", "walk", 0, false, 0, 0, "", AnimationManager::OwnMode, false, true);
    // There is no running animation to wait for, so the start must not cost even one frame.
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(sprite->lastAnimation, "walk");
    // And with nothing of the name at all the delayed start goes on at once too.
    manager->NewAnimation("Nobody", "walk", 0, false, 0, 0, "Short", AnimationManager::OwnMode, false, true);
    EXPECT_GE(SoundChannel("Short"), 0);
}

// The gaps between the starts, in seconds of 1/60 s frames.
std::vector<double> Gaps(const std::vector<int>& starts) {
    std::vector<double> gaps;
    // Begins at the second start, so a list with no start or one start gives no gaps. Starts in
    // frames 130 and 310 give 180 / 60 = 3 s.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        gaps.push_back((starts[i] - starts[i - 1]) / 60.0);
    }
    return gaps;
}

TEST_F(AnimationManagerTest, SyncRepeatsPlayAllSpritesTogetherEveryTwoToFourSeconds) {
    TazzleSprite* a = AddSprite("Cat");
    TazzleSprite* b = AddSprite("Cat");
    manager->NewAnimation("Cat", "blink", 0, true, 2, 4, "", AnimationManager::OwnMode, true, false);
    std::vector<int> startsA;
    std::vector<int> startsB;
    bool wasA = false;
    bool wasB = false;
    // Both sprites are watched in the same pass over 20 s. The Starts helper would not do, because
    // it steps time itself while following a single sprite.
    for (int frame = 1; frame <= 60 * 20; ++frame) {
        Frames(1);
        if (a->isPlaying() && !wasA) {
            startsA.push_back(frame);
        }
        if (b->isPlaying() && !wasB) {
            startsB.push_back(frame);
        }
        wasA = a->isPlaying();
        wasB = b->isPlaying();
    }
    EXPECT_EQ(startsA, startsB);
    // Even with the longest interval each time there is room for five starts, at about 4, 8, 12,
    // 16 and 20 s.
    ASSERT_GE(startsA.size(), 5u);
    // The first play comes after the first interval, not at the start.
    EXPECT_GE(startsA.front(), 2 * 60 - 1);
    for (double gap : Gaps(startsA)) {
        // Starts are seen only on whole frames, so a gap may miss the interval by about one frame;
        // the margin is one and a half.
        EXPECT_GE(gap, 2 - 1.5 / 60);
        EXPECT_LE(gap, 4 + 1.5 / 60);
    }
}

TEST_F(AnimationManagerTest, RepeatsWithoutSyncKeepEachSpritesOwnRhythm) {
    TazzleSprite* a = AddSprite("Cat");
    TazzleSprite* b = AddSprite("Cat");
    manager->NewAnimation("Cat", "blink", 0, true, 2, 4, "Blip", AnimationManager::OwnMode, false, false);
    std::vector<int> startsA;
    std::vector<int> startsB;
    bool wasA = false;
    bool wasB = false;
    for (int frame = 1; frame <= 60 * 20; ++frame) {
        Frames(1);
        if (a->isPlaying() && !wasA) {
            startsA.push_back(frame);
        }
        if (b->isPlaying() && !wasB) {
            startsB.push_back(frame);
        }
        wasA = a->isPlaying();
        wasB = b->isPlaying();
    }
    // Each sprite draws its own random intervals, so the two lists agree only by an unlikely
    // chance.
    EXPECT_NE(startsA, startsB);
    for (const auto* starts : {&startsA, &startsB}) {
        // The gaps are checked for each sprite by itself, since without sync only a sprite's own
        // starts are held to the 2 to 4 s.
        ASSERT_GE(starts->size(), 4u);
        for (double gap : Gaps(*starts)) {
            EXPECT_GE(gap, 2 - 1.5 / 60);
            EXPECT_LE(gap, 4 + 1.5 / 60);
        }
    }
}

TEST_F(AnimationManagerTest, OneStopRepeatEndsEveryRepeatOfTheName) {
    TazzleSprite* sprite = AddSprite("Cat");
    manager->NewAnimation("Cat", "blink", 0, true, 1, 2, "", AnimationManager::OwnMode, true, false);
    manager->NewAnimation("Cat", "blink", 0, true, 1, 2, "", AnimationManager::OwnMode, false, false);
    // The list has one entry per running repeat, not per name, so the same name stands in it twice
    // and one stop must remove both.
    EXPECT_EQ(manager->repeatingSprites, (std::vector<std::string>{"Cat", "Cat"}));
    Seconds(3);
    manager->StopRepeat("Cat");
    EXPECT_TRUE(manager->repeatingSprites.empty());
    // Gives a blink that was under way at the stop half a second to run out before the watch
    // begins.
    Seconds(0.5);
    // Six seconds are three times the longest interval of 2 s, so a repeat that survived the stop
    // would show itself.
    EXPECT_EQ(Starts({sprite}, stepper, 60 * 6, 0), std::vector<int>{});
}

TEST_F(AnimationManagerTest, StopAnimationEndsRepeatsAndHoldsTheCurrentFrame) {
    TazzleSprite* sprite = AddSprite("Cat");
    manager->NewAnimation("Cat", "walk", 0, false, 0, 0, "", AnimationManager::OwnMode, false, false);
    manager->NewAnimation("Cat", "blink", 0, true, 1, 2, "", AnimationManager::OwnMode, true, false);
    // The repeat first plays after at least 1 s, so at this point it is still waiting and the walk
    // is what the sprite shows.
    Seconds(0.25);
    manager->StopAnimation("Cat");
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_TRUE(manager->repeatingSprites.empty());
    const int shown = sprite->GetCurrentCellIndex();
    // Longer than the longest interval of 2 s, so a repeat left alive would have moved the sprite
    // by now.
    Seconds(3);
    EXPECT_EQ(sprite->GetCurrentCellIndex(), shown);
    EXPECT_FALSE(sprite->isPlaying());
}

TEST_F(AnimationManagerTest, ARepeatOfANameThatMatchesNothingEndsAtOnceWithoutSound) {
    manager->NewAnimation("Nobody", "blink", 0, true, 0, 0, "Short", AnimationManager::OwnMode, true, false);
    // The name stays listed, as the service leaves it.
    EXPECT_EQ(manager->repeatingSprites, std::vector<std::string>{"Nobody"});
    Frames(3);
    // A repeat looks for its sprites before it plays anything and gives up when there are none.
    EXPECT_LT(SoundChannel("Short"), 0);
}

TEST_F(AnimationManagerTest, IntervalsThatAreNeverPositiveReplayOncePerFrame) {
    TazzleSprite* sprite = AddSprite("Cat");
    manager->NewAnimation("Cat", "walk", 0, true, 0, 0, "", AnimationManager::OwnMode, true, false);
    // An interval of 0 still has to let a frame pass between two plays, otherwise the routine
    // would spin inside one step and never return.
    Frames(5);
    EXPECT_TRUE(sprite->isPlaying());
    manager->StopRepeat("Cat");
    Frames(2);
    // The routine has ended: stopping the sprite now sticks.
    sprite->StopAnimation();
    Frames(5);
    // The walk loops, so it can only stand still if nothing started it again after the stop.
    EXPECT_FALSE(sprite->isPlaying());
}

// The fade lasts 1 s of scaled time, so the real time is 1 divided by the time scale: 2 s at half
// speed, with the middle at 1 s, and 0.5 s at double speed, with the middle at 0.25 s. The end
// times add 0.1 s to that.
struct FadeCase {
    const char* label;
    float timeScale;
    // Real seconds after which the tint is about mid-grey, and after which it is exactly black.
    double halfway;
    double done;
};

void PrintTo(const FadeCase& c, std::ostream* out) {
    *out << c.label;
}

class ColorFadeTest : public AnimationManagerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ColorFadeTest, FadesOnScaledFrameTime) {
    const FadeCase& c = GetParam();
    TazzleSprite* a = AddSprite("Cat");
    TazzleSprite* b = AddSprite("Cat");
    // The second sprite starts from red, which shows that each sprite fades from its own tint and
    // not from a shared start colour.
    b->SetTintColor({1, 0, 0, 1});
    stepper.Time().SetTimeScale(c.timeScale);
    Frames(1);
    manager->SetColor("Cat", {0, 0, 0, 1}, 1);
    // The first step shows the start tints.
    EXPECT_EQ(a->tintColor, (engine::Color{1, 1, 1, 1}));
    Seconds(c.halfway);
    // One frame moves the tint by 1/60 at normal speed and by 1/30 at double speed, so 0.04 allows
    // for a frame of lag in every case.
    EXPECT_NEAR(a->tintColor.g, 0.5f, 0.04f);
    EXPECT_NEAR(b->tintColor.r, 0.5f, 0.04f);
    // Green is 0 both in the start tint and in the target, so it must not move on the way.
    EXPECT_FLOAT_EQ(b->tintColor.g, 0);
    Seconds(c.done - c.halfway);
    // Compared exactly: the fade has to end on the target itself, not on a value rounded close to
    // it.
    EXPECT_EQ(a->tintColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(b->tintColor, (engine::Color{0, 0, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ColorFadeTest,
                         ::testing::Values(FadeCase{"normal time", 1, 0.5, 1.1},
                                           FadeCase{"half speed", 0.5f, 1.0, 2.1},
                                           FadeCase{"double speed", 2, 0.25, 0.6}),
                         [](const auto& info) { return rendertest::CaseName(info.param.label); });

TEST_F(AnimationManagerTest, AFadeStandsStillWhileTimeIsFrozen) {
    TazzleSprite* sprite = AddSprite("Cat");
    manager->SetColor("Cat", {0, 0, 0, 1}, 1);
    Seconds(0.5);
    stepper.Time().SetTimeScale(0);
    // Each step shows the time gathered up to the step before: one more change, then none.
    Frames(1);
    const engine::Color reached = sprite->tintColor;
    // About half of the 1 s fade is done, so the tint must be near 0.5 when time stops.
    EXPECT_GT(reached.r, 0.4f);
    EXPECT_LT(reached.r, 0.6f);
    Seconds(2);
    EXPECT_EQ(sprite->tintColor, reached);
    stepper.Time().SetTimeScale(1);
    // About 0.5 s of the fade was left when time stopped, so 0.7 s finish it without starting
    // over.
    Seconds(0.7);
    EXPECT_EQ(sprite->tintColor, (engine::Color{0, 0, 0, 1}));
}

TEST_F(AnimationManagerTest, ZeroAndNegativeDurationsTintAtOnce) {
    TazzleSprite* sprite = AddSprite("Cat");
    manager->SetColor("Cat", {0.2f, 0.4f, 0.6f, 1}, 0);
    EXPECT_EQ(sprite->tintColor, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    manager->SetColor("Cat", {0, 1, 0, 0.5f}, -1);
    // The alpha of the target is taken over as well, and a negative duration behaves like 0.
    EXPECT_EQ(sprite->tintColor, (engine::Color{0, 1, 0, 0.5f}));
}

TEST_F(AnimationManagerTest, AFadeSkipsASpriteDestroyedOnTheWay) {
    TazzleSprite* gone = AddSprite("Cat");
    TazzleSprite* kept = AddSprite("Cat");
    manager->SetColor("Cat", {0, 0, 0, 1}, 1);
    Seconds(0.3);
    // The running fade still has this sprite among its targets and must pass over it. Only the
    // other one is read afterwards, since this pointer may no longer lead to a live sprite.
    stepper.Scene().Destroy(&gone->GetObject());
    Seconds(1);
    EXPECT_EQ(kept->tintColor, (engine::Color{0, 0, 0, 1}));
}

TEST_F(AnimationManagerTest, ClearEndsEverythingWhereItIs) {
    TazzleSprite* sprite = AddSprite("Cat");
    manager->SetColor("Cat", {0, 0, 0, 1}, 1);
    manager->NewAnimation("Cat", "blink", 0, true, 1, 2, "", AnimationManager::OwnMode, true, false);
    manager->NewAnimation("Cat", "walk", 2, false, 0, 0, "Long", AnimationManager::OwnMode, false, false);
    Seconds(0.5);
    const engine::Color reached = sprite->tintColor;
    manager->Clear();
    EXPECT_TRUE(manager->sprites.empty());
    EXPECT_TRUE(manager->repeatingSprites.empty());
    // Goes past the 2 s cap and past the longest repeat interval, so anything that outlived Clear
    // would have acted by now.
    Seconds(2);
    // The fade stopped where it was; the capped animation plays on with its sound uncut.
    EXPECT_EQ(sprite->tintColor, reached);
    // The routine that would have stopped the walk and cut its sound after 2 s has ended with
    // Clear, so both simply go on.
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_GE(SoundChannel("Long"), 0);
}

TEST_F(AnimationManagerTest, PlayAnimationOnAllObjectsSkipsRowsWithoutIt) {
    TazzleSprite* walker = AddSprite("Cat");
    TazzleSprite* box = AddSprite("Box");
    // The name given to AddSprite does not choose the row, since a sprite called Dog plays the
    // walk too; this call puts the sprite on a row without that animation.
    box->SetSprite("Box");
    manager->PlayAnimationOnAllObjects("walk");
    EXPECT_TRUE(walker->isPlaying());
    EXPECT_FALSE(box->isPlaying());
}

} // namespace
} // namespace motiontest
