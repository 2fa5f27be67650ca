// A sound service on the silent clock backend, its channel pool and a content folder of short clips,
// stepped frame by frame at 1/60 s.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "src/audio/AudioChannelPool.h"
#include "src/audio/AudioManager.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include <optional>
#include <string>
#include <string_view>

namespace audiotest {

// Builds a complete sound service in a temporary content folder and gives tests short helpers to
// step time and read channels. The constructor writes the clips first, then hooks the audio tick
// into the frame loop, builds the channel pool, steps once and only then starts the services. Clip
// time advances by the scene's frame time, so results do not depend on real time. Helpers give
// fallback values for absent things instead of failing.
class AudioFixture : public testsupport::StateFixture {
protected:
    AudioFixture() {
        engine::RegisterAudioTypes();
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::SeedShared(7);
        // Effects of known lengths (seconds at 44100 Hz).
        WriteClip("Audio/SFX/Short", 0.5);
        WriteClip("Audio/SFX/Long", 3.0);
        WriteClip("Audio/SFX/Blip", 0.2);
        WriteClip("Audio/VO/LineA", 1.0);
        WriteClip("Audio/VO/LineB", 1.0);
        WriteClip("Audio/Music/TrackA", 4.0);
        WriteClip("Audio/Music/TrackB", 4.0);
        WriteClip("Audio/Talk/default/t1", 0.1);
        WriteClip("Audio/Talk/default/t2", 0.1);
        // The hook captures this fixture and uses `system` on every frame, so `system` has to
        // outlive the stepper.
        stepper.Engine().AddHook(engine::FrameHook::Audio, [this](engine::Engine& engine) {
            system.Tick(engine.GetScene().GetTime().Delta());
        });
        overlord = game::BuildAudioChannelPool(stepper.Scene(), 4, 60);
        stepper.Step();
        // The services once the pools run, so that the sound service makes its first channel ahead.
        services.emplace(stepper.Scene());
        audio = &game::AudioManager::Instance();
    }

    void WriteClip(std::string_view path, double seconds) {
        // The cast drops any fraction of a sample; 0.5 s gives 22050.
        const auto bytes = Wav(44100, 2, static_cast<int>(seconds * 44100));
        content.Write(std::string(path) + ".wav",
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    void Seconds(double seconds) { stepper.StepSeconds(seconds); }
    void Frames(int frames) { stepper.Step(frames); }
    // Gives -1 without a source, so a missing channel can't pass for one faded to 0.
    float Level(int channel) const {
        auto* source = audio->Source(channel);
        return source ? source->Volume() : -1.0f;
    }
    bool Playing(int channel) const { return audio->clipIsPlaying(channel); }
    // Empty both without a source and without a clip.
    std::string ClipOn(int channel) const {
        auto* source = audio->Source(channel);
        return source && source->Clip() ? source->Clip()->Name() : std::string();
    }
    std::string Var(std::string_view key) const { return game::Memory::Get(key, "<none>").Text(); }

    test::TempContent content;
    // Declared before the stepper and so destroyed after it, which keeps the hook's target alive.
    engine::AudioSystem system{engine::AudioSystem::Output::Silent};
    test::FrameStepper stepper;
    // Optional because it can be filled only after the pool has run a step.
    std::optional<testsupport::RunningServices> services;
    game::Vintrel::SpawnSystem::VintrelSpawnPoolOverlord* overlord = nullptr;
    game::AudioManager* audio = nullptr;
};

} // namespace audiotest
