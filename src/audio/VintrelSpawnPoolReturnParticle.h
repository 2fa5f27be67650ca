// Sends a pooled particle effect back to its pool once it is spent: put it beside the effect on a
// pool entry's template, and every copy handed out returns itself when the effect, with the effects
// on its children, has stopped playing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"

namespace game::Vintrel::SpawnSystem {

class VintrelSpawnPoolReturnParticle : public engine::Component {
public:
    // The effect of this component's own object, found when the component is created.
    engine::Ref<engine::ParticleEffect> myParts;
    // Kept for templates that set it; nothing reads or writes it.
    bool returnFailed = false;

    static void Register();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game::Vintrel::SpawnSystem
