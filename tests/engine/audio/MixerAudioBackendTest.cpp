#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace engine;

// Waits (in real time, the mixer runs on its own thread) until `done` holds or two seconds pass.
template <typename F>
bool Eventually(F done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

TEST(MixerAudioBackendTest, VoicesPlayThroughTheMixerThreadAndRunOut) {
    // The dummy driver still runs the mixer, so voices move on without a sound card.
    auto mixer = AudioMixer::Open(true);
    ASSERT_TRUE(mixer) << mixer.Error();
    MixerAudioBackend backend(*mixer.Value());
    auto clip = AudioClip::FromPcm("Blip", mixer.Value()->Format(), std::vector<std::byte>(4410 * 4));
    const VoiceId voice = backend.Play(clip, 0, false, 1);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(Eventually([&] { return !backend.IsAlive(voice); }));
    backend.Tick(0);
    EXPECT_FALSE(backend.IsAlive(voice));

    const VoiceId looping = backend.Play(clip, 100, true, 0.5f);
    EXPECT_TRUE(Eventually([&] { return backend.Position(looping) != 100; }));
    backend.SetPaused(looping, true);
    // Let a mix pass that may have been under way finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const std::int64_t held = backend.Position(looping);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(backend.Position(looping), held);
    EXPECT_TRUE(backend.IsAlive(looping));
    backend.SetPosition(looping, 2000);
    EXPECT_EQ(backend.Position(looping), 2000);
    backend.Stop(looping);
    EXPECT_FALSE(backend.IsAlive(looping));
    EXPECT_EQ(backend.Play(nullptr, 0, false, 1), 0u);
}

} // namespace
