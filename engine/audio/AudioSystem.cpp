/*
 * Picks the backend and mixer for a run and publishes the newest system as the current one. Each
 * system remembers the one that was current before it and, if it is still current itself when
 * destroyed, puts that one back, so a nested system hides the outer one for its own lifetime.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/ClockAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

AudioSystem*& CurrentSystem() {
    static AudioSystem* current = nullptr;
    return current;
}

} // namespace

AudioSystem::AudioSystem(Output output) : previous_(CurrentSystem()) {
    if (output == Output::Speakers) {
        auto opened = AudioMixer::Open(false);
        if (opened) {
            mixer_ = std::move(opened).Value();
            backend_ = std::make_unique<MixerAudioBackend>(*mixer_);
            audible_ = true;
        } else {
            Log(opened.Error() + "; playing silently");
        }
    }
    // Reached for Silent output and also when opening the speakers failed.
    if (!backend_) {
        // The silent mixer only decodes, so clips still have their true lengths.
        auto opened = AudioMixer::Open(true);
        if (opened) {
            mixer_ = std::move(opened).Value();
        } else {
            LogWarning(opened.Error() + "; sound clips cannot be decoded");
        }
        backend_ = std::make_unique<ClockAudioBackend>();
    }
    CurrentSystem() = this;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), previous_(CurrentSystem()) {
    CurrentSystem() = this;
}

AudioSystem::~AudioSystem() {
    if (CurrentSystem() == this) {
        CurrentSystem() = previous_;
    }
    // The backend goes first: the SDL_mixer one still halts channels and frees a chunk, which has
    // to happen before the mixer closes the device.
    backend_.reset();
    mixer_.reset();
}

AudioSystem* AudioSystem::Current() {
    return CurrentSystem();
}

} // namespace engine
