// What plays sound: voices that play a clip from a sample position, with volume, loop and pause.
// Two implementations: the SDL_mixer one (speakers) and the silent clock one (tests, headless runs).
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace engine {

// A voice handle; 0 is none. Handles are never reused, so a stale one simply finds nothing.
using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts `clip` at sample frame `start` (clamped into the clip). Answers 0 when no voice is free.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, std::int64_t start, bool loop,
                         float volume) = 0;
    // Ends the voice; its handle finds nothing afterwards.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Linear volume 0 to 1.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // The next sample frame the voice will play.
    virtual std::int64_t Position(VoiceId voice) const = 0;
    virtual void SetPosition(VoiceId voice, std::int64_t position) = 0;
    // True while the voice exists and has not run off the end of a clip that does not loop
    // (paused voices count as not finished).
    virtual bool IsAlive(VoiceId voice) const = 0;
    // Once per frame with the frame's real (unscaled) seconds: the clock backend moves positions on,
    // the mixer backend frees voices that ran out.
    virtual void Tick(double seconds) = 0;

    // Voices that can play at once.
    static constexpr int kVoices = 64;
};

} // namespace engine
