// Music on the reserved channels: fades, cross-fades, stops, blocking, unlocks, ducking and ramps.
#include "tests/audio/AudioFixture.h"

#include <gtest/gtest.h>

namespace audiotest {
namespace {

using AudioMusicTest = AudioFixture;

// Asks for a stop from LateUpdate, where menus handle input: after the frame's routines have run.
class LateStopper : public engine::Component {
public:
    // Set by a test to ask for one stop; the next LateUpdate takes it back.
    bool fire = false;
    void LateUpdate() override {
        if (fire) {
            fire = false;
            game::AudioManager::Instance().StopMusic();
        }
    }
};

TEST_F(AudioMusicTest, TheFirstTrackStartsAtOnceAtTheSettingTimesItsVolume) {
    game::AudioManager::SetMusicVolume(0.5f);
    game::AudioManager::SetSFXVolume(0.2f);
    audio->playMusic("TrackA", 0.8f);
    ASSERT_EQ(audio->MusicChannel(), 0);
    EXPECT_TRUE(Playing(0));
    EXPECT_TRUE(audio->Source(0)->Loop());
    // The setting times the track's volume: 0.5 * 0.8 = 0.4. The effect setting of 0.2 must play
    // no part in it.
    EXPECT_FLOAT_EQ(Level(0), 0.4f);
    EXPECT_FALSE(audio->InFade());
    EXPECT_EQ(Var("currMusic"), "TrackA");
    EXPECT_EQ(Var("$currMusic"), "TrackA");
    // The saved volume is the one asked for, 0.8, not the scaled level 0.4. Otherwise resuming
    // from it would apply the setting twice.
    EXPECT_EQ(Var("currMusicVolume"), "0.8");
    EXPECT_EQ(Var("$currMusicVolume"), "0.8");
}

struct LevelAt {
    // Frames since the new track was asked for.
    int frame;
    const char* clip;
    float level;
};

// Speed 1: each half lasts 0.5 s (30 frames); the frame after the last step of the first half
// starts the new track.
TEST_F(AudioMusicTest, ANewTrackFadesTheOldOneOutAndItselfInOverHalfASecondEach) {
    audio->playMusic("TrackA", 1);
    Seconds(1);
    audio->playMusic("TrackB", 0.6f);
    // After n frames n + 1 steps are done, because the first is taken in the request itself. Frame
    // 15 has 16 of 30 steps, so 1 - 16/30 is about 0.467. Frame 29 completes the fade-out, frame
    // 30 is the first step of "TrackB" at 0.6/30 = 0.02, and frame 59 its last.
    const LevelAt table[] = {{15, "TrackA", 1 - 16 / 30.f},  {29, "TrackA", 0},    {30, "TrackB", 0.6f / 30},
                             {45, "TrackB", 0.6f * 16 / 30}, {59, "TrackB", 0.6f}, {90, "TrackB", 0.6f}};
    int frame = 0;
    for (const LevelAt& row : table) {
        // Steps just the difference to the row before, so the rows must stay in ascending frame
        // order.
        Frames(row.frame - frame);
        frame = row.frame;
        EXPECT_EQ(ClipOn(0), row.clip) << "frame " << row.frame;
        EXPECT_NEAR(Level(0), row.level, 0.002) << "frame " << row.frame;
    }
    EXPECT_FALSE(audio->InFade());
    EXPECT_TRUE(Playing(0));
}

TEST_F(AudioMusicTest, TheSameTrackAgainOnlyRampsItsLevel) {
    audio->playMusic("TrackA", 1);
    Seconds(1);
    const auto before = audio->Source(0)->TimeSamples();
    audio->playMusic("TrackA", 0.5f);
    Frames(15);
    // The ramp from 1 to 0.5 has done 16 of 30 steps: 1 - 0.5 * 16/30, about 0.733.
    EXPECT_NEAR(Level(0), 1 - 0.5f * 16 / 30, 0.002);
    Frames(15);
    EXPECT_NEAR(Level(0), 0.5f, 0.002);
    // The position has moved on, so the track was not restarted. About 1.5 s of its 4 s have
    // played, which means it has not looped and the comparison holds.
    EXPECT_GT(audio->Source(0)->TimeSamples(), before);
    EXPECT_EQ(audio->LastChannel(), 0);
}

TEST_F(AudioMusicTest, ACrossFadeSwapsTheReservedChannelsAndCanKeepThePosition) {
    audio->playMusic("TrackA", 1);
    Seconds(1);
    const auto position = audio->Source(0)->TimeSamples();
    // The two true arguments ask for the cross-fade and for the old position to be kept.
    audio->playMusic("TrackB", 0.8f, 1, true, true);
    const int cross = audio->CrossFadeChannel();
    ASSERT_EQ(cross, 1);
    EXPECT_EQ(audio->Source(cross)->TimeSamples(), position);
    Frames(14);
    // Both channels move together: 15 of 30 steps are done, so the old track is at 0.5 and the new
    // one at 0.8 * 0.5 = 0.4. The whole change therefore takes half a second, not a full one.
    EXPECT_NEAR(Level(0), 0.5f, 0.002);
    EXPECT_NEAR(Level(cross), 0.4f, 0.002);
    Seconds(0.5);
    // The channels trade roles instead of the clip moving back, so code must ask for the music
    // channel and not assume 0.
    EXPECT_EQ(audio->MusicChannel(), 1);
    EXPECT_EQ(audio->CrossFadeChannel(), 0);
    EXPECT_FALSE(Playing(0));
    EXPECT_EQ(ClipOn(1), "TrackB");
    EXPECT_NEAR(Level(1), 0.8f, 0.002);
    EXPECT_FALSE(audio->InFade());
    // Both stay reserved: effects go elsewhere.
    EXPECT_EQ(audio->PlaySound("Short"), 2);
}

TEST_F(AudioMusicTest, StopMusicDuringAFadeEndsItAndFadesOut) {
    audio->playMusic("TrackA", 1);
    Frames(2);
    audio->playMusic("TrackB", 1);
    Frames(5);
    audio->StopMusic();
    // The saved track is emptied and the volume reset at once, while the sound itself still has to
    // fade.
    EXPECT_EQ(Var("currMusic"), "");
    EXPECT_EQ(Var("$currMusic"), "");
    EXPECT_EQ(Var("currMusicVolume"), "1");
    Seconds(1.2);
    EXPECT_FALSE(audio->InFade());
    // At the end of the fade the clip is taken off the channel, not just turned down.
    EXPECT_EQ(ClipOn(0), "");
    EXPECT_FLOAT_EQ(Level(0), 0);
    // The service fades later tracks as before.
    audio->playMusic("TrackB", 1);
    Seconds(1.1);
    EXPECT_EQ(ClipOn(0), "TrackB");
    EXPECT_NEAR(Level(0), 1, 0.002);
}

TEST_F(AudioMusicTest, StopMusicAskedAfterTheRoutinesOfAFrameStillEndsTheRunningFade) {
    auto* stopper = stepper.Scene().CreateObject("Stopper")->AddComponent<LateStopper>();
    audio->playMusic("TrackA", 1);
    Frames(2);
    audio->playMusic("TrackB", 1);
    Frames(20);
    // Twenty frames into the 30-frame fade-out. The flag is raised before the step, so the stop
    // comes at the end of that same frame.
    stopper->fire = true;
    Frames(1);
    // The fade never brings TrackB in: it ends, and the stop fades the channel out.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        // Checked on every frame, since "TrackB" could come in briefly and be gone again by the
        // end. The 90 frames outlast a complete change of tracks.
        EXPECT_NE(ClipOn(0), "TrackB") << "frame " << frame;
    }
    EXPECT_FALSE(audio->InFade());
    EXPECT_EQ(ClipOn(0), "");
}

TEST_F(AudioMusicTest, StopMusicBeforeAnyMusicLeavesLaterFadesWorking) {
    // There is no music channel yet. The stop must not leave a state behind that holds up the
    // tracks asked for below.
    audio->StopMusic();
    Frames(2);
    audio->playMusic("TrackA", 1);
    EXPECT_TRUE(Playing(0));
    audio->playMusic("TrackB", 1);
    Seconds(1.1);
    EXPECT_EQ(ClipOn(0), "TrackB");
    EXPECT_FALSE(audio->InFade());
}

TEST_F(AudioMusicTest, BlockedMusicIgnoresRequestsUnlessForced) {
    game::Memory::Set("$block_music", true);
    audio->playMusic("TrackA", 1);
    EXPECT_EQ(audio->MusicChannel(), -1);
    EXPECT_EQ(Var("currMusic"), "<none>");
    // A refused request leaves no trace: neither the current track nor the unlock is written.
    EXPECT_EQ(Var("music_TrackA"), "<none>");
    // The final true forces the track through the block.
    audio->playMusic("TrackA", 1, 1, false, false, false, true);
    EXPECT_EQ(audio->MusicChannel(), 0);
    // The block covers stops as well, so a second later "TrackA" is still on its channel and still
    // the saved track.
    audio->StopMusic();
    Seconds(1);
    EXPECT_EQ(ClipOn(0), "TrackA");
    EXPECT_EQ(Var("currMusic"), "TrackA");
}

TEST_F(AudioMusicTest, UnlocksAndTheDistinctTrackCount) {
    // The last true asks for the unlock alone: both unlock keys and the count are written, but no
    // track becomes current.
    audio->playMusic("TrackA", 1, 1, false, false, true);
    EXPECT_EQ(Var("currMusic"), "<none>");
    EXPECT_EQ(Var("music_TrackA"), "true");
    EXPECT_EQ(Var("$achPersist_music_TrackA"), "true");
    EXPECT_EQ(Var("$ach_audiophile"), "1");
    audio->playMusic("TrackA");
    // "TrackA" was already unlocked, so playing it adds nothing. The count is of different tracks,
    // not of plays.
    EXPECT_EQ(Var("$ach_audiophile"), "1");
    audio->playMusic("TrackB");
    EXPECT_EQ(Var("$ach_audiophile"), "2");
    // A missing track counts nothing and unlocks nothing, but is the current track.
    audio->playMusic("Missing", 0.5f);
    EXPECT_EQ(Var("$ach_audiophile"), "2");
    EXPECT_EQ(Var("music_Missing"), "<none>");
    EXPECT_EQ(Var("currMusic"), "Missing");
    Seconds(2);
    // The old track still fades out for a missing one and leaves the channel without a clip.
    EXPECT_EQ(ClipOn(0), "");
}

TEST_F(AudioMusicTest, ADuckedSoundLowersTheMusicWhileItPlays) {
    audio->playMusic("TrackA", 1);
    Frames(1);
    // The final 0.2 is the level the music drops to. The channel number comes back at once, but
    // the sound waits until the music is down.
    const int channel = audio->PlaySound("Short", 1, false, 0, 0, false, 0, 0, "", 0, 0.2f);
    ASSERT_EQ(channel, 1);
    EXPECT_FALSE(Playing(channel));
    // Taken though silent: the next sound goes elsewhere.
    EXPECT_EQ(audio->PlaySound("Long"), 2);
    Frames(7);
    // Seven frames later the music has reached 0.2 and the held-back sound has started.
    EXPECT_NEAR(Level(0), 0.2f, 0.002);
    EXPECT_TRUE(Playing(channel));
    Seconds(0.5);
    // "Short" is over after 0.5 s; the extra frames leave time for the music to rise again.
    Frames(10);
    EXPECT_FALSE(Playing(channel));
    EXPECT_NEAR(Level(0), 1, 0.002);
    EXPECT_EQ(Var("currMusicVolume"), "1");
}

TEST_F(AudioMusicTest, AfterADuckTheMusicReturnsToItsOwnLevelAndItsSavedVolumeStays) {
    game::AudioManager::SetMusicVolume(0.5f);
    audio->playMusic("TrackA", 0.8f);
    Seconds(1.1);
    ASSERT_NEAR(Level(0), 0.40f, 0.002);
    const int channel = audio->PlaySound("Short", 1, false, 0, 0, false, 0, 0, "", 0, 0.2f);
    Frames(7);
    // The duck level replaces the track's volume and is scaled by the setting: 0.2 * 0.5 = 0.1.
    // Multiplying by the track's 0.8 too would give 0.08, outside the tolerance.
    EXPECT_NEAR(Level(0), 0.2f * 0.5f, 0.002);
    EXPECT_EQ(Var("currMusicVolume"), "0.8") << "a duck is not what a save resumes";
    Seconds(0.5);
    Frames(10);
    ASSERT_FALSE(Playing(channel));
    EXPECT_NEAR(Level(0), 0.40f, 0.002) << "not the bare setting (0.5)";
    EXPECT_EQ(Var("currMusicVolume"), "0.8");
    EXPECT_EQ(Var("currMusic"), "TrackA");
    // A settings change afterwards still scales the track's own level.
    game::AudioManager::SetMusicVolume(1);
    audio->UpdateVariables();
    Frames(7);
    EXPECT_NEAR(Level(0), 0.8f, 0.002);
}

TEST_F(AudioMusicTest, ACappedSoundThatWouldDuckPlaysFlatAndStopsAtItsCap) {
    audio->playMusic("TrackA", 1);
    Frames(1);
    // "Long" lasts 3 s; capped at 1 s, looping or not, it ends at 1 s and the music stays up.
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        // The request reports -1 because of the cap, so the channel has to be looked up by name
        // afterwards.
        EXPECT_EQ(audio->PlaySound("Long", 1, loop, 1, 0, false, 0, 0, "", 0, 0.2f), -1);
        Frames(1);
        const int channel = audio->FindClipForSound("Long", true);
        ASSERT_GE(channel, 1) << "plays at once, not held back for a duck";
        // In the ducking tests the music is down after the same seven frames, so a duck would show
        // here.
        Frames(7);
        EXPECT_NEAR(Level(0), 1, 0.002) << "no duck";
        // Eight frames and 0.85 s make about 0.98 s, just short of the cap. The next 0.2 s carries
        // it past 1 s.
        Seconds(0.85);
        EXPECT_TRUE(Playing(channel));
        Seconds(0.2);
        EXPECT_FALSE(Playing(channel)) << "stopped at the cap";
        EXPECT_NEAR(Level(0), 1, 0.002);
    }
}

TEST_F(AudioMusicTest, RampsSetLevelsAtOnceOrOverTime) {
    const int a = audio->PlaySound("Long");
    const int b = audio->PlaySound("Long");
    // Of two channels with the same clip, the first alone is changed; a time of 0 sets the level
    // at once.
    audio->SetClipVolume("Long", 0.3f, 0);
    EXPECT_FLOAT_EQ(Level(a), 0.3f);
    EXPECT_FLOAT_EQ(Level(b), 1);
    // The requested volume stays at 1, so a ramp changes what is heard but not what was asked for.
    EXPECT_FLOAT_EQ(audio->RequestedVolume(a), 1);
    audio->playMusic("TrackA");
    audio->FadeOutAllAudio(1);
    Seconds(0.5);
    EXPECT_GT(Level(b), 0.3f);
    EXPECT_LT(Level(b), 0.7f);
    Seconds(0.55);
    for (int channel : {a, b, audio->MusicChannel()}) {
        // Fading out leaves the channels playing at level 0. Callers that need them free must stop
        // them as well.
        EXPECT_FLOAT_EQ(Level(channel), 0) << channel;
        EXPECT_TRUE(Playing(channel)) << channel;
    }
}

TEST_F(AudioMusicTest, UpdateVariablesBringsTheMusicToTheNewSettingQuickly) {
    audio->playMusic("TrackA", 0.8f);
    game::AudioManager::SetMusicVolume(0.5f);
    audio->UpdateVariables();
    // Seven frames are enough here, unlike the 30-frame ramp of a repeated request. The level goes
    // to 0.8 * 0.5 = 0.4 on the same clip.
    Frames(7);
    EXPECT_NEAR(Level(0), 0.4f, 0.002);
    EXPECT_EQ(ClipOn(0), "TrackA");
}

TEST_F(AudioMusicTest, ClearKeepsTheMusicAndDropsAFadeMidWay) {
    audio->playMusic("TrackA", 1);
    audio->playMusic("TrackB", 1);
    // Ten frames is still in the first half of the fade, so the channel holds "TrackA".
    Frames(10);
    audio->Clear();
    EXPECT_FALSE(audio->InFade());
    EXPECT_TRUE(Playing(0));
    EXPECT_EQ(ClipOn(0), "TrackA");
    // Asking again for the track whose fade was dropped must start a new fade, not be taken as
    // already playing.
    audio->playMusic("TrackB", 1);
    Seconds(1.1);
    EXPECT_EQ(ClipOn(0), "TrackB");
}

} // namespace
} // namespace audiotest
