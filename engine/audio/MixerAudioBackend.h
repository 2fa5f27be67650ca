// The SDL_mixer backend: one mixer channel per voice. Each channel plays an endless silent carrier;
// an effect on the channel writes the clip's samples from the voice's own position, so positions
// can be read and set to the sample, and looping and stopping are exact.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // The mixer must stay open while this backend lives.
    explicit MixerAudioBackend(AudioMixer& mixer);
    ~MixerAudioBackend() override;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, std::int64_t start, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    std::int64_t Position(VoiceId voice) const override;
    void SetPosition(VoiceId voice, std::int64_t position) override;
    bool IsAlive(VoiceId voice) const override;
    void Tick(double seconds) override;

private:
    struct Voice {
        MixerAudioBackend* backend = nullptr;
        int channel = -1;
        std::shared_ptr<const AudioClip> clip;
        std::int64_t position = 0;
        bool loop = false;
        bool finished = false;
    };

    static void Effect(int channel, void* stream, int length, void* voice);
    Voice* Find(VoiceId id) const;

    AudioFormat format_;
    std::vector<std::byte> silence_;
    Mix_Chunk* carrier_ = nullptr;
    // Guards the voices' positions, loop flags and finished flags, which the mixer's thread moves.
    // Never held while calling into SDL_mixer, which takes its own lock first.
    mutable std::mutex mutex_;
    std::map<VoiceId, std::unique_ptr<Voice>> voices_;
    std::array<VoiceId, kVoices> channels_{};
    VoiceId lastId_ = 0;
};

} // namespace engine
