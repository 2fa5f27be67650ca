/*
 * Plays effects, voice, talk blips and music on numbered channels, each an audio source taken from
 * the object pool. Plays go through playClipOnOpenChannel, which picks or makes a channel, and
 * playClipOnChannel, which loads and starts it; voice, talk and music reserve the channel they
 * first get and then reuse it. Work that lasts over frames runs as routines that share flags and
 * lists: _inFade lets one music fade run at a time, _stopFades cancels fades, pendingDucks marks
 * sounds waiting for quieter music, and repeatList keeps repeats alive. Stopping the routines
 * therefore means resetting what they would have reset themselves.
 */
#include "src/audio/AudioManager.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "src/audio/VintrelSpawnPoolOverlord.h"
#include "src/state/Memory.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Must equal the prefabId that BuildAudioChannelPool gives its entry, or no channel can be drawn
// from the pool.
constexpr std::string_view kChannelEntry = "falloffPrefab";

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void EraseValue(std::vector<int>& list, int value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// A fade's progress step; a speed of 0 or less (a tag whose number did not parse) would never end
// and would hold every later music request, so such a fade completes at once.
float FadeStep(float frameTime, float speed) {
    return speed > 0 ? AudioManager::MUSIC_SPEED * frameTime * speed : 1.0f;
}

} // namespace

const engine::MessageTable& AudioManager::Messages() {
    // Built once, on the first call; it makes UpdateVariables reachable by its name as a message.
    static const auto table =
        engine::MessageTable::For<AudioManager>().Public("UpdateVariables", &AudioManager::UpdateVariables);
    return table;
}

// ---- Settings ---------------------------------------------------------------------------------------

float AudioManager::Setting(std::string_view key) {
    // A setting that was never stored reads as 1, so a fresh profile plays at full volume.
    return Memory::Get(key, 1.0f).ToFloat();
}
float AudioManager::SFXVolume() {
    return Setting("sfxVolume");
}
void AudioManager::SetSFXVolume(float value) {
    Memory::Set("sfxVolume", value);
}
float AudioManager::VOVolume() {
    return Setting("voVolume");
}
void AudioManager::SetVOVolume(float value) {
    Memory::Set("voVolume", value);
}
bool AudioManager::VOEnabled() {
    return Memory::Get("$voEnabled", true).ToBool();
}
void AudioManager::SetVOEnabled(bool value) {
    Memory::Set("$voEnabled", value);
}
float AudioManager::MasterVolume() {
    return Setting("masterVolume");
}
void AudioManager::SetMasterVolume(float value) {
    Memory::Set("masterVolume", value);
}
float AudioManager::MusicVolume() {
    return Setting("musicVolume");
}
void AudioManager::SetMusicVolume(float value) {
    Memory::Set("musicVolume", value);
}
bool AudioManager::BlockMusic() {
    return Memory::Get("$block_music", false).ToBool();
}

// ---- Channels ---------------------------------------------------------------------------------------

void AudioManager::Init() {
    // Forgets every channel, so numbering starts again at 0 and the reserved roles at -1. The
    // loaded clips stay cached, since neither SoundDictionary nor talkFolders is touched here.
    for (auto& slot : audioChannels) {
        slot.reset();
    }
    persistList.clear();
    repeatList.clear();
    pendingDucks.clear();
    _lastChannel = _voChannel = _musicChannel = _crossFadeChannel = _talkChannel = -1;
    _talk = false;
    _lastTrack.clear();
    _lastVolume = 1;
    _inFade = _stopFades = false;
    PausedList = {};
    // The first channel is made ahead once the pools run; started before them (the game starts its
    // services before the first frame), the first play makes it.
    if (auto* overlord = Vintrel::SpawnSystem::VintrelSpawnPoolOverlord::singleton;
        overlord != nullptr && overlord->poolSystemReady) {
        createAudioSource();
    }
    SetTalkFolder("default");
}

// Accepts any number, including the -1 that stands for "no channel yet", and also turns false when
// a channel's source has been destroyed since. Source builds on it, so callers can pass _voChannel
// or _musicChannel unchecked and test for null.
bool AudioManager::Made(int channel) const {
    return channel >= 0 && channel < MAX_CHANNELS && audioChannels[channel].has_value() &&
           audioChannels[channel]->audio.Get() != nullptr;
}

engine::AudioSource* AudioManager::Source(int channel) const {
    return Made(channel) ? audioChannels[channel]->audio.Get() : nullptr;
}

// Needs a channel for which Made holds, because the source is used without a null test.
engine::Object& AudioManager::ChannelObject(int channel) const {
    return Source(channel)->GetObject();
}

// The volume the caller asked for, before any setting is applied. An effect asked for at 0.5 under
// an effect setting of 0.8 has a requested volume of 0.5 and a Level of 0.4.
float AudioManager::RequestedVolume(int channel) const {
    return Made(channel) ? audioChannels[channel]->volume : 0.0f;
}

float AudioManager::Level(int channel) const {
    engine::AudioSource* source = Source(channel);
    return source ? source->Volume() : 0.0f;
}

void AudioManager::SetLevel(int channel, float level) {
    if (engine::AudioSource* source = Source(channel)) {
        source->SetVolume(level);
    }
}

void AudioManager::PlayNow(int channel) {
    if (engine::AudioSource* source = Source(channel)) {
        source->Play();
    }
}

int AudioManager::createAudioSource() {
    // _lastChannel is the highest index in use, so the next one must still fit the array. Callers
    // get -1 when it does not, and likewise when the pool is absent or hands out nothing.
    if (_lastChannel + 1 >= MAX_CHANNELS) {
        return -1;
    }
    auto* overlord = Vintrel::SpawnSystem::VintrelSpawnPoolOverlord::singleton;
    if (overlord == nullptr) {
        engine::LogError("--- AudioManager: no object pool for sound channels");
        return -1;
    }
    engine::Object* object = overlord->getObjectFromPool(kChannelEntry);
    if (object == nullptr) {
        return -1;
    }
    // The number is taken only once an object is in hand, so a failed attempt leaves no gap and
    // the loops over 0 to _lastChannel cover every channel.
    const int channel = ++_lastChannel;
    object->SetName("Audio Channel " + std::to_string(channel));
    object->SetParent(&GetObject(), false);
    object->SetLocalPosition({});
    auto* source = object->GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        source = object->AddComponent<engine::AudioSource>();
    }
    source->SetPlayOnAwake(false);
    audioChannels[channel] = ClipObject{engine::Ref<engine::AudioSource>(source), 1.0f, false};
    return channel;
}

AudioManager::Clip AudioManager::LoadClip(const std::string& path) {
    if (auto it = SoundDictionary.find(path); it != SoundDictionary.end()) {
        return it->second;
    }
    // A path that ends in a folder (an empty track name) names no clip.
    Clip clip = path.empty() || path.back() == '/' ? nullptr : engine::LoadClip(path);
    // A null result is stored too, so a name that has no clip is looked up once and not on every
    // play.
    SoundDictionary.emplace(path, clip);
    return clip;
}

void AudioManager::SetObjects(std::map<std::string, std::vector<engine::Ref<engine::Object>>> objects) {
    objectList = std::move(objects);
}

void AudioManager::playClipOnChannel(const Clip& clip, int channel, bool looping, float volume,
                                     const std::string& target3d, float doppler, float duckVolume,
                                     bool voClip) {
    engine::AudioSource* source = Source(channel);
    if (source == nullptr) {
        return;
    }
    engine::Object& object = source->GetObject();
    engine::Object* target = nullptr;
    // The first object listed under the name is the target. An unknown name, an empty list or an
    // object that no longer exists leaves target null, and the sound plays flat under the service.
    if (!target3d.empty() && objectList) {
        if (auto it = objectList->find(target3d); it != objectList->end() && !it->second.empty()) {
            target = it->second.front().Get();
        }
    }
    if (target == nullptr) {
        source->SetSpatialBlend(0);
        object.SetParent(&GetObject(), false);
    } else {
        object.SetParent(target, false);
        source->SetSpatialBlend(1);
        source->SetDopplerLevel(doppler);
    }
    object.SetLocalPosition({});
    const engine::Vector3 at = object.Position();
    const engine::Camera* camera = engine::Camera::Main();
    const float cameraZ = camera ? camera->GetObject().Position().z : 0.0f;
    // Keeps x and y from the parent but puts the channel 50 units from the camera along z, flat or
    // not: with the camera at z -10 the channel sits at 40. Without a main camera z is 50.
    object.SetPosition({at.x, at.y, cameraZ + 50});

    // Kept without the setting, so that UpdateVariables can work out the level again when the
    // setting changes.
    audioChannels[channel]->volume = volume;
    source->SetVolume(volume * (voClip ? VOVolume() : SFXVolume()));
    source->SetLoop(looping);
    source->SetClip(clip);
    source->SetTimeSamples(0);
    if (clip) {
        object.SetName(clip->Name());
    }
    // A duck volume of 0 is a real duck, to silence; only a negative value means none. The channel
    // is listed before the routine starts because the routine takes it off the list: in the other
    // order a routine that needs no wait would leave the channel marked as taken.
    if (duckVolume >= 0) {
        pendingDucks.push_back(channel);
        StartRoutine(DuckVolumeRoutine(channel, duckVolume));
    } else {
        source->Play();
    }
}

int AudioManager::playClipOnOpenChannel(const Clip& clip, bool looping, float volume, bool createIfNeeded,
                                        const std::string& target3d, float doppler, float duckVolume,
                                        bool persist, bool voClip) {
    // The lowest free channel wins. Reserved channels are passed over even when silent, so an
    // effect cannot land on the voice, talk or music channel. The null test comes first because
    // the other tests read the channel's record.
    for (int channel = 0; channel <= _lastChannel; ++channel) {
        engine::AudioSource* source = Source(channel);
        // A channel whose ducked sound waits for the music to go down is taken, though silent yet.
        if (source == nullptr || audioChannels[channel]->reserved || source->IsPlaying() ||
            Contains(pendingDucks, channel)) {
            continue;
        }
        playClipOnChannel(clip, channel, looping, volume, target3d, doppler, duckVolume, voClip);
        if (Contains(persistList, channel)) {
            EraseValue(persistList, channel);
        } else if (!looping && persist) {
            persistList.push_back(channel);
        }
        return channel;
    }
    if (!createIfNeeded) {
        return -1;
    }
    // Reached only when no existing channel is free, so the number of channels grows with the most
    // sounds that overlap.
    const int channel = createAudioSource();
    if (channel < 0) {
        return -1;
    }
    playClipOnChannel(clip, channel, looping, volume, target3d, doppler, duckVolume, voClip);
    // Looping sounds are not listed, so StopSoundAll ends a loop on this channel whatever persist
    // says.
    if (!looping && persist) {
        persistList.push_back(channel);
    }
    return channel;
}

bool AudioManager::clipIsPlaying(int channel) const {
    engine::AudioSource* source = Source(channel);
    return source != nullptr && source->IsPlaying();
}

// Returns the lowest matching channel. With onlyIfPlaying false it also finds a silent channel
// that still holds the clip from an earlier play.
int AudioManager::FindClipForSound(std::string_view clipName, bool onlyIfPlaying) const {
    for (int channel = 0; channel <= _lastChannel; ++channel) {
        engine::AudioSource* source = Source(channel);
        if (source != nullptr && source->Clip() && source->Clip()->Name() == clipName &&
            (!onlyIfPlaying || source->IsPlaying())) {
            return channel;
        }
    }
    return -1;
}

void AudioManager::stopClipOnChannel(int channel) {
    engine::AudioSource* source = Source(channel);
    if (source == nullptr) {
        return;
    }
    source->Stop();
    engine::Object& object = source->GetObject();
    // A channel that was placed on a target goes home, so that it does not vanish with the target
    // while it is idle.
    if (object.Parent() != &GetObject()) {
        object.SetParent(&GetObject(), false);
        object.SetLocalPosition({});
    }
}

void AudioManager::StopSound(std::string_view clipName) {
    // Each pass silences the channel it found, so the next search moves on to another one and the
    // loop ends at -1.
    for (int channel = FindClipForSound(clipName, true); channel >= 0;
         channel = FindClipForSound(clipName, true)) {
        stopClipOnChannel(channel);
        EraseValue(persistList, channel);
        // RepeatRoutine looks for its clip's name in this list and ends when the name is gone, so
        // erasing it here prevents the next play.
        if (auto it = std::find(repeatList.begin(), repeatList.end(), clipName); it != repeatList.end()) {
            repeatList.erase(it);
        }
    }
}

void AudioManager::StopSoundAll() {
    for (int channel = 0; channel <= _lastChannel; ++channel) {
        // Spares the current music and the persistent sounds. A track still rising on the
        // cross-fade channel is stopped, since only _musicChannel is exempt.
        if (channel != _musicChannel && !Contains(persistList, channel)) {
            stopClipOnChannel(channel);
        }
    }
}

void AudioManager::Clear() {
    // Routines go first, so that none of them can start a sound again after the stop. The ducks
    // that were waiting will now not play, and their channels would count as taken for good if the
    // list kept them.
    StopAllRoutines();
    pendingDucks.clear();
    StopSoundAll();
    // The stopped fade can no longer lower this flag itself; left up, it would keep every later
    // fade waiting.
    _inFade = false;
    // Channels that go on playing (music, persistent sounds) come back under the service, so that
    // clearing the set they were placed on cannot destroy them with it.
    for (int channel = 0; channel <= _lastChannel; ++channel) {
        if (engine::AudioSource* source = Source(channel);
            source && source->GetObject().Parent() != &GetObject()) {
            source->GetObject().SetParent(&GetObject(), true);
        }
    }
}

void AudioManager::stopClipWithName(std::string_view name) {
    for (int channel = 0; channel <= _lastChannel; ++channel) {
        engine::AudioSource* source = Source(channel);
        if (source && source->IsPlaying() && source->Clip() && source->Clip()->Name() == name) {
            stopClipOnChannel(channel);
        }
    }
}

void AudioManager::pauseClipOnChannel(int channel) {
    if (engine::AudioSource* source = Source(channel)) {
        source->Pause();
    }
}

void AudioManager::PauseEverything() {
    for (int channel = 0; channel <= _lastChannel; ++channel) {
        // Only channels sounding at this moment are recorded, so ResumeEverything does not wake
        // one that was already silent.
        if (clipIsPlaying(channel)) {
            Source(channel)->Pause();
            PausedList.push(channel);
        }
    }
}

void AudioManager::ResumeEverything() {
    while (!PausedList.empty()) {
        if (engine::AudioSource* source = Source(PausedList.top())) {
            source->UnPause();
        }
        PausedList.pop();
    }
}

void AudioManager::PauseVO() {
    pauseClipOnChannel(_voChannel);
}

void AudioManager::UnPauseVO() {
    if (engine::AudioSource* source = Source(_voChannel)) {
        source->UnPause();
    }
}

// Each call flips the state; two calls leave the channel as it was.
void AudioManager::muteChannel(int channel) {
    if (engine::AudioSource* source = Source(channel)) {
        source->SetMute(!source->Mute());
    }
}

bool AudioManager::isMuted(int channel) const {
    engine::AudioSource* source = Source(channel);
    return source != nullptr && source->Mute();
}

// ---- Effects and voice --------------------------------------------------------------------------------

int AudioManager::PlaySound(const std::string& soundName, float volume, bool loop, float duration,
                            float /*delay*/, bool random, float randomMin, float randomMax,
                            const std::string& target3D, float doppler, float duckVolume, bool persist) {
    Clip clip = LoadClip("Audio/SFX/" + soundName);
    if (!clip) {
        return -1;
    }
    // The plain case, and the only one that returns a channel. Repeated and capped sounds are
    // started by routines, so -1 there does not mean failure. When both random and a duration are
    // given, random wins and the duration is not used.
    if (duration <= 0 && !random) {
        return playClipOnOpenChannel(clip, loop, volume, true, target3D, doppler, duckVolume, persist, false);
    }
    if (random) {
        StartRoutine(RepeatRoutine(clip, volume, randomMin, randomMax, target3D, doppler, duckVolume));
        return -1;
    }
    StartRoutine(CapRoutine(clip, loop, volume, duration));
    return -1;
}

void AudioManager::PlayVO(const std::string& voName, float volume, bool loop, float /*delay*/,
                          const std::string& target3D, float doppler, float duckVolume, bool persist) {
    Clip clip = LoadClip("Audio/VO/" + voName);
    // Written as a negated comparison so that a volume that is not a number is refused along with
    // 0 and negative ones.
    if (!(volume > 0) || !VOEnabled() || !clip) {
        return;
    }
    // The first line takes a free channel and reserves it. Later lines are put straight on that
    // channel and replace whatever it is still saying, so two voice lines do not overlap.
    if (_voChannel < 0) {
        const int channel =
            playClipOnOpenChannel(clip, loop, volume, true, target3D, doppler, duckVolume, persist, true);
        if (channel >= 0) {
            _voChannel = channel;
            audioChannels[channel]->reserved = true;
        }
        return;
    }
    playClipOnChannel(clip, _voChannel, loop, volume, target3D, doppler, duckVolume, true);
}

engine::Routine AudioManager::RepeatRoutine(Clip clip, float volume, float randomMin, float randomMax,
                                            std::string target3D, float doppler, float duckVolume) {
    const std::string name = clip->Name();
    // This entry keeps the routine alive: it is checked before every play and after every waited
    // frame.
    repeatList.push_back(name);
    auto listed = [&] {
        return std::find(repeatList.begin(), repeatList.end(), name) != repeatList.end();
    };
    while (listed()) {
        playClipOnOpenChannel(clip, false, volume, true, target3D, doppler, duckVolume, false, false);
        // Value() scales the span between the bounds: with 2 and 5 seconds and a value of 0.5 the
        // next play comes after 3.5 seconds. The interval runs from the start of a play, not from
        // its end.
        const float interval = randomMin + engine::Random::Shared().Value() * (randomMax - randomMin);
        // The frame of the play counts; an interval shorter than a frame still waits one frame.
        float left = interval - GetTime().Delta();
        do {
            co_await engine::NextFrame();
            if (!listed()) {
                co_return;
            }
            if (left <= 0) {
                break;
            }
            left -= GetTime().Delta();
        } while (left > 0);
    }
}

engine::Routine AudioManager::CapRoutine(Clip clip, bool loop, float volume, float duration) {
    // Flat and without duck: a ducked play waits for the music to go down first, which a cap cannot
    // wait for (the cap would end at once, and a looping sound then play on with the music held low).
    const int channel = playClipOnOpenChannel(clip, loop, volume, true, "", 0, -1, false, false);
    if (channel < 0) {
        co_return;
    }
    float elapsed = 0;
    // Ends early when the sound finishes before its cap; elapsed is then below duration and
    // nothing is stopped.
    while (elapsed < duration && clipIsPlaying(channel)) {
        elapsed += GetTime().Delta();
        co_await engine::NextFrame();
    }
    engine::AudioSource* source = Source(channel);
    // By now the channel may have gone to another sound, so it is stopped only if it still plays a
    // clip of the same name.
    if (elapsed >= duration && source && source->Clip() && source->Clip()->Name() == clip->Name() &&
        source->IsPlaying()) {
        stopClipOnChannel(channel);
    }
}

// ---- Talk blips ---------------------------------------------------------------------------------------

void AudioManager::SetTalkFolder(const std::string& folder) {
    std::string name = folder;
    // A name that begins with "$" is a variable whose stored text is the folder, so content can
    // switch the voice without naming it.
    if (!name.empty() && name.front() == '$') {
        name = Memory::Get(name, Memory::UNDEFINED_STRING).Text();
    }
    const std::string path = "Audio/Talk/" + name;
    auto it = talkFolders.find(path);
    if (it == talkFolders.end()) {
        it = talkFolders.emplace(path, engine::LoadClips(path)).first;
    }
    // Replaces the clips a running TalkRoutine picks from, so a change takes effect at its next
    // blip.
    _talkClips.assign(it->second.begin(), it->second.end());
}

void AudioManager::Talk() {
    if (!_talk) {
        StartRoutine(TalkRoutine());
    }
}

void AudioManager::StopTalking() {
    // Only lowers the flag; TalkRoutine sees it on its next resume and silences the channel
    // itself.
    _talk = false;
}

engine::Routine AudioManager::TalkRoutine() {
    _talk = true;
    while (_talk && !_talkClips.empty()) {
        // Turns the random value into a whole number and wraps it into the list: 0.4375 gives 437,
        // and with five clips 437 % 5 picks index 2. The modulo keeps the index in range for any
        // list that is not empty.
        const int pick = static_cast<int>(1000 * engine::Random::Shared().Value());
        Clip clip = _talkClips[static_cast<std::size_t>(pick) % _talkClips.size()];
        const float level = SFXVolume();
        if (_talkChannel < 0) {
            const int channel = playClipOnOpenChannel(clip, false, level, true);
            if (channel >= 0) {
                _talkChannel = channel;
                audioChannels[channel]->reserved = true;
            }
        } else {
            playClipOnChannel(clip, _talkChannel, false, level);
        }
        while (_talk && clipIsPlaying(_talkChannel)) {
            co_await engine::NextFrame();
        }
        stopClipOnChannel(_talkChannel);
        // Guarantees one waited frame per round; without it, a blip that could not start would
        // make this loop spin without end.
        co_await engine::NextFrame();
    }
}

// ---- Music --------------------------------------------------------------------------------------------

void AudioManager::playMusic(const std::string& musicName, float volume, float speed, bool crossFade,
                             bool sync, bool fromMenu, bool force, bool fullVolume) {
    // A blocked request leaves no trace: neither the saved track nor _lastTrack changes.
    if (BlockMusic() && !force) {
        return;
    }
    // Requests marked fromMenu change what is heard but not what is saved; ducking uses this to
    // lower and restore the music.
    if (!fromMenu) {
        Memory::Set("currMusic", musicName);
        Memory::Set("$currMusic", musicName);
        Memory::Set("currMusicVolume", volume);
        Memory::Set("$currMusicVolume", volume);
    }
    _lastTrack = musicName;
    _lastVolume = volume;
    const float setting = MusicVolume();
    Clip clip = LoadClip("Audio/Music/" + musicName);
    // A forced request ends all routines, not just fades: ramps, repeats and waiting ducks go too.
    // The list and flag they would have cleared are reset by hand.
    if (force) {
        StopAllRoutines();
        pendingDucks.clear();
        _inFade = false;
    }
    if (clip) {
        Memory::Set(std::string(Memory::MUSIC_PREFIX) + musicName, true);
        const std::string heard = "$achPersist_music_" + musicName;
        // Counts each track once: the per-track mark is set together with the counter, so
        // replaying a track, as UpdateVariables does, adds nothing. With two tracks heard before,
        // a third new one takes the counter from 2 to 3.
        if (!Memory::Get(heard, false).ToBool()) {
            Memory::Set(heard, true);
            Memory::Set("$ach_audiophile", Memory::Get("$ach_audiophile", 0).ToInt() + 1);
        }
    }
    // Once a music channel exists every request goes through the fade, even one with a null clip,
    // which fades to silence.
    if (_musicChannel >= 0) {
        StartRoutine(FadeAndPlayMusic(clip, setting * volume, speed, crossFade, sync, fullVolume));
        return;
    }
    if (clip) {
        // The first track starts at once, without a fade. With a music setting of 0.5, a volume of
        // 0.8 and an effect setting of 0.5, the common play leaves it at 0.2; the level set below
        // makes it 0.4.
        const int channel = playClipOnOpenChannel(clip, true, setting * volume, true);
        if (channel >= 0) {
            _musicChannel = channel;
            audioChannels[channel]->reserved = true;
            // Music levels never take the effect setting that the common play applies.
            SetLevel(channel, setting * volume);
        }
    }
}

engine::Routine AudioManager::FadeAndPlayMusic(Clip clip, float level, float speed, bool crossFade, bool sync,
                                               bool fullVolume) {
    // Fades queue here. The first one to resume after the flag falls raises it again, and the
    // others keep waiting; a stop request sends the waiting ones away too.
    while (_inFade) {
        if (_stopFades) {
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (!Made(_musicChannel)) {
        co_return;
    }
    _inFade = true;
    const int music = _musicChannel;
    // Held as references and tested again after each wait, because a source may be destroyed while
    // the fade sleeps.
    engine::Ref<engine::AudioSource> m(Source(music));
    engine::Ref<engine::AudioSource> c;
    if (crossFade) {
        // The incoming track starts silent on a second reserved channel, created on the first
        // cross-fade. With sync it begins at the old track's sample position, so that two versions
        // of one piece stay in step.
        if (_crossFadeChannel < 0) {
            const int channel = playClipOnOpenChannel(clip, true, 0, true);
            if (channel >= 0) {
                _crossFadeChannel = channel;
                audioChannels[channel]->reserved = true;
            }
        } else {
            playClipOnChannel(clip, _crossFadeChannel, true, 0);
        }
        c = engine::Ref<engine::AudioSource>(Source(_crossFadeChannel));
        if (c) {
            c->SetTimeSamples(sync ? m->TimeSamples() : 0);
        }
    }

    // When the clip is already on the channel this half is skipped and only the level moves,
    // without a restart. Ducking and settings changes rely on that.
    if (m->Clip() != clip) {
        // First half: the old track goes down (and a cross-faded one comes up).
        const float from = m->Volume();
        float progress = 0;
        do {
            if (_stopFades) {
                co_return;
            }
            progress += FadeStep(GetTime().Delta(), speed);
            // Capped at 1 so that a long frame cannot overshoot. At t 0.25 a track that started at
            // 0.8 is down to 0.6, while one rising to 0.4 is at 0.1.
            const float t = std::min(progress, 1.0f);
            if (m) {
                m->SetVolume(from + (0 - from) * t);
            }
            if (c) {
                c->SetVolume(level * t);
            }
            co_await engine::NextFrame();
        } while (progress < 1);

        if (crossFade && _crossFadeChannel >= 0) {
            // The risen track's channel becomes the music channel. The old one is silenced but
            // stays reserved, ready for the next cross-fade.
            std::swap(_musicChannel, _crossFadeChannel);
            stopClipOnChannel(_crossFadeChannel);
            _inFade = false;
            co_return;
        }
        if (!m) {
            _inFade = false;
            co_return;
        }
        m->SetVolume(0);
        // This is how music stops: the channel loses its clip but stays reserved for the next
        // track.
        if (!clip) {
            m->SetClip(nullptr);
            _inFade = false;
            co_return;
        }
        playClipOnChannel(clip, music, true, 0);
    }

    // Second half: up (or along) to the new level.
    if (fullVolume) {
        m->SetVolume(level);
    } else {
        const float from = m->Volume();
        float progress = 0;
        do {
            if (_stopFades) {
                co_return;
            }
            progress += FadeStep(GetTime().Delta(), speed);
            if (m) {
                m->SetVolume(from + (level - from) * std::min(progress, 1.0f));
            }
            co_await engine::NextFrame();
        } while (progress < 1);
    }
    // Lets the next queued fade in. Every normal way out after the flag was raised must lower it;
    // cancelled fades leave that to StopMusicNextFrame.
    _inFade = false;
}

void AudioManager::StopMusic(bool force) {
    if (BlockMusic() && !force) {
        return;
    }
    // With no track remembered, a later settings change cannot bring the stopped music back.
    _lastTrack.clear();
    Memory::Set("currMusic", "");
    Memory::Set("$currMusic", "");
    // A running fade has to be cancelled first, or the stop would queue behind it and the new
    // track would still come up.
    if (_inFade) {
        StartRoutine(StopMusicNextFrame());
    } else {
        StartRoutine(FadeAndPlayMusic(nullptr, 1, 1, false, false, false));
    }
}

engine::Routine AudioManager::StopMusicNextFrame() {
    _stopFades = true;
    // Every fade resumes once in the next frame's routine step and sees the mark, whichever part of
    // the frame asked for the stop; only then is the mark taken down.
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    // The cancelled fades left without lowering _inFade, so it is lowered here; otherwise the fade
    // to silence below would wait for itself.
    _stopFades = false;
    _inFade = false;
    // Silences a track that the cancelled cross-fade had only partly brought up.
    if (_crossFadeChannel >= 0) {
        stopClipOnChannel(_crossFadeChannel);
    }
    co_await FadeAndPlayMusic(nullptr, 1, 1, false, false, false);
}

void AudioManager::UpdateVariables() {
    // Asks for the same track again, so the fade finds its clip in place and only moves the level
    // to the new music setting.
    playMusic(_lastTrack, _lastVolume, 10, false, false, false, false, false);
    const float effects = SFXVolume();
    for (int channel = 0; channel <= _lastChannel; ++channel) {
        if (channel != _musicChannel && channel != _crossFadeChannel && Made(channel)) {
            // Worked out from the requested volume and not from the current level, so changes do
            // not add up: a sound asked for at 0.5 goes to 0.1 at setting 0.2 and back to 0.5 at
            // setting 1.
            SetLevel(channel, audioChannels[channel]->volume * effects);
        }
    }
}

engine::Routine AudioManager::DuckVolumeRoutine(int channel, float duckVolume) {
    engine::AudioSource* music = Source(_musicChannel);
    Clip previous = music ? music->Clip() : nullptr;
    if (previous) {
        // While music is blocked it cannot go down; the sound then plays at once over it.
        const bool blocked = BlockMusic();
        // The duck is no music request of its own: it leaves the remembered track level (which the
        // restore below and a settings change replay) and the saved "currMusicVolume" alone.
        const float requested = _lastVolume;
        playMusic(previous->Name(), duckVolume, 5, false, false, true, false, false);
        _lastVolume = requested;
        // Waits until the music has reached the ducked level: a duck volume of 0.3 under a music
        // setting of 0.5 means 0.15. The small margin absorbs rounding, which could otherwise
        // leave the level just above the goal and the sound waiting.
        while (!blocked && Level(_musicChannel) > duckVolume * MusicVolume() + 1e-4f) {
            co_await engine::NextFrame();
        }
    }
    EraseValue(pendingDucks, channel);
    PlayNow(channel);
    for (;;) {
        while (clipIsPlaying(channel)) {
            co_await engine::NextFrame();
        }
        // One more frame is waited and checked, so a sound started again on this channel right
        // after the first keeps the music down.
        co_await engine::NextFrame();
        if (!clipIsPlaying(channel)) {
            break;
        }
    }
    engine::AudioSource* now = Source(_musicChannel);
    // Restores the level only if the ducked track is still on the music channel; a track that
    // replaced it has been given its own level.
    if (previous && now && now->Clip() == previous) {
        // Back to the level the track was asked for (the latest request, should one have come while
        // the sound played), not to the bare setting.
        const float requested = _lastVolume;
        playMusic(previous->Name(), requested, 5, false, false, true, false, false);
    }
}

void AudioManager::SetClipVolume(const std::string& clipName, float volume, float time, bool voClip) {
    // Takes the first channel holding the clip, playing or not; on a silent one the ramp ends
    // without changing anything. The requested volume is not altered, so UpdateVariables sets the
    // level from the old request.
    const int channel = FindClipForSound(clipName, false);
    if (channel < 0) {
        return;
    }
    StartRoutine(RampRoutine(channel, (voClip ? VOVolume() : SFXVolume()) * volume, time));
}

void AudioManager::FadeOutAllAudio(float time) {
    for (int channel = 0; channel <= _lastChannel; ++channel) {
        if (Made(channel)) {
            // Music and reserved channels are included. The ramp only lowers levels; it does not
            // stop the sources.
            StartRoutine(RampRoutine(channel, 0, time));
        }
    }
}

engine::Routine AudioManager::RampRoutine(int channel, float target, float time) {
    const float start = Level(channel);
    // With no time to ramp, the target applies at once. The loop below is then not entered, which
    // also keeps the division by time away from 0.
    if (clipIsPlaying(channel) && time <= 0) {
        SetLevel(channel, target);
        co_return;
    }
    float elapsed = 0;
    // Gives up when the sound ends, so the ramp does not follow the channel into silence. From 1
    // to 0.2 over 2 seconds, the level after 0.5 seconds is 0.8; the last step sets the target
    // exactly.
    while (elapsed < time && clipIsPlaying(channel)) {
        elapsed += GetTime().Delta();
        SetLevel(channel, elapsed >= time ? target : start + (target - start) * elapsed / time);
        co_await engine::EndOfFrame();
    }
}

} // namespace game
