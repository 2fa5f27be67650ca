/*
 * Starts SDL's audio subsystem and SDL_mixer on top of it, and shuts them down in reverse order
 * when the mixer object goes.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

Result<std::unique_ptr<AudioMixer>> AudioMixer::Open(bool silent) {
    if (silent) {
        // SDL reads this hint when the audio subsystem starts, so it has to be set before that.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Fail(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
    }
    Mix_Init(MIX_INIT_OGG);
    std::unique_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->silent_ = silent;
    // A fixed format: every clip is converted to it on load, so positions count the same everywhere.
    if (Mix_OpenAudio(mixer->format_.frequency, AUDIO_S16SYS, mixer->format_.channels, 1024) != 0) {
        std::string error = std::string("audio: cannot open the sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(error);
    }
    // One channel per voice, since the mixer backend uses its voice slots as channel numbers.
    Mix_AllocateChannels(AudioBackend::kVoices);
    return mixer;
}

AudioMixer::~AudioMixer() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (silent_) {
        // Lifts the forced dummy driver, so a later Open for the speakers can pick a real one.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
    }
}

} // namespace engine
