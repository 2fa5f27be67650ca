// The printer's command handlers for sounds, music and voice lines, and for sprite animations,
// tints, movers and screen shakes.
#include "src/dialogue/Typewriter.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/CommandParams.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/detail/PrintText.h"
#include "src/render/AnimationManager.h"
#include "src/render/PixelMover.h"
#include "src/render/ScreenShaker.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Installed.h"
#include "src/state/TagCheckResult.h"

#include "engine/core/Object.h"

#include <memory>

namespace game {

using commands::InsideContent;
using commands::Require;

// ---- Sounds -------------------------------------------------------------------------------------

void Typewriter::PlaySound(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    AudioManager& audio = AudioManager::Instance();
    // This form is handled before anything else and returns, so a tag with both wait and name
    // starts no sound. It also needs no name, which is why the Require check comes later.
    if (fields.Has("wait")) {
        // Printing waits for that clip's channel (playing or not).
        waitAudio = audio.FindClipForSound(fields.Text("wait"), false);
        return;
    }
    if (!Require(result, fields, {"name"})) {
        return;
    }
    const std::string name = fields.Text("name");
    if (!InsideContent(result, "Audio/SFX/", name)) {
        return;
    }
    // A lookup result of -1 means no channel was found. This test comes before the set branch, so
    // single together with set changes no volume when the clip is found.
    if (fields.HasComponent("single") && audio.FindClipForSound(name, true) != -1) {
        return;
    }
    // The vovolume key replaces volume only when voices are enabled and a PlayVO tag has already
    // set VOcommenced. With volume 1 and vovolume 0.4, the sound plays at 0.4 under a voiced page
    // and at 1 otherwise.
    float volume = fields.Float("volume", 1);
    if (AudioManager::VOEnabled() && VOcommenced && fields.Has("vovolume")) {
        volume = fields.Float("vovolume", 1);
    }
    const float duration = fields.Float("duration", 0);
    // With set, the tag adjusts the named clip's volume over duration and starts nothing, so loop,
    // delay, random and the other playback keys are ignored.
    if (fields.HasComponent("set")) {
        audio.SetClipVolume(name, volume, duration, false);
        return;
    }
    const bool random = fields.Has("random");
    // Without the random key the range is just a default value, and the random flag passed below
    // tells PlaySound so. An absent duck is passed as -1, which stays distinct from a written 0.
    const commands::Range range = random ? commands::ParseRange(fields.Text("random")) : commands::Range{};
    audio.PlaySound(name, volume, fields.HasComponent("loop"), duration, fields.Float("delay", 0), random,
                    range.min, range.max, fields.Text("target3d"), fields.Float("doppler", 0),
                    fields.Float("duck", -1), fields.HasComponent("persist"));
}

void Typewriter::StopSound(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    AudioManager& audio = AudioManager::Instance();
    // The two keys are independent: a tag may carry both, and one with neither does nothing.
    if (fields.HasComponent("all")) {
        audio.StopSoundAll();
    }
    if (fields.Has("name")) {
        audio.StopSound(fields.Text("name"));
    }
}

void Typewriter::PlayMusic(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"name"})) {
        return;
    }
    const std::string name = fields.Text("name");
    if (!InsideContent(result, "Audio/Music/", name)) {
        return;
    }
    const float time = fields.Float("time", 0);
    // The tag gives a time but playMusic takes a speed, so the value is inverted: time 4 gives
    // 0.25. Zero, negative or absent time gives 1, which also avoids dividing by zero.
    const float speed = time > 0 ? 1 / time : 1;
    AudioManager::Instance().playMusic(name, fields.Float("volume", 1), speed,
                                       fields.HasComponent("crossFade"), fields.HasComponent("sync"), false,
                                       fields.HasComponent("force"), false);
}

void Typewriter::StopMusic(const TagCheckResult& result) {
    AudioManager::Instance().StopMusic(result.Fields().HasComponent("force"));
}

void Typewriter::PlayVO(const TagCheckResult& result) {
    // While the page is being skipped the whole tag is dropped, so VOcommenced and the remembered
    // voice name keep their earlier values.
    if (isSkipping) {
        return;
    }
    // Set before the enabled check, so it records that the page reached a voice tag even with
    // voices off. PlaySound therefore tests VOEnabled as well before it uses vovolume.
    VOcommenced = true;
    if (!AudioManager::VOEnabled()) {
        return;
    }
    const TagFieldResult fields = result.Fields();
    AudioManager& audio = AudioManager::Instance();
    // Reached only with voices enabled; with voices off the return above leaves waitAudio
    // untouched, so this tag adds no wait.
    if (fields.Has("wait")) {
        waitAudio = audio.FindClipForSound(fields.Text("wait"), false);
        return;
    }
    // Runs before the name is checked, so a tag refused below has still reset the talk folder.
    audio.SetTalkFolder("none");
    if (!Require(result, fields, {"name"})) {
        return;
    }
    const std::string name = fields.Text("name");
    // With path "ch1" and name "line3" the clip is "ch1/line3". The content check below covers the
    // joined form, so a bad path is refused as well as a bad name.
    const std::string clip = fields.Has("path") ? fields.Text("path") + "/" + name : name;
    if (!InsideContent(result, "Audio/VO/", clip)) {
        return;
    }
    // The previous voice must be stopped before VOstop_name is overwritten, because that field is
    // the sole record here of which one to stop. A refused tag returns earlier and leaves the
    // previous voice playing.
    if (!VOstop_name.empty()) {
        audio.StopSound(VOstop_name);
    }
    VOstop_name = name;
    if (fields.HasComponent("single") && audio.FindClipForSound(name, true) != -1) {
        return;
    }
    const float volume = fields.Float("volume", 1);
    if (fields.HasComponent("set")) {
        audio.SetClipVolume(clip, volume, 0, true);
        return;
    }
    audio.PlayVO(clip, volume, fields.HasComponent("loop"), fields.Float("delay", 0), fields.Text("target3d"),
                 fields.Float("doppler", 0), fields.Float("duck", -1), fields.HasComponent("persist"));
}

void Typewriter::StopVO(const TagCheckResult&) {
    // The name is kept after stopping, so a repeated StopVO asks for the same sound again. Before
    // any voice tag has stored a name, nothing is called.
    if (!VOstop_name.empty()) {
        AudioManager::Instance().StopSound(VOstop_name);
    }
}

void Typewriter::EnableVO(const TagCheckResult&) {
    // The flag and the volume change as a pair here and in DisableVO. The flag is what PlayVO and
    // PlaySound test, so changing the volume alone would not stop new voice tags from running.
    AudioManager::SetVOEnabled(true);
    AudioManager::SetVOVolume(1);
}

void Typewriter::DisableVO(const TagCheckResult&) {
    AudioManager::SetVOEnabled(false);
    AudioManager::SetVOVolume(0);
}

// ---- Animation and motion -----------------------------------------------------------------------

void Typewriter::SetColor(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"color", "target"})) {
        return;
    }
    AnimationManager::Instance().SetColor(fields.Text("target"), commands::ParseColor(fields.Text("color")),
                                          fields.Float("duration", 0));
}

void Typewriter::PlayAnimation(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"target"})) {
        return;
    }
    AnimationManager& animations = AnimationManager::Instance();
    const std::string target = fields.Resolved("target");
    if (fields.Has("name")) {
        const std::string audioClip = fields.Text("audioClip");
        // An empty clip name is allowed and simply means no sound. A refused one ends the whole
        // tag, so neither the animation nor the flips below happen.
        if (!audioClip.empty() && !InsideContent(result, "Audio/SFX/", audioClip)) {
            return;
        }
        const bool random = fields.Has("random");
        const commands::Range range =
            random ? commands::ParseRange(fields.Text("random")) : commands::Range{};
        animations.NewAnimation(target, fields.Text("name"), fields.Float("duration", 0), random, range.min,
                                range.max, audioClip, AnimationManager::ModeFromWords(fields),
                                fields.HasComponent("sync"), fields.HasComponent("add"));
    } else {
        // The return value is ignored on purpose of flow: the missing name is reported, yet
        // control goes on, so a tag with just target and flipX still flips its sprites.
        Require(result, fields, {"name"});
    }
    const bool flipX = fields.HasComponent("flipX");
    const bool flipY = fields.HasComponent("flipY");
    if (!flipX && !flipY) {
        return;
    }
    // Flips toggle the current state instead of setting it, so running the same tag twice puts the
    // sprites back as they were. Each sprite found under the name is toggled on its own.
    for (TazzleSprite* sprite : animations.FindSpritesWithName(target)) {
        if (flipX) {
            sprite->flipHorizontal = !sprite->flipHorizontal;
        }
        if (flipY) {
            sprite->flipVertical = !sprite->flipVertical;
        }
        sprite->meshIsDirty = true;
        sprite->refreshMesh();
    }
}

void Typewriter::StopAnimation(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"target"})) {
        return;
    }
    AnimationManager::Instance().StopAnimation(fields.Resolved("target"));
}

void Typewriter::Move(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!Require(result, fields, {"target"})) {
        return;
    }
    for (engine::Object* object : Installed<DialogueDirector>::Get().SetObjects(fields.Text("target"))) {
        // Checked before GetOrAddComponent, so inactive objects neither move nor gain a
        // PixelMover.
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        PixelMover* mover = object->GetOrAddComponent<PixelMover>();
        // Clearing comes first so that one tag can empty the mover and then add its new point;
        // done later, it would discard that point.
        if (fields.HasComponent("clear")) {
            mover->loopDefault = false;
            mover->Clear();
        }
        if (fields.Has("animSpeed")) {
            mover->animSpeedMod = fields.Float("animSpeed", 0);
        }
        if (fields.Has("addPoint")) {
            // The pair is read through the range parser, min as x and max as y: "12,4" gives x 12,
            // y 4. A lone "7" is taken from max and gives x 7, y 0, so the field count has to be
            // checked separately.
            const commands::Range xy = commands::ParseRange(fields.Text("addPoint"));
            PixelMover::MovePoint point;
            // A single number is x alone.
            point.point = Tag::SplitParameters(fields.Text("addPoint")).size() >= 2
                              ? engine::Vector2{xy.min, xy.max}
                              : engine::Vector2{xy.max, 0};
            point.time = fields.Float("time", 0);
            point.randomTime = fields.Float("randomTime", 0);
            point.zDepth = fields.Float("zDepth", 0);
            const std::string anim = fields.Text("anim");
            // A comma turns the value into a list of candidates: "walk,run" fills
            // randomAnimations, while "walk" fills animationToPlay. Only one of the two is set.
            if (anim.find(',') != std::string::npos) {
                point.randomAnimations = commands::SplitTrimmed(anim);
            } else {
                point.animationToPlay = anim;
            }
            point.wait = fields.HasComponent("wait");
            // Points are relative unless the tag says absolute.
            point.relative = !fields.HasComponent("absolute");
            point.flipHorizontal = fields.HasComponent("flipX");
            point.flipVertical = fields.HasComponent("flipY");
            // The point is built inside the loop and copied into its own shared object, so movers
            // of different targets never share one default point.
            if (fields.HasComponent("default")) {
                mover->AddNewDefaultPoint(std::make_shared<PixelMover::MovePoint>(point));
            } else {
                mover->Move(point);
            }
        }
        if (fields.HasComponent("pause")) {
            mover->paused = true;
        }
        // The continue means pauseAtEnd wins over play: a tag with both leaves the mover without a
        // Resume call. A point added above is kept.
        if (fields.HasComponent("pauseAtEnd")) {
            mover->pauseAtLoopEnd = true;
            continue;
        }
        // The loop and once words count only alongside play, and loop wins over once. With
        // neither, loopDefault keeps its value, which is false if clear ran in this tag.
        if (fields.HasComponent("play")) {
            if (fields.HasComponent("loop")) {
                mover->loopDefault = true;
            } else if (fields.HasComponent("once")) {
                mover->loopDefault = false;
            }
            mover->Resume();
        }
    }
}

void Typewriter::Shake(const TagCheckResult& result) {
    // A missing flag counts as enabled, so shaking is on until something stores false.
    if (!printtext::SafeFlag("screenShakeEnabled", true)) {
        return;
    }
    const TagFieldResult fields = result.Fields();
    // The default is horizontal only. shakeY switches to vertical only, shakeXY turns on both, and
    // shakeY wins when both words are present.
    bool shakeX = true;
    bool shakeY = false;
    if (fields.HasComponent("shakeY")) {
        shakeX = false;
        shakeY = true;
    } else if (fields.HasComponent("shakeXY")) {
        shakeY = true;
    }
    using Easing = ScreenShaker::ScreenShake::ShakeEasing;
    // The first word found in the order in, out, inout decides; with none of them the shake has no
    // easing.
    Easing easing = Easing::NONE;
    if (fields.HasComponent("in")) {
        easing = Easing::EASE_IN;
    } else if (fields.HasComponent("out")) {
        easing = Easing::EASE_OUT;
    } else if (fields.HasComponent("inout")) {
        easing = Easing::EASE_INOUT;
    }
    ScreenShaker* shaker = Installed<DialogueDirector>::Get().GetScreenShaker();
    // The set word is passed inverted, so a plain tag sends true. Speed, distance and duration
    // each fall back to 1.
    shaker->AddScreenShake(fields.Float("speed", 1), fields.Float("distance", 1), fields.Float("duration", 1),
                           shakeX, shakeY, !fields.HasComponent("set"), easing);
}

} // namespace game
