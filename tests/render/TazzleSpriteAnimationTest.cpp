// Frame timing of sprites: every mode forwards and backwards, speeds below 1, time scale 0, clock wrap,
// starts, sequences, and the row and frame selection with its messages.
#include "tests/render/SpriteFixtures.h"
#include "tests/support/GameServices.h"
#include "tests/support/LogCapture.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rendertest {
namespace {

// The cell positions the sprite shows, the first one and then each change, over `seconds`.
std::vector<int> ShownCells(SpriteScene& scene, double seconds, std::size_t limit = 8) {
    // The list opens with the cell shown before any step, and that entry counts towards the limit.
    // Stepping ends at the limit or when the time is used up, so an endless animation returns
    // early and one that holds returns a short list.
    std::vector<int> shown{scene.sprite->GetCurrentCellIndex()};
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && shown.size() < limit; ++i) {
        scene.stepper.Step();
        const int now = scene.sprite->GetCurrentCellIndex();
        // A step that leaves the same cell showing adds no entry, so the list tells the order of
        // the cells but not how long each was visible.
        if (now != shown.back()) {
            shown.push_back(now);
        }
    }
    return shown;
}

// One row of the mode table: an animation to build, the cells it should show in order, and whether
// it still counts as playing afterwards.
struct ModeCase {
    const char* label;
    TazzleAnimationMode mode;
    const char* frames;
    float speed;
    std::vector<int> shown;
    bool playingAfter;
    // The sequence ends (or holds) with what is listed: nothing more may follow.
    bool ends;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.label;
}

class AnimationModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(AnimationModeTest, ShowsTheFramesInOrder) {
    const ModeCase& c = GetParam();
    SpriteScene scene;
    // The animation has to be in the sprite's current row before it is started, because it is
    // looked up there by name.
    scene.sheet->rows[0].animations.push_back(MakeAnimation("anim", c.mode, c.frames, c.speed));
    scene.sprite->PlayNamedAnimation("anim");
    // An animation that ends may record one entry more than listed, so a surplus frame makes the
    // comparison fail. One that runs on is cut off at the length of the list.
    EXPECT_EQ(ShownCells(scene, 3.0, c.shown.size() + (c.ends ? 1 : 0)), c.shown) << c.label;
    EXPECT_EQ(scene.sprite->isPlaying(), c.playingAfter) << c.label;
}

// The speed also picks the direction. At 1 the mode's own direction holds, while 0.5 and -2 run
// against it, so "4-7" shows 4 and then 7. Speed 0 holds the first frame and still counts as
// playing. Playing once at 0.5 starts at the first entry and steps back off the list, so it ends
// showing 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimationModeTest,
    ::testing::Values(
        ModeCase{"loop", TazzleAnimationMode::Loop, "4-7", 1, {4, 5, 6, 7, 4, 5, 6, 7, 4}, true, false},
        ModeCase{"loop at half speed runs backwards",
                 TazzleAnimationMode::Loop,
                 "4-7",
                 0.5f,
                 {4, 7, 6, 5, 4, 7},
                 true,
                 false},
        ModeCase{"loop at speed 0 holds", TazzleAnimationMode::Loop, "4-7", 0, {4}, true, true},
        ModeCase{"negative speed runs backwards at its size",
                 TazzleAnimationMode::Loop,
                 "4-7",
                 -2,
                 {4, 7, 6, 5, 4, 7, 6, 5, 4},
                 true,
                 false},
        ModeCase{"loop reverse", TazzleAnimationMode::LoopReverse, "4-7", 1, {7, 6, 5, 4, 7, 6}, true, false},
        ModeCase{"play once stops on its last frame",
                 TazzleAnimationMode::PlayOnce,
                 "0-2",
                 1,
                 {0, 1, 2},
                 false,
                 true},
        ModeCase{"play once below speed 1 walks back from its start",
                 TazzleAnimationMode::PlayOnce,
                 "0-2",
                 0.5f,
                 {0},
                 false,
                 true},
        ModeCase{"play once reverse", TazzleAnimationMode::PlayOnceReverse, "0-2", 1, {2, 1, 0}, false, true},
        ModeCase{"ping-pong", TazzleAnimationMode::PingPong, "0-2", 1, {0, 1, 2, 1, 0, 1, 2}, true, false},
        ModeCase{"ping-pong of one frame", TazzleAnimationMode::PingPong, "3", 1, {3}, true, true},
        ModeCase{"text list with a backwards range",
                 TazzleAnimationMode::Loop,
                 "1,6-5",
                 1,
                 {1, 6, 5, 1, 6},
                 true,
                 false}),
    [](const auto& info) { return rendertest::CaseName(info.param.label); });

TEST(TazzleSpriteTimingTest, OneFramePerDelayNeverTwoInOneEngineFrame) {
    SpriteScene scene;
    scene.sheet->rows[0].animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "4-7"));
    scene.sprite->PlayNamedAnimation("walk");
    int changes = 0, last = scene.sprite->GetCurrentCellIndex();
    int framesSinceChange = 0, shortest = 1000;
    for (int i = 0; i < 120; ++i) {
        scene.stepper.Step();
        ++framesSinceChange;
        const int now = scene.sprite->GetCurrentCellIndex();
        if (now != last) {
            // Positions are taken relative to cell 4, and 4 is added so that the remainder cannot
            // be negative. The wrap from 7 to 4 gives 0 + 4 - 3 = 1, the same as a plain step.
            EXPECT_EQ((now - 4 + 4 - (last - 4)) % 4, 1) << "one step at a time";
            shortest = std::min(shortest, framesSinceChange);
            framesSinceChange = 0;
            last = now;
            ++changes;
        }
    }
    // 100 ms at 60 frames a second: the first frame past the delay, timed from the step (6 or 7
    // frames, as the float clock lands on or just past the delay).
    EXPECT_GE(shortest, 6);
    EXPECT_LE(shortest, 7);
    // 120 frames hold 17 waits of 7 frames or 20 waits of 6, which gives the two limits.
    EXPECT_GE(changes, 17);
    EXPECT_LE(changes, 20);
}

TEST(TazzleSpriteTimingTest, TimeScaleZeroFreezesEverySprite) {
    SpriteScene scene;
    scene.sheet->rows[0].animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "4-7"));
    scene.sprite->PlayNamedAnimation("walk");
    scene.stepper.Time().SetTimeScale(0);
    EXPECT_EQ(ShownCells(scene, 2.0), std::vector<int>{4});
    // The sprite's own clock has not moved at all, so no waiting time has built up that would be
    // caught up later.
    EXPECT_EQ(scene.sprite->myTime, 0.0f);
    scene.stepper.Time().SetTimeScale(1);
    // 15 frames have room for two waits of 6 or 7 frames but not for a third.
    EXPECT_EQ(ShownCells(scene, 0.25), (std::vector<int>{4, 5, 6}));
}

TEST(TazzleSpriteTimingTest, ClockWrapsAfterAThousandSecondsKeepingTheWait) {
    SpriteScene scene;
    scene.sheet->rows[0].animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "4-7"));
    scene.sprite->PlayNamedAnimation("walk");
    // Clock and due time are set by hand, since 1000 seconds would take 60,000 steps. Both have to
    // be set together, because the wait left is the difference between them.
    scene.sprite->myTime = 999.99f;
    scene.sprite->nextAnimFrame = 1000.05f;
    scene.stepper.Step(); // 1000.0067: past 1000, wraps with 0.043 s still to wait
    EXPECT_EQ(scene.sprite->myTime, 0.0f);
    EXPECT_NEAR(scene.sprite->nextAnimFrame, 0.0433f, 0.001f);
    // The wait carried over lasts about 3 frames and the next one a full delay, so the 18 frames
    // are enough for both changes.
    EXPECT_EQ(ShownCells(scene, 0.3, 3), (std::vector<int>{4, 5, 6}));
}

TEST(TazzleSpriteTimingTest, DisabledAndEnabledAgainWaitsTheFullDelay) {
    SpriteScene scene;
    scene.sheet->rows[0].animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "4-7"));
    scene.sprite->PlayNamedAnimation("walk");
    scene.stepper.Step(5); // 83 ms of the 100 ms wait
    scene.object->SetActive(false);
    // Half a second passes while the object is inactive, several times the delay, and none of it
    // may count.
    scene.stepper.Step(30);
    scene.object->SetActive(true);
    // Had the first 83 ms been kept, these five frames would bring the wait to 167 ms and show the
    // next cell.
    scene.stepper.Step(5);
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 4) << "the wait started over";
    // Seven frames since enabling are 117 ms, just past the full delay.
    scene.stepper.Step(2);
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 5);
}

TEST(TazzleSpriteTimingTest, NegativeDelaysAreSkippedWithoutHanging) {
    SpriteScene scene;
    for (auto& cell : scene.sheet->rows[0].cells) {
        cell.delay = -5;
    }
    // Cell 6 is the only one with a delay that can hold a frame, so the search for the next frame
    // has to stop there.
    scene.sheet->rows[0].cells[6].delay = 100;
    scene.sheet->rows[0].animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "4-7"));
    scene.sprite->PlayNamedAnimation("walk");
    scene.stepper.Step();
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 6) << "5 is due at once and is passed over";
    for (auto& cell : scene.sheet->rows[0].cells) {
        cell.delay = -5;
    }
    scene.stepper.Step(10); // only negative delays: one lap per frame, no endless loop
    // Only the playing state is checked, since with no valid delay no particular cell is expected.
    EXPECT_TRUE(scene.sprite->isPlaying());
}

TEST(TazzleSpriteStartTest, PlayFromCurrentFrameContinuesThere) {
    SpriteScene scene;
    scene.sheet->rows[0].animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "4-7"));
    scene.sprite->GoToFrame(6);
    scene.sprite->PlayNamedAnimation("walk", -1, true);
    // This is a position in the frame list 4, 5, 6, 7 and not a cell position: cell 6 is its third
    // entry.
    EXPECT_EQ(scene.sprite->animationIndex, 2);
    EXPECT_EQ(ShownCells(scene, 0.5, 3), (std::vector<int>{6, 7, 4}));
}

TEST(TazzleSpriteStartTest, MissingAnimationChangesOnlyTheLastName) {
    SpriteScene scene;
    scene.sheet->rows[0].animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "4-7"));
    scene.sprite->PlayNamedAnimation("missing");
    EXPECT_EQ(scene.sprite->lastAnimation, "missing");
    EXPECT_FALSE(scene.sprite->isPlaying());
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 0);

    // One missing name stops the whole sequence. The frames of "walk" are not kept either, so
    // nothing is left half set up.
    scene.sprite->PlayNamedAnimations({"walk", "missing"});
    EXPECT_FALSE(scene.sprite->isPlaying());
    EXPECT_TRUE(scene.sprite->animationFrames.empty());
}

TEST(TazzleSpriteStartTest, SequencePlaysOnceThroughEveryAnimation) {
    SpriteScene scene;
    auto& row = scene.sheet->rows[0];
    row.animations.push_back(MakeAnimation("rise", TazzleAnimationMode::Loop, "1-2"));
    row.animations.push_back(MakeAnimation("fall", TazzleAnimationMode::PingPong, "6-5"));
    scene.sprite->PlayNamedAnimations({"rise", "fall"});
    // The two lists are joined and the modes stored with them do not apply: neither the loop nor
    // the ping-pong repeats. The 120 frames leave time for many more changes, so a repeat would
    // show up in the list.
    EXPECT_EQ(ShownCells(scene, 2.0), (std::vector<int>{1, 2, 6, 5}));
    EXPECT_FALSE(scene.sprite->isPlaying());
}

TEST(TazzleSpriteStartTest, RangeOutsideTheRowFailsTheStartButStillPlays) {
    SpriteScene scene;
    // The row has the cells 0 to 7, so the entries 8 and 9 of this list do not exist.
    scene.sheet->rows[0].animations.push_back(MakeAnimation("far", TazzleAnimationMode::Loop, "6-9"));
    scene.sprite->GoToFrame(2);
    scene.sprite->PlayNamedAnimation("far");
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 2) << "the frame shown stays";
    EXPECT_TRUE(scene.sprite->isPlaying());
    // Half a second is enough to walk through all four entries, including the two that have no
    // cell.
    scene.stepper.Step(30); // steps on without reading past the row
    EXPECT_LT(scene.sprite->GetCurrentCellIndex(), 8);
}

TEST(TazzleSpriteStartTest, StartPlaysTheDefaultAnimationOrEveryCell) {
    SpriteScene scene;
    scene.sheet->rows[0].animations.push_back(MakeAnimation("walk", TazzleAnimationMode::Loop, "4-7"));
    engine::Object* other = scene.stepper.Scene().CreateObject("Other");
    auto* byDefault = other->AddComponent<TazzleSprite>();
    byDefault->spriteSheet = scene.sheet;
    // Row key, default animation and play flag are set before the first step, because the start
    // reads them then.
    byDefault->currentRowKey = 10;
    byDefault->defaultAnimation = "walk";
    byDefault->playAnimation = true;
    // Cell 5 is part of "walk", which lets the start continue there instead of at 4.
    byDefault->GoToFrame(5);
    scene.sprite->playAnimation = true; // no default: the whole row, stepping from position 0
    // One step starts both sprites, but only the one without a default has moved on by the end of
    // it.
    scene.stepper.Step();
    EXPECT_EQ(byDefault->animationFrames, (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(byDefault->GetCurrentCellIndex(), 5) << "begins at the current cell when it belongs";
    EXPECT_EQ(scene.sprite->animationFrames.size(), 8u);
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 1) << "the first step comes on the first frame";

    engine::Object* single = scene.stepper.Scene().CreateObject("Single");
    auto* box = single->AddComponent<TazzleSprite>();
    box->spriteSheet = scene.sheet;
    box->SetSprite("Box");
    box->playAnimation = true;
    scene.stepper.Step();
    EXPECT_FALSE(box->isPlaying()) << "a row of one cell has nothing to play";
}

TEST(TazzleSpriteStartTest, RangeStartsKeepTheFrameListAndSkipWhatAlreadyRuns) {
    SpriteScene scene;
    // With an empty text the animation is defined by its start and end index alone.
    TazzleAnimation walk = MakeAnimation("walk", TazzleAnimationMode::Loop, "");
    walk.startIndex = 4;
    walk.endIndex = 9; // past the row: clamped to its last cell
    scene.sheet->rows[0].animations.push_back(walk);
    // The list shares no cell with the range 4 to 7, so the cell shown tells which of the two the
    // playback follows.
    scene.sprite->animationFrames = {2, 3};
    scene.sprite->PlayNamedAnimation("walk", false);
    EXPECT_EQ(scene.sprite->animationMinIndex, 4);
    EXPECT_EQ(scene.sprite->animationMaxIndex, 7);
    EXPECT_EQ(scene.sprite->animationFrames, (std::vector<int>{2, 3})) << "the frame list stays";
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 2);
    EXPECT_TRUE(scene.sprite->isPlaying());

    // Seven frames are just over one delay, so playback moves on to the second entry of the list.
    scene.stepper.Step(7);
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 3);
    // The first start stored the clamped end 7. Putting back the animation's own ends, 4 and 9,
    // makes the running range match it, so the unforced start that follows has nothing to do.
    scene.sprite->animationMinIndex = 4;
    scene.sprite->animationMaxIndex = 9;
    scene.sprite->PlayNamedAnimation("walk", false); // the same range already plays: nothing
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 3);
    scene.sprite->PlayNamedAnimation("walk", true);
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 2) << "a forced restart begins anew";
}

TEST(TazzleSpriteStartTest, DelayedFirstFrameWaitsLonger) {
    SpriteScene scene;
    TazzleAnimation blink = MakeAnimation("blink", TazzleAnimationMode::Loop, "0-1");
    // Init fills the frames and the index range from "0-1" and has to run before push_back, since
    // the row receives a copy.
    blink.Init();
    scene.sheet->rows[0].animations.push_back(blink);
    scene.sprite->animationFrames = {0, 1};
    scene.sprite->PlayNamedAnimation("blink", false, 0.5f);
    // The clock is at 0, so the first change is due after the extra 0.5 s plus the cell's delay of
    // 0.1 s.
    EXPECT_FLOAT_EQ(scene.sprite->nextAnimFrame, 0.6f);
    // 30 frames are 0.5 s and still too early; the 7 after them bring it to about 0.617 s, past
    // the due time.
    scene.stepper.Step(30);
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 0);
    scene.stepper.Step(7);
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 1);

    // "blink" has to be stopped first, or the sprite would still be playing whatever the next
    // start did.
    scene.sprite->StopAnimation();
    TazzleAnimation far = MakeAnimation("far", TazzleAnimationMode::Loop, "6-12");
    far.Init();
    scene.sheet->rows[0].animations.push_back(far);
    // The range 6 to 12 runs past the row's eight cells. This delayed start refuses it, while the
    // plain start by name plays such an animation anyway.
    scene.sprite->PlayNamedAnimation("far", true, 0.5f);
    EXPECT_FALSE(scene.sprite->isPlaying()) << "a failed start check does not start it";
}

TEST(TazzleSpriteSelectionTest, SetSpriteChecksNameAndFrame) {
    SpriteScene scene;
    test::LogCapture log;
    scene.sprite->SetSprite("Nobody");
    EXPECT_EQ(log.Count("No Tazzle sprite with name Nobody found!"), 1);
    EXPECT_EQ(scene.sprite->currentRowKey, 10);

    // Name and frame are checked one after the other: the name is found and selects the row, and
    // only then does frame 9 fail against the row's 4 cells.
    scene.sprite->SetSprite("Four", 9);
    EXPECT_EQ(log.Count("Tazzle has only 4 frames!"), 1);
    EXPECT_EQ(scene.sprite->currentRowKey, 30) << "the row stays selected";
    EXPECT_EQ(scene.sprite->currentCellKey, 100) << "the cell key is unchanged";
    EXPECT_EQ(scene.sprite->GetCurrentCellIndex(), 0) << "and falls back to the row's first cell";

    scene.sprite->SetSprite("Four", 2);
    // The frame is a position and is stored as a key: the cells of "Four" count from key 300, so
    // position 2 is 302.
    EXPECT_EQ(scene.sprite->currentCellKey, 302);
    EXPECT_EQ(scene.sprite->getCurrentRowName(), "Four");
    EXPECT_EQ(scene.sprite->GetCurrentRowIndex(), 2);
}

TEST(TazzleSpriteSelectionTest, KeysThatPointNowhereFallBackAndCanBeRepaired) {
    SpriteScene scene;
    // No row or cell has these keys. The getters answer with the first row and its first cell and
    // leave the stored keys alone; checkKeyIntegrity then writes the fallback into them.
    scene.sprite->currentRowKey = 77;
    scene.sprite->currentCellKey = 88;
    EXPECT_EQ(scene.sprite->GetCurrentRow()->key, 10);
    EXPECT_EQ(scene.sprite->GetCurrentCell()->key, 100);
    scene.sprite->checkKeyIntegrity();
    EXPECT_EQ(scene.sprite->currentRowKey, 10);
    EXPECT_EQ(scene.sprite->currentCellKey, 100);
    scene.sprite->selectRow(5);
    EXPECT_EQ(scene.sprite->currentRowKey, 10) << "an index outside the rows is ignored";
    scene.sprite->selectRow(2);
    EXPECT_EQ(scene.sprite->GetCurrentRow()->key, 30);
    EXPECT_EQ(scene.sprite->GetCurrentCell()->key, 300) << "a new row never answers the old row's cell";
}

// Counts mesh builds, to see which calls rebuild.
class CountingSprite : public TazzleSprite {
public:
    int builds = 0;
    // Counts the build and then hands over to the base class, so the sprite still gets its real
    // mesh.
    void GenerateMesh(engine::Mesh& mesh) override {
        ++builds;
        TazzleSprite::GenerateMesh(mesh);
    }
};

TEST(TazzleSpriteSelectionTest, FlipAndSizeRebuildOnlyOnChange) {
    testsupport::ServiceFrames stepper;
    auto sheet = MakeSheet();
    auto* sprite = stepper.Scene().CreateObject("Counted")->AddComponent<CountingSprite>();
    sprite->spriteSheet = sheet;
    sprite->refreshMesh();
    // The count is taken after the first refresh, so the checks below do not depend on how many
    // builds the setup needed.
    const int before = sprite->builds;
    // Only the first of these two calls changes the flag, so together they cost one build.
    sprite->SetHorizontalFlip(true);
    sprite->SetHorizontalFlip(true);
    EXPECT_EQ(sprite->builds, before + 1);
    // A size of 0 is refused and 16 by 16 is the size the sprite already has, so neither call
    // rebuilds.
    sprite->SetSize(0, 10);
    sprite->SetSize(16, 16);
    EXPECT_EQ(sprite->builds, before + 1);
    // The first argument ends up in pixelSizeY and the second in pixelSizeX, so two different
    // values are needed to see the order.
    sprite->SetSize(32, 48);
    EXPECT_EQ(sprite->pixelSizeX, 48);
    EXPECT_EQ(sprite->pixelSizeY, 32);
    EXPECT_EQ(sprite->builds, before + 2);
    sprite->SetTintColor({1, 1, 1, 1});
    EXPECT_EQ(sprite->builds, before + 3) << "a tint always refreshes";
    // The shared materials belong to the class and outlive this sprite, so they are dropped before
    // the next test runs.
    TazzleSprite::ClearSharedMaterials();
}

TEST(TazzleSpriteMaterialTest, SpritesOfASheetShareOneRuntimeCopyOfItsAtlas) {
    SpriteScene scene;
    auto* second = scene.stepper.Scene().CreateObject("Second")->AddComponent<TazzleSprite>();
    second->spriteSheet = scene.sheet;
    // The refresh gives the sprite its renderer and material, so the component is looked up only
    // afterwards.
    second->refreshMesh();
    auto* firstRenderer = scene.object->GetComponent<engine::MeshRenderer>();
    auto* secondRenderer = second->GetObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(firstRenderer, nullptr);
    // Comparing pointers proves that it is one material object and not two equal copies.
    EXPECT_EQ(firstRenderer->SharedMaterial(), secondRenderer->SharedMaterial());
    EXPECT_NE(firstRenderer->SharedMaterial(), scene.sheet->atlas) << "the asset itself is never drawn with";

    scene.stepper.Step(); // the frame step sets the platform offsets on the copy only
    // The copy's X offset has been set to 0 while the atlas still has its 5, so the step did not
    // write through to the asset.
    EXPECT_EQ(firstRenderer->SharedMaterial()->GetFloat("_platformOffsetX"), 0.0f);
    EXPECT_FALSE(firstRenderer->SharedMaterial()->HasFloat("_platformOffsetY"));
    EXPECT_EQ(scene.sheet->atlas->GetFloat("_platformOffsetX"), 5.0f);

    // The flag is set before the material is assigned, so that no refresh in between or after puts
    // the shared copy back.
    second->useCustomMaterial = true;
    auto custom = std::make_shared<engine::Material>();
    secondRenderer->SetSharedMaterial(custom);
    second->GoToFrame(3);
    EXPECT_EQ(secondRenderer->SharedMaterial(), custom) << "a custom material stays";
}

TEST(TazzleSpriteMaterialTest, DestroyingTheSpriteDropsItsMesh) {
    SpriteScene scene;
    // The filter belongs to the object and not to the sprite, so this pointer stays valid after
    // the sprite is destroyed. scene.sprite itself must not be used after that.
    auto* filter = scene.object->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter->GetMesh(), nullptr);
    scene.stepper.Scene().DestroyImmediate(scene.sprite);
    EXPECT_EQ(filter->GetMesh(), nullptr);
}

} // namespace
} // namespace rendertest
