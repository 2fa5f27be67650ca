/*
 * Drives audio sources against a backend whose voices move only when the system is ticked, so
 * positions can be checked to the exact sample frame. The fixture builds the backend, hands it to
 * the system and gives one source a clip of one second. Tests then start, pause, seek or mute
 * sources and compare what the source reports with what the backend holds.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClockAudioBackend.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// One tick is 735 sample frames at 44100 Hz, so 30 ticks give exactly 22050.
constexpr double kFrame = 1.0 / 60.0;

// One second of silence at 44100 Hz.
std::shared_ptr<const AudioClip> Second(const char* name = "Tone") {
    // Four bytes a frame: two channels of 16-bit samples.
    return AudioClip::FromPcm(name, {44100, 2}, std::vector<std::byte>(44100 * 4));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<ClockAudioBackend>();
        // The plain pointer is taken before ownership moves into the system.
        clock = backend.get();
        system = std::make_unique<AudioSystem>(std::move(backend));
        object = scene.CreateObject("Audio Channel 0");
        source = object->AddComponent<AudioSource>();
        source->SetClip(Second());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            system->Tick(kFrame);
        }
    }

    Scene scene;
    std::unique_ptr<AudioSystem> system;
    // Owned by the system, so it must not be used once the system is reset.
    ClockAudioBackend* clock = nullptr;
    Object* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PositionAdvancesWithTheFrameClockAndStopsAtTheEnd) {
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 0);
    Frames(30);
    EXPECT_EQ(source->TimeSamples(), 22050);
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    // 59 ticks of 735 make 43365, one tick short of the end; the 60th reaches 44100, which frees
    // the voice and puts the position back to 0.
    EXPECT_EQ(source->TimeSamples(), 43365);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 0);
    EXPECT_EQ(clock->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, LoopingWrapsAndPauseHoldsThePosition) {
    source->SetLoop(true);
    source->Play();
    Frames(90);
    EXPECT_TRUE(source->IsPlaying());
    // 90 ticks make 66150 frames; less one clip length of 44100 that leaves 22050.
    EXPECT_EQ(source->TimeSamples(), 22050);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Frames(10);
    EXPECT_EQ(source->TimeSamples(), 22050);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Frames(6);
    EXPECT_EQ(source->TimeSamples(), 22050 + 4410);
    // Turning loop off mid-play lets the clip run out at its end.
    source->SetLoop(false);
    // The position is 26460 here, so 60 ticks, a whole clip length, are sure to pass the end.
    Frames(60);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayStartsAtZeroAndPositionsCanBeSetWhilePlaying) {
    source->Play();
    Frames(12);
    source->SetTimeSamples(30000);
    EXPECT_EQ(source->TimeSamples(), 30000);
    Frames(6);
    EXPECT_EQ(source->TimeSamples(), 34410);
    source->Play();
    EXPECT_EQ(source->TimeSamples(), 0);
    // Out of range positions are kept inside the clip.
    source->SetTimeSamples(1'000'000);
    // The last frame of a 44100-frame clip has index 44099.
    EXPECT_EQ(source->TimeSamples(), 44099);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndVolumeIsKept) {
    source->SetVolume(0.5f);
    source->Play();
    // The backend is new for each test, so the first voice it starts has the id 1.
    EXPECT_FLOAT_EQ(clock->Volume(1), 0.5f);
    source->SetMute(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(clock->Volume(1), 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(clock->Volume(1), 0.5f);
    source->SetVolume(3);
    EXPECT_FLOAT_EQ(source->Volume(), 1);
}

TEST_F(AudioSourceTest, WithoutAClipOrABackendNothingPlays) {
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(Second());
    system.reset();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAndDeactivationStops) {
    Object* other = scene.CreateObject("Music");
    // Switched off before the source is added, so that play on awake waits until the clip is set.
    other->SetActive(false);
    auto* music = other->AddComponent<AudioSource>();
    music->SetClip(Second("Theme"));
    EXPECT_FALSE(music->IsPlaying());
    other->SetActive(true);
    EXPECT_TRUE(music->IsPlaying());
    other->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(clock->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, AtMostSixtyFourVoicesPlayAtOnce) {
    std::vector<AudioSource*> sources;
    // One source more than there are voices. The last is refused and the earlier ones keep
    // playing, until stopping one frees a voice for the fixture's source.
    for (int i = 0; i < AudioBackend::kVoices + 1; ++i) {
        auto* s = scene.CreateObject("S")->AddComponent<AudioSource>();
        s->SetClip(Second());
        s->Play();
        sources.push_back(s);
    }
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(sources[AudioBackend::kVoices - 1]->IsPlaying());
    EXPECT_FALSE(sources[AudioBackend::kVoices]->IsPlaying());
    sources[0]->Stop();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

} // namespace
