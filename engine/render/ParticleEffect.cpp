/*
 * Adds up scaled frame time since the last Play, which OnEnable calls, and derives from it whether
 * the effect or one below it still lives.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

void ParticleEffect::Update() {
    elapsed_ += GetTime().Delta();
}

bool ParticleEffect::AliveSelf() const {
    // The end is exclusive: with duration 1 and no loop, 0.9 is alive and 1.0 is not.
    return GetObject().ActiveInHierarchy() && (loop || elapsed_ < duration);
}

bool ParticleEffect::IsAlive(bool withChildren) const {
    if (AliveSelf()) {
        return true;
    }
    if (!withChildren) {
        return false;
    }
    for (const ParticleEffect* child : GetObject().GetComponentsInChildren<ParticleEffect>()) {
        if (child != this && child->AliveSelf()) {
            return true;
        }
    }
    return false;
}

void ParticleEffect::Register() {
    RegisterComponent<ParticleEffect>("ParticleEffect")
        .Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop);
}

} // namespace engine
