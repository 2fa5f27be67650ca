/*
 * Simulates playback without sound: a voice is a position that Tick moves on by the elapsed time
 * multiplied by the clip's frequency. Between ticks a position changes only through SetPosition.
 * Calls with an unknown or already erased handle do nothing, and reads then give 0 or false.
 */
#include "engine/audio/ClockAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId ClockAudioBackend::Play(std::shared_ptr<const AudioClip> clip, std::int64_t start, bool loop,
                                float volume) {
    if (!clip || ActiveVoices() >= kVoices) {
        return 0;
    }
    const std::int64_t length = clip->Samples();
    Voice voice;
    // The inner max keeps the clamp's bounds in order for an empty clip, where length - 1 is -1.
    voice.position =
        static_cast<double>(std::clamp<std::int64_t>(start, 0, std::max<std::int64_t>(length - 1, 0)));
    voice.clip = std::move(clip);
    voice.loop = loop;
    voice.volume = volume;
    // An empty clip still gets a handle, but its voice counts as ended at once and the next Tick
    // removes it.
    voice.finished = length == 0;
    // Counting up before use makes the first handle 1, so 0 stays free to mean none.
    voices_.emplace(++lastId_, std::move(voice));
    return lastId_;
}

void ClockAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void ClockAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = paused;
    }
}

void ClockAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
    }
}

void ClockAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.loop = loop;
    }
}

std::int64_t ClockAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() || it->second.finished
               ? 0
               : static_cast<std::int64_t>(std::floor(it->second.position));
}

void ClockAudioBackend::SetPosition(VoiceId voice, std::int64_t position) {
    if (auto it = voices_.find(voice); it != voices_.end() && !it->second.finished) {
        const std::int64_t length = it->second.clip->Samples();
        // An unfinished voice has at least one sample, so the upper bound cannot be negative here.
        it->second.position = static_cast<double>(std::clamp<std::int64_t>(position, 0, length - 1));
    }
}

bool ClockAudioBackend::IsAlive(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.finished;
}

float ClockAudioBackend::Volume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void ClockAudioBackend::Tick(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (!voice.paused && !voice.finished) {
            const double length = static_cast<double>(voice.clip->Samples());
            // At 44100 Hz a step of 1/60 s adds 735 samples.
            voice.position += seconds * voice.clip->Frequency();
            if (voice.position >= length) {
                if (voice.loop) {
                    // Keeps the overshoot, even over several laps: in a clip of 1000 samples, 900
                    // + 735 = 1635 wraps to 635.
                    voice.position = std::fmod(voice.position, length);
                } else {
                    voice.finished = true;
                }
            }
        }
        // A voice that ran out frees its slot, as a mixer channel does.
        it = voice.finished ? voices_.erase(it) : std::next(it);
    }
}

} // namespace engine
