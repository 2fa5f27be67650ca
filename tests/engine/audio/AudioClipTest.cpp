/*
 * Feeds WAV bytes built in memory to the clip decoder and checks the name, frame count, length and
 * error text that come back. Decoding needs an open mixer, so the first two tests hold one in a
 * local for their whole body. The last opens none and expects a refusal, which also relies on
 * earlier mixers having closed with their tests.
 */
#include "tests/engine/audio/WavBytes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(AudioClipTest, DecodesWavIntoTheMixerFormatAndCountsFramesAtItsRate) {
    auto mixer = AudioMixer::Open(true);
    ASSERT_TRUE(mixer) << mixer.Error();
    const AudioFormat format = mixer.Value()->Format();
    EXPECT_EQ(format.frequency, 44100);
    EXPECT_EQ(format.channels, 2);

    // Already in the mixer's format, so the count is exact: 4410 frames at 44100 Hz are 0.1 s.
    const auto same = audiotest::Wav(44100, 2, 4410);
    auto clip = AudioClip::Decode(same, "Blip", "Audio/SFX/Blip.wav");
    ASSERT_TRUE(clip) << clip.Error();
    EXPECT_EQ(clip.Value()->Name(), "Blip");
    EXPECT_EQ(clip.Value()->Samples(), 4410);
    EXPECT_DOUBLE_EQ(clip.Value()->Length(), 0.1);

    // A mono clip at half the rate is converted: same length in seconds.
    const auto mono = audiotest::Wav(22050, 1, 2205);
    auto converted = AudioClip::Decode(mono, "Low", "Audio/SFX/Low.wav");
    ASSERT_TRUE(converted) << converted.Error();
    // 2205 frames at 22050 Hz become about 4410 at 44100 Hz; the tolerance leaves room for the
    // resampler's rounding.
    EXPECT_NEAR(static_cast<double>(converted.Value()->Samples()), 4410, 4);
}

TEST(AudioClipTest, BadDataIsRefusedNamingTheSource) {
    auto mixer = AudioMixer::Open(true);
    ASSERT_TRUE(mixer) << mixer.Error();
    const char junk[] = "RIFF but not really a wave";
    auto clip = AudioClip::Decode(std::as_bytes(std::span(junk)), "Junk", "Audio/SFX/Junk.wav");
    ASSERT_FALSE(clip);
    EXPECT_NE(clip.Error().find("Audio/SFX/Junk.wav"), std::string::npos);
}

TEST(AudioClipTest, DecodingWithoutAnOpenMixerIsAnError) {
    const auto wav = audiotest::Wav(44100, 2, 10);
    auto clip = AudioClip::Decode(wav, "Blip", "Audio/SFX/Blip.wav");
    ASSERT_FALSE(clip);
    EXPECT_NE(clip.Error().find("not open"), std::string::npos);
}

} // namespace
