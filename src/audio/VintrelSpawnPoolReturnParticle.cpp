#include "src/audio/VintrelSpawnPoolReturnParticle.h"

#include "src/audio/VintrelSpawnPoolOverlord.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game::Vintrel::SpawnSystem {

void VintrelSpawnPoolReturnParticle::Awake() {
    myParts = GetObject().GetComponent<engine::ParticleEffect>();
}

void VintrelSpawnPoolReturnParticle::Update() {
    const engine::ParticleEffect* effect = myParts.Get();
    if (!effect || !GetObject().ActiveInHierarchy() || effect->IsAlive(true)) {
        return;
    }
    // Without an overlord there is no pool to go back to; the spent effect then stays as it is.
    if (VintrelSpawnPoolOverlord* overlord = VintrelSpawnPoolOverlord::singleton) {
        overlord->returnObjectToPool(&GetObject());
    }
}

void VintrelSpawnPoolReturnParticle::Register() {
    engine::RegisterComponent<VintrelSpawnPoolReturnParticle>("VintrelSpawnPoolReturnParticle")
        .Field("returnFailed", &VintrelSpawnPoolReturnParticle::returnFailed);
}

} // namespace game::Vintrel::SpawnSystem
