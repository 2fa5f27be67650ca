#include "src/minigames/Target.h"

#include "src/minigames/TargetManager.h"
#include "src/render/TazzleSprite.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void Target::Register() {
    engine::RegisterComponent<Target>("Target")
        .Field("hitpoints", &Target::hitpoints)
        .Field("freeHit", &Target::freeHit)
        .Field("sprite", &Target::sprite);
}

void Target::OnEnable() {
    TargetManager::Instance().RegisterTarget(this);
}

void Target::OnDisable() {
    if (TargetManager* manager = TargetManager::Existing()) {
        manager->UnregisterTarget(this, false);
    }
}

void Target::Hit() {
    TargetManager& manager = TargetManager::Instance();
    // A target already killed (or never in the game) takes no more hits: one kill per target.
    if (hitpoints <= 0 || !manager.IsRegistered(this)) {
        return;
    }
    --hitpoints;
    manager.TargetHit();
    if (hitpoints > 0) {
        if (sprite != nullptr && sprite->HasAnimation("hit")) {
            sprite->PlayNamedAnimation("hit");
        }
        return;
    }
    manager.UnregisterTarget(this, true);
    GetObject().SetActive(false);
}

} // namespace game
