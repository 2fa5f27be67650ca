#include "src/minigames/Target.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/menus/ScreenDirector.h"
#include "src/minigames/TargetManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Installed.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace game {

void Target::Register() {
    engine::RegisterComponent<Target>("Target")
        .Field("hitpoints", &Target::hitpoints)
        .Field("freeHit", &Target::freeHit)
        .Field("startingBehavior", &Target::startingBehavior)
        .Field("sprite", &Target::sprite)
        .Field("useRectangle", &Target::useRectangle)
        .Field("cover", &Target::cover);
}

void Target::Start() {
    TargetBehavior* first = startingBehavior.Get();
    if (first == nullptr) {
        return;
    }
    first->Reset();
    SetBehavior(first);
    if (useRectangle && GetObject().GetComponent<CursorCollider>() == nullptr) {
        const TazzleSprite* drawn = sprite.Get();
        const engine::Vector2 size = drawn != nullptr ? engine::Vector2{static_cast<float>(drawn->pixelSizeX),
                                                                        static_cast<float>(drawn->pixelSizeY)}
                                                      : engine::Vector2{1, 1};
        CursorCollider::OwnOrBox(GetObject(), size, {size.x / 2, size.y / 2});
    }
    TargetManager::Instance().RegisterTarget(this);
}

void Target::OnEnable() {
    TargetManager::Instance().RegisterTarget(this);
}

void Target::OnDisable() {
    if (TargetManager* manager = TargetManager::Existing()) {
        manager->UnregisterTarget(this, false, false, 0, 0);
    }
}

void Target::SetBehavior(TargetBehavior* behavior) {
    if (behavior != nullptr) {
        behavior->hp = hitpoints;
        behavior->parent = this;
        behavior->Setup();
    }
    lastBehavior = currBehavior;
    currBehavior = behavior;
}

void Target::UpdateTarget() {
    TargetBehavior* current = currBehavior.Get();
    if (current == nullptr || Installed<ScreenDirector>::Get().Paused()) {
        return;
    }
    const engine::Ref<Target> self(this);
    current->UpdateBehavior();
    // The behaviour may have ended the target's game (a death) or its object.
    if (self && currBehavior.Get() == current && current->Done()) {
        ChangeBehavior();
    }
}

void Target::Stuck(const TargetBehavior& from, const char* why) {
    if (stuckAt.Get() == &from) {
        return;
    }
    stuckAt = const_cast<TargetBehavior*>(&from);
    engine::LogWarning("--- Target " + GetObject().Name() + ": its " + from.TypeName() + " " + why +
                       "; the target stays in it");
}

void Target::ChangeBehavior() {
    TargetBehavior* current = currBehavior.Get();
    if (current == nullptr) {
        return;
    }
    if (current->returnToLast) {
        TargetBehavior* previous = lastBehavior.Get();
        if (previous == nullptr || previous == current) {
            Stuck(*current, "goes back, but there is no behaviour before it");
            return;
        }
        // The damage level may have changed since it last ran.
        previous->hp = hitpoints;
        previous->parent = this;
        if (previous->resumeOnHit) {
            previous->OnResume();
        } else {
            previous->Setup();
        }
        currBehavior = previous;
        return;
    }
    nextBehaviors.clear();
    for (const TargetBehavior::BehaviorSwitch& entry : current->behaviors) {
        TargetBehavior* candidate = entry.behavior.Get();
        if (candidate == nullptr || &candidate->GetObject() != &GetObject()) {
            // A switch to a behaviour that is gone, or not this target's, is refused.
            Stuck(*current, "names a behaviour that is not on the target");
            continue;
        }
        // A hit flag keeps an entry for the changes that follow a hit (onlyAfterHit) or for those that
        // do not (onlyWithoutHit); with both set the entry is never drawn.
        if ((entry.onlyAfterHit && !hitSinceDraw) || (entry.onlyWithoutHit && hitSinceDraw)) {
            continue;
        }
        for (int i = 0; i <= std::max(entry.priority, 0); ++i) {
            nextBehaviors.push_back(entry);
        }
    }
    if (nextBehaviors.empty()) {
        Stuck(*current, "has no next behaviour");
        return;
    }
    const std::size_t pick = engine::Random::Stream(kTargetStream).Pick(nextBehaviors.size());
    TargetBehavior* next = nextBehaviors[pick].behavior.Get();
    hitSinceDraw = false;
    next->Reset();
    SetBehavior(next);
}

void Target::Hit() {
    TargetManager& manager = TargetManager::Instance();
    // A target out of the game takes no more hits: one kill per target.
    if (!manager.IsRegistered(this)) {
        return;
    }
    const engine::Ref<Target> self(this);
    TargetBehavior* current = currBehavior.Get();
    if (current == nullptr) {
        // A target without behaviours: each hit costs a hitpoint, and at none it is killed and hidden.
        if (hitpoints <= 0) {
            return;
        }
        --hitpoints;
        manager.TargetHit();
        if (!self) {
            return;
        }
        TazzleSprite* drawn = sprite.Get();
        const char* animation = hitpoints > 0 ? "hit" : "death";
        if (drawn != nullptr && drawn->HasAnimation(animation)) {
            drawn->PlayNamedAnimation(animation);
        }
        if (hitpoints <= 0) {
            manager.UnregisterTarget(this, true, false, 0, 0);
            GetObject().SetActive(false);
        }
        return;
    }
    hitSinceDraw = true;
    if (!current->invulnerable) {
        --hitpoints;
        manager.TargetHit();
        if (!self) {
            return;
        }
    }
    TargetBehavior* next = nullptr;
    if (hitpoints <= 0 && current->deathBehavior) {
        next = current->deathBehavior.Get();
    } else if (current->hitBehavior) {
        next = current->hitBehavior.Get();
    } else {
        return;
    }
    current->OnHit();
    SetBehavior(next);
}

TargetBehavior::HitType Target::CurrentHitType() const {
    const TargetBehavior* current = currBehavior.Get();
    return current != nullptr ? current->hitType : TargetBehavior::HitType::none;
}

bool Target::InCover() const {
    const auto* area = GetObject().GetComponent<CursorCollider>();
    if (area == nullptr) {
        return false;
    }
    for (const auto& box : cover) {
        if (const BoxCollider2D* hiding = box.Get(); hiding != nullptr && area->Contains(*hiding)) {
            return true;
        }
    }
    return false;
}

} // namespace game
