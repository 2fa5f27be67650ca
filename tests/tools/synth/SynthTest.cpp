/*
 * Checks the synth tool in two stages: recipe text parsed into voices, then voices rendered to
 * samples and packed as WAV bytes. Parsing answers with either a recipe or an error text, so the
 * tests assert that the recipe is there before they read it. Refused recipes run through a table
 * that looks for a piece of the error message. The rendering tests start from recipe text too,
 * which makes them depend on the parser, while the WAV test feeds samples in directly.
 */
#include "tools/synth/Synth.h"
#include "tools/synth/Recipe.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

using namespace synth;

TEST(SynthRecipeTest, PitchesByNameOrHertz) {
    EXPECT_DOUBLE_EQ(*ParsePitch("A4"), 440);
    EXPECT_NEAR(*ParsePitch("C4"), 261.626, 1e-3);
    // Named notes are in equal temperament around A4 = 440 Hz. G#4 lies one semitone below: 440 *
    // 2^(-1/12) = 415.305. Bb3 lies eleven below: 440 * 2^(-11/12) = 233.082.
    EXPECT_NEAR(*ParsePitch("G#4"), 415.305, 1e-3);
    EXPECT_NEAR(*ParsePitch("Bb3"), 233.082, 1e-3);
    EXPECT_DOUBLE_EQ(*ParsePitch("A5"), 880);
    EXPECT_DOUBLE_EQ(*ParsePitch("123.5"), 123.5);
    for (const char* bad : {"H4", "A", "A10", "Ax", "-5", "0", ""}) {
        EXPECT_FALSE(ParsePitch(bad)) << bad;
    }
}

TEST(SynthRecipeTest, ReadsTonesNoiseAndNoteSequences) {
    auto parsed = ParseRecipe("# a chime\n"
                              "rate 22050\n"
                              "gain 0.5   # softer\n"
                              "tone 0 0.1 square A4 vol 0.3 slide A5 duty 0.25\n"
                              "noise 0.2 0.05 lowpass 500\n"
                              "notes 1 0.25 sine C4 - E4:2 G#4 release 0.1\n",
                              "chime.synth");
    ASSERT_TRUE(parsed.recipe) << parsed.error;
    const Recipe& r = *parsed.recipe;
    EXPECT_EQ(r.rate, 22050);
    EXPECT_DOUBLE_EQ(r.gain, 0.5);
    // One voice each for the tone and the noise, and three for the notes line; the rest adds none.
    ASSERT_EQ(r.voices.size(), 5u);
    EXPECT_EQ(r.voices[0].wave, Wave::Square);
    EXPECT_DOUBLE_EQ(r.voices[0].slideTo, 880);
    EXPECT_DOUBLE_EQ(r.voices[0].duty, 0.25);
    EXPECT_EQ(r.voices[1].wave, Wave::Noise);
    EXPECT_DOUBLE_EQ(r.voices[1].lowpass, 500);
    // The rest takes a step; E4 holds two.
    EXPECT_DOUBLE_EQ(r.voices[2].start, 1.0);
    // With steps of 0.25 s from 1.0, C4 takes 1.0, the rest 1.25, E4 1.5 to 2.0, and G#4 starts at
    // 2.0.
    EXPECT_DOUBLE_EQ(r.voices[3].start, 1.5);
    EXPECT_DOUBLE_EQ(r.voices[3].length, 0.5);
    EXPECT_DOUBLE_EQ(r.voices[4].start, 2.0);
    EXPECT_DOUBLE_EQ(r.voices[4].release, 0.1);
}

struct BadRecipe {
    const char* text;
    // A fragment to be found within the message, not the whole of it.
    const char* error;
};

// Test listings show what a case is, not its bytes.
void PrintTo(const BadRecipe& c, std::ostream* out) { *out << c.text; }

class SynthRejects : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SynthRejects, WithTheFileAndLine) {
    auto parsed = ParseRecipe(GetParam().text, "bad.synth");
    EXPECT_FALSE(parsed.recipe);
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SynthRejects,
    ::testing::Values(BadRecipe{"", "makes no sound"}, BadRecipe{"# only words\n", "no sound"},
                      BadRecipe{"beep 0 1\n", "bad.synth:1: unknown line"},
                      BadRecipe{"tone 0 1 sine\n", "bad.synth:1: \"tone\" needs"},
                      BadRecipe{"tone 0 0 sine A4\n", "length"}, BadRecipe{"tone -1 1 sine A4\n", "start"},
                      BadRecipe{"tone 0 1 wobble A4\n", "unknown wave"},
                      BadRecipe{"tone 0 1 sine Q4\n", "not a pitch"},
                      BadRecipe{"tone 0 1 sine A4 vol 2\n", "out of range"},
                      BadRecipe{"tone 0 1 sine A4 vol\n", "needs a value"},
                      BadRecipe{"tone 0 1 sine A4 loud 1\n", "unknown setting"},
                      BadRecipe{"\nnotes 0 0.1 sine A4:0\n", "bad.synth:2:"},
                      BadRecipe{"notes 0 0.1 sine vol 1\n", "at least one note"},
                      BadRecipe{"rate 100\ntone 0 1 sine A4\n", "rate"}, BadRecipe{"gain\n", "one number"}));

TEST(SynthRenderTest, SameRecipeSameSamplesWithinRangeAndLength) {
    // Both voices sound at full volume from 0.25 to 0.5 s and the gain doubles them, which pushes
    // the mix towards the limit checked below.
    auto parsed = ParseRecipe("tone 0 0.5 saw 220 vol 1\nnoise 0.25 0.5 vol 1\ngain 2\n", "x");
    ASSERT_TRUE(parsed.recipe) << parsed.error;
    const auto a = Render(*parsed.recipe);
    const auto b = Render(*parsed.recipe);
    // Exact equality, so the noise has to come out the same on each render.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 33075u); // 0.75 s at 44100 Hz
    for (float s : a) {
        ASSERT_LE(std::fabs(s), 1.0f);
    }
    // The release brings a tone down to silence at its end.
    auto tone = ParseRecipe("tone 0 0.5 saw 220 vol 1\n", "x");
    ASSERT_TRUE(tone.recipe);
    const auto t = Render(*tone.recipe);
    ASSERT_EQ(t.size(), 22050u);
    EXPECT_NEAR(t.back(), 0.0f, 0.01f);
}

TEST(SynthRenderTest, WavHeaderDescribesMonoSixteenBitPcm) {
    const auto wav = EncodeWav({0.0f, 1.0f, -1.0f}, 44100);
    // A 44-byte header, then three samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    EXPECT_EQ(wav[22], 1);    // one channel
    EXPECT_EQ(wav[34], 16);   // bits per sample
    // Bytes 44 and 45 hold the first sample, so the full-scale second one starts at 46.
    EXPECT_EQ(wav[46], 0xff); // 32767, little end first
    EXPECT_EQ(wav[47], 0x7f);
}

} // namespace
