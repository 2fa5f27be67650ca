// The game's one sound service: 50 pooled channels, effects, voice-over, talk blips, music with
// fades and cross-fades, ducking and volume ramps, all addressed by clip name.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/state/Manager.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

// Reached through Instance(); a channel number 0..49 answers every play, -1 when nothing plays.
// Channels are scene objects taken from the pool entry "falloffPrefab" on demand and kept for the
// run. All music and timing work runs as routines of this component, resumed once per frame;
// Clear() ends them all. Levels: effects × "sfxVolume", voice × "voVolume", music × "musicVolume".
class AudioManager : public Manager {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // One channel: its source and the level its last play asked for (before the setting factor).
    struct ClipObject {
        engine::Ref<engine::AudioSource> audio;
        float volume = 1;
        // Music, cross-fade, voice and talk channels; never picked as free channels.
        bool reserved = false;
    };

    static constexpr int MAX_CHANNELS = 50;
    static constexpr float MUSIC_SPEED = 2.0f;
    static constexpr std::string_view ObjectName = "AudioManager";

    static AudioManager& Instance() { return GetInstance<AudioManager>(); }
    // The bound service, or nullptr when none was made yet (for callers that must not make one).
    static AudioManager* InstanceOrNull() { return GetInstanceOrNull<AudioManager>(); }

    void Init() override;

    // ---- Effects, voice, channels -----------------------------------------------------------------
    // Plays "Audio/SFX/" + soundName. duration > 0 caps it (answers -1; a capped sound plays flat and
    // never ducks); random repeats it at intervals in [randomMin, randomMax] until stopped by name
    // (answers -1). target3D places it on the first set object of that name; duckVolume >= 0 lowers
    // the music while it plays.
    int PlaySound(const std::string& soundName, float volume = 1, bool loop = false, float duration = 0,
                  float delay = 0, bool random = false, float randomMin = 0, float randomMax = 0,
                  const std::string& target3D = "", float doppler = 0, float duckVolume = -1,
                  bool persist = false);
    // Plays "Audio/VO/" + voName on the voice channel, cutting off the line before.
    void PlayVO(const std::string& voName, float volume = 1, bool loop = false, float delay = 0,
                const std::string& target3D = "", float doppler = 0, float duckVolume = -1,
                bool persist = false);
    int playClipOnOpenChannel(const Clip& clip, bool looping, float volume, bool createIfNeeded,
                              const std::string& target3d = "", float doppler = 0, float duckVolume = -1,
                              bool persist = false, bool voClip = false);
    void playClipOnChannel(const Clip& clip, int channel, bool looping, float volume,
                           const std::string& target3d = "", float doppler = 0, float duckVolume = -1,
                           bool voClip = false);
    int createAudioSource();
    // The cached clip for a resource path; misses are cached too and never tried again.
    Clip LoadClip(const std::string& path);
    // The current set's objects by name, for placed sounds; replaced at every set load.
    void SetObjects(std::map<std::string, std::vector<engine::Ref<engine::Object>>> objects);

    bool clipIsPlaying(int channel) const;
    int FindClipForSound(std::string_view clipName, bool onlyIfPlaying) const;
    void stopClipOnChannel(int channel);
    void StopSound(std::string_view clipName);
    // Stops every channel but the music channel and the persistent ones; routines go on.
    void StopSoundAll();
    // Ends every routine of the service, stops what StopSoundAll stops, clears the fade mark.
    void Clear();
    void stopClipWithName(std::string_view name);
    void pauseClipOnChannel(int channel);
    void PauseEverything();
    void ResumeEverything();
    void PauseVO();
    void UnPauseVO();
    void muteChannel(int channel);
    bool isMuted(int channel) const;

    // ---- Talk blips -------------------------------------------------------------------------------
    // Every clip under "Audio/Talk/" + folder; "$name" reads the folder from that variable.
    void SetTalkFolder(const std::string& folder);
    void Talk();
    void StopTalking();

    // ---- Music ------------------------------------------------------------------------------------
    void playMusic(const std::string& musicName, float volume = 1, float speed = 1, bool crossFade = false,
                   bool sync = false, bool fromMenu = false, bool force = false, bool fullVolume = false);
    void StopMusic(bool force = false);
    // Re-applies the volume settings to the music and every other channel ("UpdateVariables").
    void UpdateVariables();
    // Ramps the first channel holding that clip to the setting factor × volume over `time` seconds.
    void SetClipVolume(const std::string& clipName, float volume, float time, bool voClip = false);
    // Ramps every made channel, music included, to 0 over `time` seconds; nothing stops.
    void FadeOutAllAudio(float time);

    // ---- Settings ---------------------------------------------------------------------------------
    static float SFXVolume();
    static void SetSFXVolume(float value);
    static float VOVolume();
    static void SetVOVolume(float value);
    static bool VOEnabled();
    static void SetVOEnabled(bool value);
    static float MasterVolume();
    static void SetMasterVolume(float value);
    static float MusicVolume();
    static void SetMusicVolume(float value);

    // ---- Read access for the game and tests -------------------------------------------------------
    // The channel's source, or nullptr for a slot not made.
    engine::AudioSource* Source(int channel) const;
    int LastChannel() const { return _lastChannel; }
    int MusicChannel() const { return _musicChannel; }
    int CrossFadeChannel() const { return _crossFadeChannel; }
    int VoiceChannel() const { return _voChannel; }
    int TalkChannel() const { return _talkChannel; }
    bool Talking() const { return _talk; }
    bool InFade() const { return _inFade; }
    const std::vector<int>& PersistList() const { return persistList; }
    const std::vector<std::string>& RepeatList() const { return repeatList; }
    std::size_t TalkClipCount() const { return _talkClips.size(); }
    float RequestedVolume(int channel) const;

    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }

private:
    bool Made(int channel) const;
    engine::Object& ChannelObject(int channel) const;
    void SetLevel(int channel, float level);
    float Level(int channel) const;
    void PlayNow(int channel);
    static float Setting(std::string_view key);
    static bool BlockMusic();

    engine::Routine RepeatRoutine(Clip clip, float volume, float randomMin, float randomMax,
                                  std::string target3D, float doppler, float duckVolume);
    // Plays the clip flat and without duck, and stops it after `duration` seconds.
    engine::Routine CapRoutine(Clip clip, bool loop, float volume, float duration);
    engine::Routine TalkRoutine();
    engine::Routine FadeAndPlayMusic(Clip clip, float level, float speed, bool crossFade, bool sync,
                                     bool fullVolume);
    engine::Routine StopMusicNextFrame();
    engine::Routine DuckVolumeRoutine(int channel, float duckVolume);
    engine::Routine RampRoutine(int channel, float target, float time);


    std::array<std::optional<ClipObject>, MAX_CHANNELS> audioChannels;
    std::unordered_map<std::string, Clip> SoundDictionary;
    std::optional<std::map<std::string, std::vector<engine::Ref<engine::Object>>>> objectList;
    std::vector<int> persistList;
    std::vector<std::string> repeatList;
    int _lastChannel = -1;
    int _voChannel = -1;
    int _musicChannel = -1;
    int _crossFadeChannel = -1;
    int _talkChannel = -1;
    std::vector<Clip> _talkClips;
    bool _talk = false;
    std::string _lastTrack;
    float _lastVolume = 1;
    bool _inFade = false;
    bool _stopFades = false;
    std::stack<int> PausedList;
    // Channels whose ducked sound has not started yet; the free-channel walk skips them.
    std::vector<int> pendingDucks;
    // Talk folders by resource path, so a folder is listed once.
    std::unordered_map<std::string, std::vector<Clip>> talkFolders;
};

} // namespace game
