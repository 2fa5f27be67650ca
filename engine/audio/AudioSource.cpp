/*
 * Drives at most one backend voice per source. Settings such as volume and loop live on the
 * source, so they outlast the voice and are handed over at the next Play. Methods that touch a
 * playing voice first ask VoiceAlive, which notices on demand that a clip has ended. Without a
 * current AudioSystem no voice is started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace engine {

AudioBackend* AudioSource::Backend() const {
    AudioSystem* system = AudioSystem::Current();
    return system ? &system->Backend() : nullptr;
}

bool AudioSource::VoiceAlive() const {
    if (voice_ == 0) {
        return false;
    }
    AudioBackend* backend = Backend();
    if (!backend || !backend->IsAlive(voice_)) {
        // Stopping the ended voice frees its backend slot now instead of at the next Tick.
        // Forgetting the handle then sends later calls down the idle path.
        if (backend) {
            backend->Stop(voice_);
        }
        voice_ = 0;
        return false;
    }
    return true;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing where it is.
    if (clip != clip_) {
        Stop();
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (VoiceAlive()) {
        Backend()->SetVolume(voice_, mute_ ? 0.0f : volume_);
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (VoiceAlive()) {
        Backend()->SetLoop(voice_, loop);
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (VoiceAlive()) {
        // Muting only turns the voice down to 0: the clip runs on, and volume_ is kept for
        // unmuting.
        Backend()->SetVolume(voice_, mute_ ? 0.0f : volume_);
    }
}

void AudioSource::Play() {
    // Restarts even a playing clip. Stop also clears idlePosition_, so a position set before Play
    // is lost.
    Stop();
    AudioBackend* backend = Backend();
    if (!backend || !clip_) {
        return;
    }
    // Stays 0 when the backend refuses the clip, and the source then reads as stopped.
    voice_ = backend->Play(clip_, 0, loop_, mute_ ? 0.0f : volume_);
}

void AudioSource::Pause() {
    if (VoiceAlive() && !paused_) {
        Backend()->SetPaused(voice_, true);
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    if (VoiceAlive() && paused_) {
        Backend()->SetPaused(voice_, false);
    }
    paused_ = false;
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        if (AudioBackend* backend = Backend()) {
            backend->Stop(voice_);
        }
    }
    voice_ = 0;
    paused_ = false;
    idlePosition_ = 0;
}

bool AudioSource::IsPlaying() const {
    return VoiceAlive() && !paused_;
}

std::int64_t AudioSource::TimeSamples() const {
    return VoiceAlive() ? Backend()->Position(voice_) : idlePosition_;
}

void AudioSource::SetTimeSamples(std::int64_t samples) {
    const std::int64_t length = clip_ ? clip_->Samples() : 0;
    // Keeps the position on an existing frame: with 1000 samples, 1500 becomes 999. With no clip
    // or an empty one the inner max holds the upper bound at 0.
    samples = std::clamp<std::int64_t>(samples, 0, std::max<std::int64_t>(length - 1, 0));
    if (VoiceAlive()) {
        Backend()->SetPosition(voice_, samples);
    } else {
        idlePosition_ = samples;
    }
}

void AudioSource::Register() {
    RegisterComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clipAsset_)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("spatialBlend", &AudioSource::spatialBlend_)
        .Field("dopplerLevel", &AudioSource::dopplerLevel_)
        .Field("playOnAwake", &AudioSource::playOnAwake_);
}

void AudioSource::Awake() {
    // A clip given through SetClip before waking wins over the template's.
    if (!clip_ && !clipAsset_.Empty()) {
        clip_ = clipAsset_.Get();
    }
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
