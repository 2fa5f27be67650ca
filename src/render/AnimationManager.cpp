/*
 * Plays, repeats and tints sprites found by object name, and runs whatever takes longer than one
 * call as a routine. NewAnimation and SetColor either act at once or start a routine, which then
 * looks the sprites up again by name or holds references that it checks after every wait, since a
 * sprite may vanish between frames. The name list repeatingSprites is the stop signal for repeats:
 * RepeatAnimation adds a name, StopRepeat erases it, and the running routines poll it. SetSprites
 * has to fill the managed list first, or lookups by name find nothing.
 */
#include "src/render/AnimationManager.h"

#include "src/audio/AudioManager.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace game {
namespace {

engine::Color LerpColor(engine::Color from, engine::Color to, float t) {
    // The clamp keeps a late frame from overshooting the target colour. Alpha is blended like the
    // other channels.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

} // namespace

int AnimationManager::ModeFromWords(const TagFieldResult& fields) {
    static constexpr std::pair<std::string_view, TazzleAnimationMode> words[] = {
        {"loop", TazzleAnimationMode::Loop},
        {"reverseLoop", TazzleAnimationMode::LoopReverse},
        {"pingPong", TazzleAnimationMode::PingPong},
        {"once", TazzleAnimationMode::PlayOnce},
        {"reverse", TazzleAnimationMode::PlayOnceReverse}};
    for (const auto& [word, mode] : words) {
        if (fields.HasComponent(word)) {
            return static_cast<int>(mode);
        }
    }
    return OwnMode;
}

void AnimationManager::Init() {
    sprites.clear();
}

void AnimationManager::SetSprites(const std::vector<TazzleSprite*>& incomingSprites) {
    // Running routines are not stopped here. Delayed and capped animations search the new list at
    // their next lookup, while repeats and fades keep the sprites they found when they began.
    sprites.assign(incomingSprites.begin(), incomingSprites.end());
}

void AnimationManager::Clear() {
    // Routines end without their closing steps: a capped animation is not stopped by its routine,
    // and a fade leaves the tint it had reached.
    StopAllRoutines();
    repeatingSprites.clear();
    sprites.clear();
}

std::vector<TazzleSprite*> AnimationManager::FindSpritesWithName(std::string_view name) const {
    std::vector<TazzleSprite*> found;
    for (const auto& ref : sprites) {
        TazzleSprite* sprite = ref.Get();
        if (sprite && sprite->GetObject().Name() == name) {
            found.push_back(sprite);
        }
    }
    return found;
}

TazzleSprite* AnimationManager::GetSprite(std::string_view target) const {
    for (const auto& ref : sprites) {
        TazzleSprite* sprite = ref.Get();
        if (sprite && sprite->GetObject().Name() == target) {
            return sprite;
        }
    }
    return nullptr;
}

void AnimationManager::NewAnimation(const std::string& target, const std::string& name, float duration,
                                    bool random, float randomMin, float randomMax,
                                    const std::string& audioClip, int mode, bool sync, bool add) {
    // The delay comes first and carries the other arguments along; once the wait is over, they
    // decide between the remaining ways.
    if (add) {
        StartRoutine(
            DelayNewAnimation(target, name, duration, random, randomMin, randomMax, audioClip, mode, sync));
    } else if (random) {
        StartRoutine(RepeatAnimation(target, name, randomMin, randomMax, audioClip, sync));
    } else if (duration == 0) {
        // The sound plays once per call, however many sprites share the name and even when none
        // has it.
        PlayClip(audioClip);
        PlayAnimation(target, name, mode);
    } else {
        // A negative duration also ends up here; the routine then starts and stops the animation
        // without waiting a frame.
        StartRoutine(CapAnimationLength(target, name, audioClip, duration));
    }
}

void AnimationManager::PlayAnimation(std::string_view target, const std::string& anim, int mode) {
    for (TazzleSprite* sprite : FindSpritesWithName(target)) {
        sprite->PlayNamedAnimation(anim);
        if (mode != OwnMode) {
            // The override follows the play call, so it stands whatever mode that call sets.
            sprite->animationMode = static_cast<TazzleAnimationMode>(mode);
        }
    }
}

void AnimationManager::PlayAnimationOnAllObjects(const std::string& anim) {
    for (const auto& ref : sprites) {
        if (TazzleSprite* sprite = ref.Get(); sprite && sprite->HasAnimation(anim)) {
            sprite->PlayNamedAnimation(anim);
        }
    }
}

void AnimationManager::StopRepeat(std::string_view target) {
    std::erase(repeatingSprites, target);
}

void AnimationManager::StopAnimation(std::string_view target) {
    // Only repeats are cancelled. An animation queued by DelayNewAnimation keeps waiting and
    // starts once no sprite of the target is playing.
    StopRepeat(target);
    for (TazzleSprite* sprite : FindSpritesWithName(target)) {
        sprite->StopAnimation();
    }
}

void AnimationManager::SetColor(std::string_view target, engine::Color color, float duration) {
    if (duration == 0) {
        for (TazzleSprite* sprite : FindSpritesWithName(target)) {
            sprite->SetTintColor(color);
        }
        return;
    }
    // The name is copied into a string because the routine can outlive the text behind the view.
    StartRoutine(SetToColor(std::string(target), color, duration));
}

// Waits until no sprite of the target is playing, so a single looping sprite holds the new
// animation back. With no sprite of that name there is nothing to wait for. The arguments are
// taken by value because the routine resumes after its caller has returned.
engine::Routine AnimationManager::DelayNewAnimation(std::string target, std::string name, float duration,
                                                    bool random, float randomMin, float randomMax,
                                                    std::string audioClip, int mode, bool sync) {
    const auto anyPlaying = [this, &target] {
        const auto found = FindSpritesWithName(target);
        return std::any_of(found.begin(), found.end(), [](TazzleSprite* s) { return s->isPlaying(); });
    };
    while (anyPlaying()) {
        co_await engine::EndOfFrame();
    }
    // The final false is `add`; passing true would queue the animation again instead of playing
    // it.
    NewAnimation(target, name, duration, random, randomMin, randomMax, audioClip, mode, sync, false);
}

engine::Routine AnimationManager::CapAnimationLength(std::string target, std::string name,
                                                     std::string audioClip, float duration) {
    for (TazzleSprite* sprite : FindSpritesWithName(target)) {
        sprite->PlayNamedAnimation(name);
    }
    const int channel = PlayClip(audioClip);
    float timeLeft = duration;
    // The frame in which the routine starts counts too: a duration of 1 with frames of 0.25 waits
    // for four frame ends and then stops.
    while (timeLeft > 0) {
        timeLeft -= GetTime().Delta();
        co_await engine::EndOfFrame();
    }
    // The sprites are looked up afresh, as the list may have changed during the wait. Whatever
    // they are playing by now is stopped, even an animation started later.
    for (TazzleSprite* sprite : FindSpritesWithName(target)) {
        sprite->StopAnimation();
    }
    // A channel of -1 means that no sound was started, so there is none to stop.
    if (AudioManager* audio = AudioManager::InstanceOrNull(); audio && channel >= 0) {
        audio->stopClipOnChannel(channel);
    }
}

// The sprites are collected once, so one that takes the name later does not join the repeat.
engine::Routine AnimationManager::RepeatAnimation(std::string target, std::string name, float randomMin,
                                                  float randomMax, std::string audioClip, bool sync) {
    std::vector<engine::Ref<TazzleSprite>> found;
    for (TazzleSprite* sprite : FindSpritesWithName(target)) {
        found.emplace_back(sprite);
    }
    // The name must be listed before the per-sprite routines start, because they end as soon as
    // they find it missing.
    repeatingSprites.push_back(target);
    if (found.empty()) {
        co_return;
    }
    // Without sync each sprite gets its own routine and its own random intervals, and the sound
    // plays for each sprite separately. This routine has then done its part.
    if (!sync) {
        for (const auto& sprite : found) {
            StartRoutine(RepeatAnimationForSprite(sprite, name, randomMin, randomMax, audioClip));
        }
        co_await engine::NextFrame();
        co_return;
    }
    // The first replay also waits for an interval. With 0.5 drawn and frames of 0.2, the time left
    // runs 0.3, 0.1, -0.1, and the animation plays on the following frame.
    float timeLeft = RandomInterval(randomMin, randomMax);
    while (true) {
        if (timeLeft <= 0) {
            for (const auto& ref : found) {
                if (TazzleSprite* sprite = ref.Get()) {
                    sprite->PlayNamedAnimation(name);
                }
            }
            PlayClip(audioClip);
            timeLeft = RandomInterval(randomMin, randomMax);
            // Intervals that are never positive replay once per frame, not endlessly within one.
            if (timeLeft > 0) {
                // Goes straight back to counting, so the frame that replayed also counts towards
                // the new interval.
                continue;
            }
        } else {
            timeLeft -= GetTime().Delta();
        }
        if (!IsRepeating(target)) {
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}

engine::Routine AnimationManager::RepeatAnimationForSprite(engine::Ref<TazzleSprite> sprite, std::string name,
                                                           float randomMin, float randomMax,
                                                           std::string audioClip) {
    float timeLeft = RandomInterval(randomMin, randomMax);
    while (true) {
        if (timeLeft > 0) {
            timeLeft -= GetTime().Delta();
            // The sprite is fetched again on each pass, and its object's present name is what gets
            // checked: the repeat ends when the sprite is gone or that name is no longer listed.
            TazzleSprite* alive = sprite.Get();
            if (!alive || !IsRepeating(alive->GetObject().Name())) {
                co_return;
            }
            co_await engine::EndOfFrame();
            continue;
        }
        if (TazzleSprite* alive = sprite.Get()) {
            alive->PlayNamedAnimation(name);
        }
        PlayClip(audioClip);
        timeLeft = RandomInterval(randomMin, randomMax);
        if (timeLeft <= 0) {
            // As in the synchronous repeat: at most one replay per frame.
            TazzleSprite* alive = sprite.Get();
            if (!alive || !IsRepeating(alive->GetObject().Name())) {
                co_return;
            }
            co_await engine::EndOfFrame();
        }
    }
}

// Each sprite's starting tint is remembered and every step blends from it. Blending from the
// current tint instead would compound the steps and bend the even fade. Halfway through, a red of
// 0.2 heading for 1 stands at 0.6.
engine::Routine AnimationManager::SetToColor(std::string target, engine::Color color, float duration) {
    struct Start {
        engine::Ref<TazzleSprite> sprite;
        engine::Color tint;
    };
    std::vector<Start> remembered;
    for (TazzleSprite* sprite : FindSpritesWithName(target)) {
        remembered.push_back({sprite, sprite->tintColor});
    }
    float elapsed = 0;
    while (elapsed < duration) {
        for (const Start& start : remembered) {
            if (TazzleSprite* sprite = start.sprite.Get()) {
                sprite->SetTintColor(LerpColor(start.tint, color, elapsed / duration));
            }
        }
        elapsed += GetTime().Delta();
        co_await engine::EndOfFrame();
    }
    // The loop ends before a step with the full share is drawn, so the exact colour is set here.
    // For a negative duration this is the only step.
    for (const Start& start : remembered) {
        if (TazzleSprite* sprite = start.sprite.Get()) {
            sprite->SetTintColor(color);
        }
    }
}

int AnimationManager::PlayClip(const std::string& audioClip) {
    // No name asks for no sound; the service is not even made for it.
    if (audioClip.empty()) {
        return -1;
    }
    return AudioManager::Instance().PlaySound(audioClip, 1, false, 0, 0, false, 0, 0, "", 0, -1, false);
}

bool AnimationManager::IsRepeating(std::string_view name) const {
    return std::find(repeatingSprites.begin(), repeatingSprites.end(), name) != repeatingSprites.end();
}

float AnimationManager::RandomInterval(float randomMin, float randomMax) {
    // A range of 2 to 5 with a draw of 0.5 gives 3.5 seconds. Zero or negative results are
    // possible, which is why both repeat loops wait a frame after such a draw.
    return randomMin + engine::Random::Shared().Value() * (randomMax - randomMin);
}

} // namespace game
