#include "src/minigames/TargetBehaviors.h"

#include "src/audio/AudioManager.h"
#include "src/minigames/Target.h"
#include "src/minigames/TargetManager.h"
#include "src/render/PixelMover.h"
#include "src/render/TazzleSprite.h"

#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {
namespace {

// A pick among count entries, from the targets' own stream.
std::size_t Pick(std::size_t count) {
    return engine::Random::Stream(kTargetStream).Pick(count);
}

void PlayNamed(const std::string& clip, float volume) {
    if (!clip.empty()) {
        AudioManager::Instance().PlaySound(clip, volume);
    }
}

} // namespace

// ---- Waiting ------------------------------------------------------------------------------------

void TargetStatic::Register() {
    engine::RegisterComponent<TargetStatic>("TargetStatic")
        .Extends("TargetBehavior")
        .Field("idle", &TargetStatic::idle);
}

void TargetStatic::Setup() {
    Play(idle);
}

bool TargetStatic::Done() {
    return maxTimeForBehavior != 0 && TargetBehavior::Done();
}

// ---- Moving -------------------------------------------------------------------------------------

void TargetMove::Register() {
    engine::RegisterComponent<TargetMove>("TargetMove")
        .Extends("TargetBehavior")
        .Field("canOverlap", &TargetMove::canOverlap)
        .Field("vertical", &TargetMove::vertical)
        .Field("horizontal", &TargetMove::horizontal)
        .Field("speed", &TargetMove::speed);
}

void TargetMove::Reset() {
    TargetBehavior::Reset();
    done = false;
}

void TargetMove::Setup() {
    Target* owner = parent.Get();
    TazzleSprite* drawn = owner != nullptr ? owner->sprite.Get() : nullptr;
    if (owner == nullptr || drawn == nullptr) {
        done = true;
        return;
    }
    PixelMover* walker = drawn->GetObject().GetComponent<PixelMover>();
    if (walker == nullptr) {
        walker = drawn->GetObject().AddComponent<PixelMover>();
    } else {
        walker->endMoveCallback = nullptr;
        walker->Clear();
    }
    mover = walker;
    TargetManager& manager = TargetManager::Instance();
    TargetManager::MovementCell* from = manager.CurrentCell(owner);
    if (from == nullptr) {
        manager.RegisterTarget(owner);
        from = manager.CurrentCell(owner);
    }
    if (from == nullptr) {
        done = true;
        return;
    }
    std::vector<TargetManager::MovementCell*> candidates;
    auto consider = [&](TargetManager::MovementCell* cell) {
        if (cell != nullptr && (canOverlap || cell->targets.empty())) {
            candidates.push_back(cell);
        }
    };
    if (vertical) {
        consider(from->up);
        consider(from->down);
    }
    if (horizontal) {
        consider(from->left);
        consider(from->right);
    }
    if (candidates.empty()) {
        done = true;
        return;
    }
    TargetManager::MovementCell* to = candidates[Pick(candidates.size())];
    manager.SwitchCells(owner, to);
    PixelMover::MovePoint step;
    step.point = {to->position.x - from->position.x, to->position.y - from->position.y};
    step.time = speed > 0 ? 1 / speed : 0;
    walker->Move(step);
    const engine::Ref<TargetMove> self(this);
    walker->endMoveCallback = [self] {
        if (self) {
            self->done = true;
        }
    };
}

void TargetMove::OnHit() {
    if (PixelMover* walker = mover.Get()) {
        walker->paused = true;
    }
}

void TargetMove::OnResume() {
    if (PixelMover* walker = mover.Get()) {
        walker->Resume();
    }
}

// ---- Shooting -----------------------------------------------------------------------------------

void TargetShoot::Register() {
    engine::RegisterComponent<TargetShoot>("TargetShoot")
        .Extends("TargetBehavior")
        .Field("fire", &TargetShoot::fire)
        .Field("fireSound", &TargetShoot::fireSound);
}

void TargetShoot::Reset() {
    TargetBehavior::Reset();
    fired = false;
}

void TargetShoot::Setup() {
    Reset();
    Target* owner = parent.Get();
    if (owner != nullptr && owner->InCover()) {
        fired = true;
        return;
    }
    Play(fire);
}

void TargetShoot::UpdateBehavior() {
    Target* owner = parent.Get();
    if (!fired) {
        if (owner != nullptr && owner->InCover()) {
            // A target in cover holds its fire.
            fired = true;
            return;
        }
        if (timeForBehavior <= timeInBehavior && AnimationFinished()) {
            if (!fireSound.empty()) {
                PlayNamed(fireSound[Pick(fireSound.size())], 1);
            }
            fired = true;
            TargetManager::Instance().RegisterHit(owner);
        }
    }
    timeInBehavior += FrameTime();
}

// ---- Flinching ----------------------------------------------------------------------------------

void TargetHit::Register() {
    engine::RegisterComponent<TargetHit>("TargetHit").Extends("TargetBehavior").Field("hit", &TargetHit::hit);
}

void TargetHit::Setup() {
    done = false;
    Play(hit);
}

void TargetHit::UpdateBehavior() {
    if (AnimationFinished()) {
        done = true;
    }
}

// ---- Entering and leaving -----------------------------------------------------------------------

void TargetEnterExit::Reset() {
    TargetBehavior::Reset();
    done = false;
    played = false;
}

void TargetEnterExit::UpdateBehavior() {
    TargetBehavior::UpdateBehavior();
    if (!played) {
        if (TargetBehavior::Done()) {
            Play(Animation());
            played = true;
        }
        return;
    }
    if (AnimationFinished()) {
        done = true;
    }
}

void TargetEnter::Register() {
    engine::RegisterComponent<TargetEnter>("TargetEnter")
        .Extends("TargetBehavior")
        .Field("enter", &TargetEnter::enter);
}

void TargetExit::Register() {
    engine::RegisterComponent<TargetExit>("TargetExit")
        .Extends("TargetBehavior")
        .Field("exit", &TargetExit::exit);
}

// ---- Dying --------------------------------------------------------------------------------------

void TargetDeath::Register() {
    engine::RegisterComponent<TargetDeath>("TargetDeath")
        .Extends("TargetBehavior")
        .Field("death", &TargetDeath::death)
        .Field("removeFromScene", &TargetDeath::removeFromScene)
        .Field("bomb", &TargetDeath::bomb)
        .Field("healthBoost", &TargetDeath::healthBoost)
        .Field("recharge", &TargetDeath::recharge)
        .Field("deathSound", &TargetDeath::deathSound)
        .Field("deathVolume", &TargetDeath::deathVolume);
}

void TargetDeath::Setup() {
    unregistered = false;
    Play(death);
    invulnerable = true;
    PlayNamed(deathSound, deathVolume);
}

void TargetDeath::UpdateBehavior() {
    if (unregistered || !AnimationFinished()) {
        return;
    }
    unregistered = true;
    Target* owner = parent.Get();
    if (owner == nullptr) {
        return;
    }
    const engine::Ref<Target> target(owner);
    TargetManager::Instance().UnregisterTarget(owner, true, bomb, healthBoost, recharge);
    if (target && removeFromScene) {
        target->GetObject().SetActive(false);
    }
}

} // namespace game
