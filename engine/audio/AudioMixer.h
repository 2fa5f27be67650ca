// Opens SDL audio and SDL_mixer in the one PCM format every clip is decoded to.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/platform/Result.h"

#include <memory>

namespace engine {

class AudioMixer {
public:
    // `silent` opens SDL's dummy audio driver: nothing reaches the speakers, but clips still decode,
    // so the clock backend knows their lengths. Otherwise the system's sound device.
    static Result<std::unique_ptr<AudioMixer>> Open(bool silent);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    AudioFormat Format() const { return format_; }
    bool Silent() const { return silent_; }

private:
    AudioMixer() = default;

    AudioFormat format_;
    bool silent_ = false;
};

} // namespace engine
