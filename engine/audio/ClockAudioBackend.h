// The silent backend: voices are counters that advance with the frame clock, so play positions and
// states in tests and headless runs are exact and repeatable.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>

namespace engine {

class ClockAudioBackend : public AudioBackend {
public:
    VoiceId Play(std::shared_ptr<const AudioClip> clip, std::int64_t start, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    std::int64_t Position(VoiceId voice) const override;
    void SetPosition(VoiceId voice, std::int64_t position) override;
    bool IsAlive(VoiceId voice) const override;
    // A non-looping voice that reaches the end of its clip finishes; a looping one wraps.
    void Tick(double seconds) override;

    float Volume(VoiceId voice) const;
    int ActiveVoices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        // Fractional, so frames of 1/60 s at 44100 Hz add up without drift.
        double position = 0;
        bool loop = false;
        bool paused = false;
        bool finished = false;
        float volume = 1;
    };

    std::map<VoiceId, Voice> voices_;
    VoiceId lastId_ = 0;
};

} // namespace engine
