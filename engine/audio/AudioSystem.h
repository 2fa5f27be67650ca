// The sound service of a run: the backend that plays, and the mixer that decodes clips.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <memory>

namespace engine {

class AudioSystem {
public:
    enum class Output {
        // Through SDL_mixer to the sound device; falls back to Silent when there is none.
        Speakers,
        // The clock backend: nothing is heard, positions follow the frame clock.
        Silent,
    };

    explicit AudioSystem(Output output);
    // Wraps a given backend (tests); clips decode only if a mixer is open elsewhere.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // The system sources play through: the last one made that is still alive, or none (then sources
    // stay silent and never play).
    static AudioSystem* Current();

    AudioBackend& Backend() { return *backend_; }
    // True when sound reaches the speakers.
    bool Audible() const { return audible_; }
    // Once per frame with the frame's real seconds.
    void Tick(double seconds) { backend_->Tick(seconds); }

private:
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioBackend> backend_;
    AudioSystem* previous_ = nullptr;
    bool audible_ = false;
};

} // namespace engine
