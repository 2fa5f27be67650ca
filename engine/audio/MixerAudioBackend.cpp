/*
 * Plays clips through SDL_mixer while keeping sample-exact positions, which mixer channels do not
 * offer by themselves. A channel endlessly loops a short silent carrier chunk, and the Effect
 * callback overwrites that silence with the clip's PCM and advances the voice. Effect runs on the
 * audio thread, so position, loop and finished are shared under mutex_. A clip that runs out only
 * sets finished; Tick or Stop then releases the channel, so Tick has to keep running.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Maps 0 to 1 onto SDL_mixer's integer scale, whose top is 128: 0.5 gives 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudioBackend::MixerAudioBackend(AudioMixer& mixer) : format_(mixer.Format()) {
    // The carrier points straight into silence_ without copying it, so this buffer must not be
    // resized or freed while the carrier is in use. In stereo it holds 1024 * 4 = 4096 bytes.
    silence_.resize(static_cast<size_t>(format_.BytesPerFrame()) * 1024);
    carrier_ =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()), static_cast<Uint32>(silence_.size()));
}

MixerAudioBackend::~MixerAudioBackend() {
    // Halting comes first, so that Effect no longer runs on voices that are about to be destroyed.
    for (int channel = 0; channel < kVoices; ++channel) {
        if (channels_[channel] != 0) {
            Mix_HaltChannel(channel);
        }
    }
    if (carrier_) {
        Mix_FreeChunk(carrier_);
    }
}

void MixerAudioBackend::Effect(int /*channel*/, void* stream, int length, void* data) {
    auto* voice = static_cast<Voice*>(data);
    auto* out = static_cast<std::byte*>(stream);
    std::lock_guard lock(voice->backend->mutex_);
    const int frameBytes = voice->backend->format_.BytesPerFrame();
    const auto& pcm = voice->clip->Pcm();
    const std::int64_t frames = voice->clip->Samples();
    // One buffer may span the end of a clip. For a looping clip of 1000 frames at position 900 and
    // a buffer of 1024 frames, the first pass copies 100 and wraps to 0, and the second copies
    // 924. Without loop, the second pass fills the rest with silence.
    while (length > 0) {
        if (voice->finished || frames == 0) {
            std::memset(out, 0, static_cast<size_t>(length));
            return;
        }
        const std::int64_t available = (frames - voice->position) * frameBytes;
        const int bytes = static_cast<int>(std::min<std::int64_t>(available, length));
        std::memcpy(out, pcm.data() + voice->position * frameBytes, static_cast<size_t>(bytes));
        out += bytes;
        length -= bytes;
        voice->position += bytes / frameBytes;
        if (voice->position >= frames) {
            voice->position = 0;
            voice->finished = !voice->loop;
        }
    }
}

MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : it->second.get();
}

VoiceId MixerAudioBackend::Play(std::shared_ptr<const AudioClip> clip, std::int64_t start, bool loop,
                                float volume) {
    // Effect copies bytes without converting them, so a clip in another format would play at the
    // wrong speed or with mixed-up channels.
    if (!clip || !carrier_ || clip->Frequency() != format_.frequency ||
        clip->Channels() != format_.channels) {
        return 0;
    }
    auto free = std::find(channels_.begin(), channels_.end(), VoiceId{0});
    if (free == channels_.end()) {
        return 0;
    }
    const int channel = static_cast<int>(free - channels_.begin());
    auto voice = std::make_unique<Voice>();
    voice->backend = this;
    voice->channel = channel;
    voice->position = std::clamp<std::int64_t>(start, 0, std::max<std::int64_t>(clip->Samples() - 1, 0));
    voice->clip = std::move(clip);
    voice->loop = loop;
    // The map holds the voice by unique_ptr, so this address stays valid for Effect until Stop
    // erases the entry.
    Voice* raw = voice.get();
    const VoiceId id = ++lastId_;
    {
        std::lock_guard lock(mutex_);
        voices_.emplace(id, std::move(voice));
    }
    channels_[channel] = id;
    Mix_Volume(channel, MixerVolume(volume));
    // Registered before the channel starts, so the very first buffer already carries the clip. The
    // -1 below repeats the carrier without end; the clip's own end is tracked by Effect.
    Mix_RegisterEffect(channel, &MixerAudioBackend::Effect, nullptr, raw);
    if (Mix_PlayChannel(channel, carrier_, -1) < 0) {
        // Stop undoes everything done so far: the effect, the channel entry and the voice.
        Stop(id);
        return 0;
    }
    return id;
}

void MixerAudioBackend::Stop(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) {
        return;
    }
    // Halting waits for the mixer thread and drops the channel's effect, so the voice can go.
    Mix_HaltChannel(voice->channel);
    Mix_UnregisterAllEffects(voice->channel);
    channels_[voice->channel] = 0;
    // Locked only after the halt. The audio thread runs Effect while holding SDL's audio lock and
    // waits for mutex_ there, so holding mutex_ while halting, which needs SDL's lock, could
    // deadlock.
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

void MixerAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (Voice* voice = Find(id)) {
        if (paused) {
            Mix_Pause(voice->channel);
        } else {
            Mix_Resume(voice->channel);
        }
    }
}

void MixerAudioBackend::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id)) {
        Mix_Volume(voice->channel, MixerVolume(volume));
    }
}

void MixerAudioBackend::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        voice->loop = loop;
    }
}

std::int64_t MixerAudioBackend::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    Voice* voice = Find(id);
    // Counts frames already handed to the mixer, so it advances a buffer at a time.
    return voice && !voice->finished ? voice->position : 0;
}

void MixerAudioBackend::SetPosition(VoiceId id, std::int64_t position) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id); voice && !voice->finished) {
        voice->position =
            std::clamp<std::int64_t>(position, 0, std::max<std::int64_t>(voice->clip->Samples() - 1, 0));
    }
}

bool MixerAudioBackend::IsAlive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    Voice* voice = Find(id);
    return voice && !voice->finished;
}

void MixerAudioBackend::Tick(double /*seconds*/) {
    // Ended voices are gathered first and stopped after the lock is released, because Stop takes
    // mutex_ itself and erases from the map being walked.
    std::vector<VoiceId> done;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, voice] : voices_) {
            if (voice->finished) {
                done.push_back(id);
            }
        }
    }
    for (VoiceId id : done) {
        Stop(id);
    }
}

} // namespace engine
