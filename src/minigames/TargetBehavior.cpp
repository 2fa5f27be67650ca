#include "src/minigames/TargetBehavior.h"

#include "src/minigames/Target.h"
#include "src/render/TazzleSprite.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldCodec.h"

namespace game {

void TargetBehavior::BehaviorSwitch::DescribeFields(engine::RecordTable<BehaviorSwitch>& table) {
    table.Field("behavior", &BehaviorSwitch::behavior)
        .Field("priority", &BehaviorSwitch::priority)
        .Field("onlyAfterHit", &BehaviorSwitch::onlyAfterHit)
        .Field("onlyWithoutHit", &BehaviorSwitch::onlyWithoutHit);
}

void TargetBehavior::TargetAnimation::AnimHP::DescribeFields(engine::RecordTable<AnimHP>& table) {
    table.Field("animation", &AnimHP::animation).Field("hp", &AnimHP::hp);
}

void TargetBehavior::TargetAnimation::DescribeFields(engine::RecordTable<TargetAnimation>& table) {
    table.Field("anims", &TargetAnimation::anims);
}

void TargetBehavior::Register() {
    engine::RegisterComponent<TargetBehavior>("TargetBehavior")
        .Field("maxTimeForBehavior", &TargetBehavior::maxTimeForBehavior)
        .Field("minTimeForBehavior", &TargetBehavior::minTimeForBehavior)
        .Field("hitType", &TargetBehavior::hitType)
        .Field("returnToLast", &TargetBehavior::returnToLast)
        .Field("behaviors", &TargetBehavior::behaviors)
        .Field("hitBehavior", &TargetBehavior::hitBehavior)
        .Field("deathBehavior", &TargetBehavior::deathBehavior)
        .Field("resumeOnHit", &TargetBehavior::resumeOnHit)
        .Field("invulnerable", &TargetBehavior::invulnerable);
}

void TargetBehavior::Reset() {
    timeInBehavior = 0;
    timeForBehavior = minTimeForBehavior + engine::Random::Stream(kTargetStream).Value() *
                                               (maxTimeForBehavior - minTimeForBehavior);
}

void TargetBehavior::Setup() {
    Reset();
}

std::string TargetBehavior::Play(const TargetAnimation& anim) {
    const TargetAnimation::AnimHP* best = nullptr;
    for (const auto& entry : anim.anims) {
        // The later of two entries with the same hp wins.
        if (entry.hp <= hp && (best == nullptr || entry.hp >= best->hp)) {
            best = &entry;
        }
    }
    lastAnimation = best != nullptr ? best->animation : "";
    Target* owner = parent.Get();
    TazzleSprite* sprite = owner != nullptr ? owner->sprite.Get() : nullptr;
    if (sprite != nullptr && !lastAnimation.empty() && sprite->HasAnimation(lastAnimation)) {
        sprite->PlayNamedAnimation(lastAnimation);
    }
    return lastAnimation;
}

bool TargetBehavior::AnimationFinished() const {
    Target* owner = parent.Get();
    const TazzleSprite* sprite = owner != nullptr ? owner->sprite.Get() : nullptr;
    // No animation was started: nothing to wait for.
    return lastAnimation.empty() || sprite == nullptr || !sprite->isPlaying() ||
           sprite->lastAnimation != lastAnimation;
}

void TargetBehavior::UpdateBehavior() {
    timeInBehavior += FrameTime();
}

bool TargetBehavior::Done() {
    return timeForBehavior <= timeInBehavior;
}

float TargetBehavior::FrameTime() const {
    return GetTime().Delta();
}

} // namespace game
