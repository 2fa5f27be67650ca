// One frame of the sound service with all 50 channels busy and 10 volume fades running.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/ClockAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/templates/TemplateTypes.h"
#include "src/audio/AudioChannelPool.h"
#include "src/audio/AudioManager.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {

void BM_AudioFrameFiftyChannelsTenFades(benchmark::State& state) {
    engine::RegisterAudioTypes();
    engine::RegisterTemplateTypes();
    game::Memory::ResetForTests();
    engine::AudioSystem system(std::make_unique<engine::ClockAudioBackend>());
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    // Held in an optional so that the services can be ended by hand at the bottom, before the
    // scene stops being the current one.
    std::optional<testsupport::RunningServices> services(std::in_place, scene);
    engine::Engine frames(scene);
    // Sound advances by the scene's frame delta, not by wall time, so the measured frames step it
    // evenly however fast the loop runs.
    frames.AddHook(engine::FrameHook::Audio,
                   [&](engine::Engine& e) { system.Tick(e.GetScene().GetTime().Delta()); });
    game::BuildAudioChannelPool(scene, 50, 50);
    frames.RunFrame(1.0 / 60);
    game::AudioManager& audio = game::AudioManager::Instance();

    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    // Each clip holds 44100 * 4 = 176,400 bytes, four per stereo frame. The distinct names let the
    // fades below address single clips.
    for (int i = 0; i < 50; ++i) {
        // One second of stereo silence, looping, under its own name.
        clips.push_back(engine::AudioClip::FromPcm("Clip" + std::to_string(i), {44100, 2},
                                                   std::vector<std::byte>(44100 * 4)));
        audio.playClipOnOpenChannel(clips.back(), true, 1, true);
    }
    for (int i = 0; i < 10; ++i) {
        // The very large last argument keeps these ten fades from finishing while frames are
        // measured.
        audio.SetClipVolume("Clip" + std::to_string(i), 0, 1e6f);
    }
    for (auto _ : state) {
        frames.RunFrame(1.0 / 60);
    }
    // LastChannel counts from zero, so 49 is reported as 50 channels.
    state.counters["channels"] = audio.LastChannel() + 1;
    // Left to the end of the scope, the services would go only after the current scene had been
    // cleared.
    services.reset();
    engine::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_AudioFrameFiftyChannelsTenFades);

} // namespace
