// A sound source on a scene object: plays one clip at a time through the current AudioSystem.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/resources/Asset.h"

#include <cstdint>
#include <memory>

namespace engine {

// Play always starts at sample 0; set the position after Play to start elsewhere (a cross-fade copies
// the old track's position this way). A clip that does not loop stops by itself at its end, and its
// position reads 0 again. Spatial blend and doppler level are kept for the game to read: with the
// orthographic camera every sound is heard flat. Without an AudioSystem nothing plays.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> Clip() const { return clip_; }
    // Changing the clip stops what plays.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // 0 is 2-D, 1 is 3-D.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
    float DopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level) { dopplerLevel_ = level; }
    // Plays the clip when the source first wakes.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // True while the clip sounds: not paused, not stopped, not run out.
    bool IsPlaying() const;
    // The play position in sample frames of the clip.
    std::int64_t TimeSamples() const;
    void SetTimeSamples(std::int64_t samples);

    static void Register();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioBackend* Backend() const;
    // Forgets a voice that ran out, so the source reads as stopped.
    bool VoiceAlive() const;

    std::shared_ptr<const AudioClip> clip_;
    // The template's "clip" field: a clip resource path, taken up when the source wakes.
    Asset<AudioClip> clipAsset_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0;
    float dopplerLevel_ = 1;
    bool playOnAwake_ = true;

    mutable VoiceId voice_ = 0;
    bool paused_ = false;
    // The position while no voice plays: what SetTimeSamples set, for a paused or stopped source.
    std::int64_t idlePosition_ = 0;
};

} // namespace engine
