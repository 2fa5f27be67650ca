// The music and sound tuners: which tracks can be chosen, playing and stopping, the disk, closing
// (the music of before comes back) and the taps that close it.
#include "src/menus/MusicTuner.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "tests/menus/FakeScreens.h"
#include "tests/ui/MenuFixture.h"

#include <gtest/gtest.h>

namespace menustest {
namespace {

using game::Memory;
using game::MusicTuner;

// Opens a tuner over a list of tracks and checks what can be chosen, what plays and what closing
// leaves behind. Open fills in the tuner, pauses the dialogue, pushes the tuner and runs a step,
// after which activeTrack holds the first choice. UpdateTrack moves that choice, SelectTrack
// starts or stops it, and Complete or a tap outside closes the tuner. Music is followed through
// the name kept in Memory under currMusic, effects through trackChannel.
class TunerFixture : public menutest::MenuFixture {
protected:
    // A tuner over the fixture's music (or effects), its panel 100 x 60 around the origin.
    MusicTuner* Open(std::vector<MusicTuner::track> tracks, bool sfx = false, bool playAll = false) {
        engine::Object* object = stepper.Scene().CreateObject("Tuner");
        tuner = object->AddComponent<MusicTuner>();
        // Tracks and flags are set before the push and the step, because the first available track
        // is already chosen when Open returns.
        tuner->tracks = std::move(tracks);
        tuner->sfx = sfx;
        tuner->playAll = playAll;
        engine::Object* panel = stepper.Scene().CreateObject("Backing", object);
        auto* box = panel->AddComponent<game::BoxCollider2D>();
        // Centred on the origin, the box spans x from -50 to 50 and y from -30 to 30; the tap test
        // relies on these edges.
        box->size = {100, 60};
        tuner->backing = panel->AddComponent<game::CursorCollider>();
        tuner->backing->Colliders.emplace_back(box);
        tuner->disk = stepper.Scene().CreateObject("Disk", object)->AddComponent<game::TazzleSprite>();
        // Starts out paused so that closing can be seen to lift the pause.
        stage.dialogue.paused = true;
        game::MenuManager::PushMenu(tuner);
        stepper.Step();
        return tuner;
    }
    static MusicTuner::track Track(const char* clip, bool always = false, float volume = 1) {
        MusicTuner::track entry;
        entry.clip = clip;
        entry.name = clip;
        entry.alwaysAvailable = always;
        entry.volume = volume;
        return entry;
    }
    std::string CurrentMusic() const { return Memory::Get("currMusic", "").Text(); }
    void Tap(float x, float y) {
        game::InputEvent event(game::InputFlag::TAP);
        event.MousePosition = {x, y};
        tuner->HandleInput(event);
    }

    dialoguetest::FakeStage stage;
    FakeScreens screens{stage};
    MusicTuner* tuner = nullptr;
};

TEST_F(TunerFixture, OnlyUnlockedTracksCanBeChosen) {
    // Unlocks the track through the key made of "music_" and its clip name, before Open makes the
    // first choice.
    Memory::Set("music_TrackB", true);
    Open({Track("TrackA"), Track(""), Track("TrackB")});
    EXPECT_EQ(tuner->activeTrack, 2);
    // Locked and empty entries are skipped in both directions, so with a single available track
    // the search comes round to index 2 again.
    tuner->UpdateTrack(-1);
    EXPECT_EQ(tuner->activeTrack, 2);
    tuner->UpdateTrack(1);
    EXPECT_EQ(tuner->activeTrack, 2);
    EXPECT_TRUE(Memory::Get("$ach_playBack", false).ToBool());
}

TEST_F(TunerFixture, PlayAllMakesEveryTrackAvailable) {
    Open({Track("TrackA"), Track("TrackB")}, false, true);
    EXPECT_EQ(tuner->activeTrack, 0);
    tuner->UpdateTrack(1);
    EXPECT_EQ(tuner->activeTrack, 1);
    tuner->UpdateTrack(1);
    EXPECT_EQ(tuner->activeTrack, 0);
}

// -1 stands for no choice, and selecting must not use it as an index. An empty list gives the same
// -1.
TEST_F(TunerFixture, WithNothingUnlockedNothingIsSelectedAndSelectingDoesNothing) {
    Open({Track("TrackA"), Track("TrackB")});
    EXPECT_EQ(tuner->activeTrack, -1);
    tuner->SelectTrack();
    EXPECT_EQ(CurrentMusic(), "");
    Open({});
    EXPECT_EQ(tuner->activeTrack, -1);
}

// Moving to another track changes only the choice; the music switches when it is selected.
// Selecting the track that already plays stops it, which empties the name and sets playingTrack to
// -1.
TEST_F(TunerFixture, SelectingPlaysSwitchesAndStopsTheMusic) {
    Open({Track("TrackA", true, 0.5f), Track("TrackB", true)});
    tuner->SelectTrack();
    EXPECT_EQ(CurrentMusic(), "TrackA");
    EXPECT_TRUE(tuner->disk->playAnimation);
    tuner->UpdateTrack(1);
    tuner->SelectTrack();
    EXPECT_EQ(CurrentMusic(), "TrackB");
    tuner->SelectTrack();
    EXPECT_EQ(CurrentMusic(), "");
    EXPECT_EQ(tuner->playingTrack, -1);
    EXPECT_FALSE(tuner->disk->playAnimation);
}

TEST_F(TunerFixture, ClosingPlaysTheMusicOfBeforeAgainAndUnpauses) {
    audio->playMusic("TrackA", 0.6f);
    stepper.Step();
    Open({Track("TrackB", true)});
    // Opening silences the earlier music, so its name and volume must be kept until Complete:
    // TrackA comes back at 0.6, not at the volume of TrackB.
    EXPECT_EQ(CurrentMusic(), "");
    tuner->SelectTrack();
    EXPECT_EQ(CurrentMusic(), "TrackB");
    tuner->Complete();
    EXPECT_EQ(CurrentMusic(), "TrackA");
    EXPECT_FLOAT_EQ(Memory::Get("currMusicVolume", 0).ToFloat(), 0.6f);
    EXPECT_FALSE(stage.dialogue.paused);
    EXPECT_FALSE(Memory::ShouldRestore());
    // The tuner's object is looked for only after a step, when its removal has gone through.
    stepper.Step();
    EXPECT_EQ(stepper.Scene().Find("Tuner"), nullptr);
}

// With nothing to bring back, closing must still stop TrackB.
TEST_F(TunerFixture, WhenNoMusicPlayedBeforeNonePlaysAfter) {
    Open({Track("TrackB", true)});
    tuner->SelectTrack();
    tuner->Complete();
    EXPECT_EQ(CurrentMusic(), "");
}

TEST_F(TunerFixture, ATapOnThePanelKeepsTheTunerOpenATapOutsideClosesIt) {
    Open({Track("TrackA", true)});
    // (10, 10) lies within the panel. (80, 0) is past its right edge at 50, so that tap closes the
    // tuner and ends the pause.
    Tap(10, 10);
    EXPECT_EQ(game::MenuManager::ActiveMenu(), tuner);
    Tap(80, 0);
    EXPECT_NE(game::MenuManager::ActiveMenu(), tuner);
    EXPECT_FALSE(stage.dialogue.paused);
}

TEST_F(TunerFixture, AnEffectThatEndsStopsTheDiskAndPlaysAgainWhenSelected) {
    Open({Track("Short", true)}, true);
    tuner->SelectTrack();
    // 0 is a valid channel, so playing is tested with "at least 0", and -1 means that nothing
    // plays.
    ASSERT_GE(tuner->trackChannel, 0);
    EXPECT_TRUE(tuner->disk->playAnimation);
    // Steps well past the end of the effect, so the tuner has to notice by itself that the channel
    // has finished.
    stepper.StepSeconds(1.0);
    EXPECT_EQ(tuner->trackChannel, -1);
    EXPECT_FALSE(tuner->disk->playAnimation);
    tuner->SelectTrack();
    EXPECT_GE(tuner->trackChannel, 0);
    // Selected again while it plays: it stops.
    tuner->SelectTrack();
    EXPECT_EQ(tuner->trackChannel, -1);
    EXPECT_FALSE(tuner->disk->playAnimation);
}

} // namespace
} // namespace menustest
