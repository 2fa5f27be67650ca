// Channels, effects, caps, repeats, persistence, voice and talk blips of the sound service.
#include "tests/audio/AudioFixture.h"

#include "engine/core/Messages.h"

#include <gtest/gtest.h>

#include <ostream>

namespace audiotest {
namespace {

using AudioChannelTest = AudioFixture;

// Drives the sound service through a fixture that steps frames by hand, then reads back channel
// numbers, clips, levels and playing state. Channel numbers carry most of the meaning: channel 0
// exists before the first play, a free channel is taken from the lowest number up, and -1 means
// that no channel is reported. Times are counted against the clip lengths the fixture writes, at
// 60 frames per second, so a changed clip length or step breaks the expected numbers. The two
// parameterised suites build a fresh service for each row, which is why they can expect channel 0.
TEST_F(AudioChannelTest, ChannelsAreMadeOnDemandAndReusedOnceIdle) {
    EXPECT_EQ(audio->LastChannel(), 0);
    EXPECT_EQ(audio->PlaySound("Short"), 0);
    EXPECT_EQ(audio->PlaySound("Short"), 1);
    EXPECT_EQ(audio->LastChannel(), 1);
    // "Short" lasts 0.5 s, so after 0.6 s both channels are idle. The next two plays reuse 0 and
    // 1, and the third finds nothing free and makes channel 2.
    Seconds(0.6);
    EXPECT_FALSE(Playing(0));
    EXPECT_EQ(audio->PlaySound("Long"), 0);
    EXPECT_EQ(audio->PlaySound("Long"), 1);
    EXPECT_EQ(audio->PlaySound("Long"), 2);
    EXPECT_EQ(audio->LastChannel(), 2);
    // The channel's object takes the name of its clip, and an unplaced sound stays under the
    // service's own object.
    EXPECT_EQ(audio->Source(2)->GetObject().Name(), "Long");
    EXPECT_EQ(audio->Source(2)->GetObject().Parent(), &audio->GetObject());
}

TEST_F(AudioChannelTest, FiftyChannelsAtMostAndTheMusicChannelIsNeverTaken) {
    audio->playMusic("TrackA");
    ASSERT_EQ(audio->MusicChannel(), 0);
    std::vector<int> got;
    // The sounds loop, so no channel goes idle during the run. With music on channel 0, requests 1
    // to 49 get channels 1 to 49, and the last two find all 50 taken.
    for (int i = 0; i < 51; ++i) {
        got.push_back(audio->PlaySound("Long", 1, true));
    }
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(got[i], i + 1);
    }
    EXPECT_EQ(got[49], -1);
    EXPECT_EQ(got[50], -1);
    EXPECT_EQ(audio->LastChannel(), 49);
    // Channel objects are drawn from the pool: 50 are in use, one for each of the channels 0 to
    // 49, so the two refused requests drew none.
    auto& entry = overlord->masterPoolList.front()->entryArray->front();
    EXPECT_EQ(entry.runtimeInUseObjectArray.size(), 50u);
    EXPECT_EQ(ClipOn(0), "TrackA");
    EXPECT_TRUE(Playing(0));
    // Music still changes tracks on its own channel while every other channel is busy.
    audio->playMusic("TrackB");
    // The change takes 0.5 s out and 0.5 s in, so it is over after 1.1 s.
    Seconds(1.1);
    EXPECT_EQ(audio->MusicChannel(), 0);
    EXPECT_EQ(ClipOn(0), "TrackB");
}

TEST_F(AudioChannelTest, MissingClipsPlayNothingAndAreLoadedOnce) {
    EXPECT_EQ(audio->PlaySound("NoSuchSound"), -1);
    EXPECT_EQ(audio->PlaySound("NoSuchSound"), -1);
    // Two requests leave one log entry for the path, so the failed load is remembered and not
    // tried again.
    EXPECT_EQ(log.Count("Audio/SFX/NoSuchSound"), 1) << log.All();
    EXPECT_FALSE(Playing(0));
    audio->PlayVO("NoSuchLine");
    // A line without a clip must not reserve a voice channel, or an effect would lose one for
    // nothing.
    EXPECT_EQ(audio->VoiceChannel(), -1);
}

TEST_F(AudioChannelTest, ChannelQueriesIgnoreNumbersThatAreNoMadeChannel) {
    // Only channel 0 is made here. 1 and 49 are within the cap but not made, 50 and 1000 lie
    // beyond it, and -1 is what a failed PlaySound hands its caller.
    for (int channel : {-1, 1, 49, 50, 1000}) {
        EXPECT_FALSE(audio->clipIsPlaying(channel)) << channel;
        audio->stopClipOnChannel(channel);
        audio->pauseClipOnChannel(channel);
        audio->muteChannel(channel);
        EXPECT_FALSE(audio->isMuted(channel)) << channel;
    }
    // No voice line has played, so there is no voice channel to act on. The test passes if both
    // calls simply return.
    audio->PauseVO();
    audio->UnPauseVO();
}

TEST_F(AudioChannelTest, FindSkipsStoppedChannelsOnlyWhenAskedTo) {
    EXPECT_EQ(audio->PlaySound("Short"), 0);
    EXPECT_EQ(audio->PlaySound("Long"), 1);
    EXPECT_EQ(audio->PlaySound("Short"), 2);
    audio->stopClipOnChannel(0);
    // A stopped channel keeps its clip, so with false the search still finds channel 0. With true
    // it passes over 0 and reaches channel 2, the one still sounding.
    EXPECT_EQ(audio->FindClipForSound("Short", false), 0);
    EXPECT_EQ(audio->FindClipForSound("Short", true), 2);
    EXPECT_EQ(audio->FindClipForSound("Nothing", false), -1);
    audio->StopSound("Short");
    EXPECT_EQ(audio->FindClipForSound("Short", true), -1);
    // Stopping by name leaves other clips alone: "Long" on channel 1 plays on.
    EXPECT_TRUE(Playing(1));
}

struct CapCase {
    const char* clip;
    float duration;
    // Seconds after the start at which the channel is looked at; `playing` is the state expected
    // then.
    double checkAt;
    bool playing;
};

// Test listings show what a case is, not its bytes.
void PrintTo(const CapCase& c, std::ostream* out) { *out << c.clip << " for " << c.duration << " s, at " << c.checkAt << " s"; }

class AudioCapTest : public AudioFixture, public ::testing::WithParamInterface<CapCase> {};

TEST_P(AudioCapTest, CappedSoundsStopAtTheirDuration) {
    const CapCase c = GetParam();
    // A capped play reports -1 although it starts at once, so a caller can't address it by the
    // return value. The test looks at channel 0 because that is the idle one a new service offers.
    EXPECT_EQ(audio->PlaySound(c.clip, 1, false, c.duration), -1);
    EXPECT_TRUE(Playing(0));
    Seconds(c.checkAt);
    EXPECT_EQ(Playing(0), c.playing) << c.clip << " at " << c.checkAt;
}

// The first two rows bracket the 2 s cap at 1.9 s and 2.05 s. "Short" ends at its own 0.5 s, well
// before its cap, and the last row cuts a 3 s clip at 0.5 s.
INSTANTIATE_TEST_SUITE_P(Caps, AudioCapTest,
                         ::testing::Values(CapCase{"Long", 2, 1.9, true}, CapCase{"Long", 2, 2.05, false},
                                           CapCase{"Short", 2, 0.55, false},
                                           CapCase{"Long", 0.5, 0.6, false}));

TEST_F(AudioChannelTest, RandomRepeatsPlayAgainAfterEachIntervalUntilStoppedByName) {
    // Equal lower and upper bounds turn the random interval into a fixed 0.5 s, so the gaps can be
    // counted exactly. Like a capped play, a repeating one reports -1.
    EXPECT_EQ(audio->PlaySound("Blip", 1, false, 0, 0, true, 0.5f, 0.5f), -1);
    ASSERT_EQ(audio->RepeatList().size(), 1u);
    std::vector<int> startFrames;
    // The first play may already sound when the call returns; that start is booked as frame 0.
    bool wasPlaying = Playing(0);
    if (wasPlaying) {
        startFrames.push_back(0);
    }
    for (int frame = 1; frame <= 120; ++frame) {
        Frames(1);
        // Searched by name and not by channel, since a repeat may land on whichever channel is
        // free.
        const bool now = audio->FindClipForSound("Blip", true) >= 0;
        // Only the change from silent to playing counts as a start. "Blip" lasts 0.2 s, about 12
        // frames, so there is silence between two plays 29 frames apart.
        if (now && !wasPlaying) {
            startFrames.push_back(frame);
        }
        wasPlaying = now;
    }
    // One play every 0.5 s: 30 frame times, the first of them the frame of the play itself.
    ASSERT_GE(startFrames.size(), 4u);
    EXPECT_EQ(startFrames[1] - startFrames[0], 29);
    EXPECT_EQ(startFrames[2] - startFrames[1], 29);
    EXPECT_EQ(startFrames[3] - startFrames[2], 29);
    // Stopped while it plays: the repeat ends.
    while (audio->FindClipForSound("Blip", true) < 0) {
        Frames(1);
    }
    audio->StopSound("Blip");
    EXPECT_TRUE(audio->RepeatList().empty());
    // Two seconds would hold several more plays at this interval if the repeat were still alive.
    Seconds(2);
    EXPECT_EQ(audio->FindClipForSound("Blip", true), -1);
}

TEST_F(AudioChannelTest, ARepeatWithoutIntervalPlaysOncePerFrame) {
    // Both interval bounds are 0. The call plays once and the three frames once each, which makes
    // four plays on channels 0 to 3; "Blip" is too long for any of them to be idle again by then.
    audio->PlaySound("Blip", 1, false, 0, 0, true, 0, 0);
    Frames(3);
    // Each frame takes a free channel while the earlier plays still sound.
    EXPECT_EQ(audio->LastChannel(), 3);
    audio->Clear();
}

TEST_F(AudioChannelTest, PersistentSoundsSurviveClearAndLoseTheMarkOnTheNextPlay) {
    // The final argument asks for the persistent mark, which lets a channel play on through Clear.
    const int persistent = audio->PlaySound("Long", 1, false, 0, 0, false, 0, 0, "", 0, -1, true);
    // A looping sound gets no mark even when it asks for one. Otherwise Clear could leave a sound
    // running that has no end of its own.
    const int looping = audio->PlaySound("Long", 1, true, 0, 0, false, 0, 0, "", 0, -1, true);
    const int plain = audio->PlaySound("Long");
    EXPECT_EQ(audio->PersistList(), std::vector<int>{persistent});
    audio->Clear();
    EXPECT_TRUE(Playing(persistent));
    EXPECT_FALSE(Playing(looping));
    EXPECT_FALSE(Playing(plain));
    // Stopping the channel does not take its mark away; the mark is still there for the next play
    // to find.
    audio->stopClipOnChannel(persistent);
    // The idle persistent channel is the first free one; a new persistent play takes the mark off.
    EXPECT_EQ(audio->PlaySound("Short", 1, false, 0, 0, false, 0, 0, "", 0, -1, true), persistent);
    EXPECT_TRUE(audio->PersistList().empty());
    // With the mark gone, Clear treats the channel like any other, although its last play asked to
    // persist.
    audio->Clear();
    EXPECT_FALSE(Playing(persistent));
}

TEST_F(AudioChannelTest, PlacedSoundsFollowTheirSetObjectAndUnknownNamesPlayFlat) {
    engine::Object* lamp = stepper.Scene().CreateObject("Lamp");
    lamp->SetPosition({12, 34, 0});
    // A name maps to a list of objects. "Empty" is known but has none, which must end the same way
    // as an unknown name.
    audio->SetObjects({{"Lamp", {engine::Ref<engine::Object>(lamp)}}, {"Empty", {}}});
    // The value after the object name is the Doppler level, read back below as 0.5.
    const int placed = audio->PlaySound("Long", 1, false, 0, 0, false, 0, 0, "Lamp", 0.5f);
    EXPECT_EQ(audio->Source(placed)->GetObject().Parent(), lamp);
    EXPECT_EQ(audio->Source(placed)->SpatialBlend(), 1);
    EXPECT_EQ(audio->Source(placed)->DopplerLevel(), 0.5f);
    EXPECT_EQ(audio->Source(placed)->GetObject().Position().x, 12);
    // Only x is expected to match the lamp here. The depth is 50 although the lamp stands at 0, so
    // a placed channel does not take over the object's z.
    EXPECT_EQ(audio->Source(placed)->GetObject().Position().z, 50);
    for (const char* name : {"Nobody", "Empty"}) {
        const int flat = audio->PlaySound("Long", 1, false, 0, 0, false, 0, 0, name);
        EXPECT_EQ(audio->Source(flat)->SpatialBlend(), 0) << name;
        EXPECT_EQ(audio->Source(flat)->GetObject().Parent(), &audio->GetObject()) << name;
    }
    // Clearing brings the placed channel home, so the set can go without taking it along.
    audio->Clear();
    EXPECT_EQ(audio->Source(placed)->GetObject().Parent(), &audio->GetObject());
}

TEST_F(AudioChannelTest, EffectLevelsTakeTheEffectSettingAndUpdateVariablesReappliesIt) {
    game::AudioManager::SetSFXVolume(0.5f);
    const int channel = audio->PlaySound("Long", 0.8f);
    // The level is the sound's own volume times the effect setting: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Level(channel), 0.4f);
    game::AudioManager::SetSFXVolume(1.0f);
    // Sent by name, so the service must keep "UpdateVariables" in its message table. The channel
    // still knows its requested 0.8, and 0.8 * 1.0 gives 0.8, not a rescaled 0.4.
    engine::SendMessage(audio->GetObject(), "UpdateVariables");
    EXPECT_FLOAT_EQ(Level(channel), 0.8f);
}

struct VoiceCase {
    const char* name;
    float volume;
    bool enabled;
    // Whether the line is expected to get a voice channel.
    bool plays;
};

// Test listings show what a case is, not its bytes.
void PrintTo(const VoiceCase& c, std::ostream* out) { *out << c.name; }

class AudioVoiceTest : public AudioFixture, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(AudioVoiceTest, VoiceLinesNeedALevelAndVoiceSwitchedOn) {
    const VoiceCase c = GetParam();
    // The switch has to be set before the request, because the test expects PlayVO to refuse on
    // the spot.
    game::AudioManager::SetVOEnabled(c.enabled);
    audio->PlayVO(c.name, c.volume);
    // The channel number stands for "played": in a new service it stays -1 until a line is
    // accepted.
    EXPECT_EQ(audio->VoiceChannel() >= 0, c.plays);
}

// Besides the one accepted row, a line is refused for a zero level, a negative level, voice
// switched off, and a missing clip.
INSTANTIATE_TEST_SUITE_P(Voice, AudioVoiceTest,
                         ::testing::Values(VoiceCase{"LineA", 1, true, true},
                                           VoiceCase{"LineA", 0, true, false},
                                           VoiceCase{"LineA", -1, true, false},
                                           VoiceCase{"LineA", 1, false, false},
                                           VoiceCase{"Missing", 1, true, false}));

TEST_F(AudioChannelTest, ANewVoiceLineCutsOffTheOneBeforeOnTheSameReservedChannel) {
    game::AudioManager::SetVOVolume(0.5f);
    audio->PlayVO("LineA", 1);
    const int voice = audio->VoiceChannel();
    ASSERT_EQ(voice, 0);
    EXPECT_FLOAT_EQ(Level(voice), 0.5f);
    Seconds(0.5);
    // "LineA" lasts 1 s and is only half through, so "LineB" interrupts it. The level becomes 0.6
    // * 0.5 = 0.3.
    audio->PlayVO("LineB", 0.6f);
    EXPECT_EQ(audio->VoiceChannel(), voice);
    EXPECT_EQ(ClipOn(voice), "LineB");
    // The new line starts at its first sample and does not inherit the position of the line it
    // cuts off.
    EXPECT_EQ(audio->Source(voice)->TimeSamples(), 0);
    EXPECT_FLOAT_EQ(Level(voice), 0.3f);
    // The reserved voice channel is never handed out as a free channel, even when idle.
    Seconds(1.1);
    EXPECT_FALSE(Playing(voice));
    // Channel 0 is idle and has the lowest number, so it would be the next one taken if it were
    // not reserved.
    EXPECT_NE(audio->PlaySound("Short"), voice);
    audio->PauseVO();
    audio->UnPauseVO();
}

TEST_F(AudioChannelTest, TalkBlipsFollowEachOtherWithAFrameBetween) {
    // The two clips are t1 and t2 in the default talk folder.
    ASSERT_EQ(audio->TalkClipCount(), 2u);
    audio->Talk();
    const int talk = audio->TalkChannel();
    ASSERT_GE(talk, 0);
    EXPECT_TRUE(Playing(talk));
    // A blip is 0.1 s (6 frames); after it the channel is stopped and stays silent for one frame.
    std::vector<int> silentFrames;
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1);
        if (!Playing(talk)) {
            silentFrames.push_back(frame);
        }
    }
    ASSERT_GE(silentFrames.size(), 3u);
    // Six sounding frames and one silent frame make a cycle of 7. A second silent frame in a row
    // would give a difference of 1 instead.
    EXPECT_EQ(silentFrames[1] - silentFrames[0], 7);
    audio->StopTalking();
    Frames(2);
    EXPECT_FALSE(Playing(talk));
    EXPECT_FALSE(audio->Talking());
    // Ten frames are longer than one 7-frame cycle, so a routine still running would have started
    // another blip by now.
    Frames(10);
    EXPECT_FALSE(Playing(talk));
}

TEST_F(AudioChannelTest, AnEmptyTalkFolderPlaysNoBlipsBeforeOrAfterStopTalking) {
    audio->SetTalkFolder("none");
    EXPECT_EQ(audio->TalkClipCount(), 0u);
    audio->Talk();
    Frames(3);
    // With no clips to play, talking must not reserve a channel, yet the talking flag below is
    // still set.
    EXPECT_EQ(audio->TalkChannel(), -1);
    EXPECT_TRUE(audio->Talking());
    audio->StopTalking();
    // StopTalking clears the flag, so this call really starts anew and meets the empty folder a
    // second time.
    audio->Talk();
    Frames(3);
    EXPECT_EQ(audio->TalkChannel(), -1);
    // A "$" folder is read from its variable.
    game::Memory::Set("$voice", "default");
    audio->SetTalkFolder("$voice");
    EXPECT_EQ(audio->TalkClipCount(), 2u);
}

TEST_F(AudioChannelTest, ClearEndsRoutinesButKeepsMusicPlaying) {
    // Music takes channel 0, which is why both loops below start at 1.
    audio->playMusic("TrackA");
    audio->PlaySound("Blip", 1, false, 0, 0, true, 0.3f, 0.3f);
    // With the repeat above and the talk blips below, this cap makes three kinds of routine that
    // Clear has to end.
    audio->PlaySound("Long", 1, false, 2);
    audio->Talk();
    Frames(2);
    audio->Clear();
    EXPECT_TRUE(Playing(audio->MusicChannel()));
    for (int channel = 1; channel <= audio->LastChannel(); ++channel) {
        EXPECT_FALSE(Playing(channel)) << channel;
    }
    // One second covers several 0.3 s repeat intervals and 7-frame blip cycles, so a surviving
    // routine would have had time to start a sound.
    Seconds(1);
    // No routine came back: no repeat, no talk blip.
    for (int channel = 1; channel <= audio->LastChannel(); ++channel) {
        EXPECT_FALSE(Playing(channel)) << channel;
    }
    // The talking flag stays set, so Talk does nothing until StopTalking.
    EXPECT_TRUE(audio->Talking());
}

TEST_F(AudioChannelTest, PauseEverythingAndResumeKeepPositions) {
    // "Long" lasts 3 s, so the second that passes here can't end it and be mistaken for a pause.
    const int a = audio->PlaySound("Long");
    Seconds(0.5);
    audio->PauseEverything();
    const auto at = audio->Source(a)->TimeSamples();
    Seconds(0.5);
    // A paused channel counts as not playing, so the unchanged sample position is what tells a
    // pause from a stop.
    EXPECT_FALSE(Playing(a));
    EXPECT_EQ(audio->Source(a)->TimeSamples(), at);
    audio->ResumeEverything();
    EXPECT_TRUE(Playing(a));
}

} // namespace
} // namespace audiotest
