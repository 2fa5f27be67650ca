/*
 * Registers a component whose template fields feed one playMusic call, made a frame after Start,
 * and logs whether the music began.
 */
#include "src/audio/PlayMusicOnStart.h"

#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "src/audio/AudioManager.h"

namespace game {

void PlayMusicOnStart::Register() {
    engine::RegisterComponent<PlayMusicOnStart>("PlayMusicOnStart")
        .Field("track", &PlayMusicOnStart::track)
        .Field("volume", &PlayMusicOnStart::volume);
}

void PlayMusicOnStart::Start() {
    StartRoutine(PlayNextFrame());
}

engine::Routine PlayMusicOnStart::PlayNextFrame() {
    co_await engine::NextFrame();
    AudioManager& audio = AudioManager::Instance();
    audio.playMusic(track, volume);
    // playMusic returns nothing, so the outcome is read back from the channel. The index is tested
    // first because it starts as -1.
    if (audio.MusicChannel() >= 0 && audio.clipIsPlaying(audio.MusicChannel())) {
        engine::Log("--- music " + track + " on channel " + std::to_string(audio.MusicChannel()));
    } else {
        engine::LogWarning("--- music " + track + " did not start");
    }
}

} // namespace game
