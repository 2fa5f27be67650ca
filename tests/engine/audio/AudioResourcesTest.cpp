/*
 * Loads clips by resource path from a temporary content folder and plays them through a silent
 * audio system. The fixture writes good, broken and unrelated files before each test; the tests
 * then go through LoadClip, LoadClips or a template whose source names its clip. Failures are
 * judged by the captured log as well as by the empty answer.
 */
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Scene.h"
#include "engine/templates/Template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

std::string WavText(int frames) {
    const auto bytes = audiotest::Wav(44100, 2, frames);
    // The size is passed along because WAV data holds zero bytes, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class AudioResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        content.Write("Audio/SFX/Door.wav", WavText(4410));
        // Written before blip1 and beside a text file, so that the folder test can tell sorting by
        // name from order of writing.
        content.Write("Audio/Talk/Vyn/blip2.wav", WavText(441));
        content.Write("Audio/Talk/Vyn/blip1.wav", WavText(882));
        content.Write("Audio/Talk/Vyn/notes.txt", "not a sound");
        content.Write("Audio/SFX/Broken.wav", "RIFF nonsense");
    }

    // Members are destroyed in reverse order: the audio system goes first and the log capture
    // last.
    test::LogCapture log;
    test::TempContent content;
    AudioSystem audio{AudioSystem::Output::Silent};
};

TEST_F(AudioResourcesTest, ClipsLoadByPathOrFolderAndAreCached) {
    auto door = LoadClip("Audio/SFX/Door");
    ASSERT_TRUE(door) << log.All();
    EXPECT_EQ(door->Name(), "Door");
    EXPECT_EQ(door->Samples(), 4410);
    EXPECT_EQ(LoadClip("Audio/SFX/Door"), door);

    const auto blips = LoadClips("Audio/Talk/Vyn");
    ASSERT_EQ(blips.size(), 2u);
    EXPECT_EQ(blips[0]->Name(), "blip1");
    // 441 frames is the length of blip2, so the second place shows the order is by name.
    EXPECT_EQ(blips[1]->Samples(), 441);
}

TEST_F(AudioResourcesTest, MissingOrBrokenClipsAnswerNoneLogOnceAndPlayNothing) {
    EXPECT_FALSE(LoadClip("Audio/SFX/Nowhere"));
    EXPECT_FALSE(LoadClip("Audio/SFX/Nowhere"));
    // Two failed loads leave one mention in the log, so a repeated request does not report again.
    EXPECT_EQ(log.Count("Audio/SFX/Nowhere"), 1) << log.All();
    EXPECT_FALSE(LoadClip("Audio/SFX/Broken"));
    EXPECT_FALSE(LoadClip("Audio/SFX/Broken"));
    EXPECT_EQ(log.Count("Audio/SFX/Broken"), 1) << log.All();

    test::FrameStepper stepper;
    auto* source = stepper.Scene().CreateObject("Audio Channel 0")->AddComponent<AudioSource>();
    source->SetClip(LoadClip("Audio/SFX/Nowhere"));
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioResourcesTest, TemplateSourcePlaysItsClipOnAwake) {
    content.Write("Pool/Channel.json", R"({
        "name": "falloffPrefab",
        "components": [{"type": "AudioSource", "clip": "Audio/SFX/Door", "volume": 0.5, "loop": true,
                        "spatialBlend": 1, "dopplerLevel": 0, "playOnAwake": true}]
    })");
    test::FrameStepper stepper;
    auto channel = content.Resources().Load<Template>("Pool/Channel");
    ASSERT_TRUE(channel) << log.All();
    Object* copy = stepper.Scene().Instantiate(*channel);
    auto* source = copy->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    // No frame has been stepped yet: instantiating alone must have set the fields and started the
    // clip.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1);
    EXPECT_FLOAT_EQ(source->DopplerLevel(), 0);
    ASSERT_TRUE(source->Clip());
    EXPECT_EQ(source->Clip()->Name(), "Door");
}

} // namespace
