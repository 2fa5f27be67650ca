/*
 * Register exposes AnimationName to templates, and Start hands that name to the sprite found on
 * the same object.
 */
#include "src/render/TestAnimation.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void TestAnimation::Start() {
    sprite = GetObject().GetComponent<TazzleSprite>();
    // Without a sprite nothing plays.
    if (TazzleSprite* shown = sprite.Get()) {
        shown->PlayNamedAnimation(AnimationName);
    }
}

void TestAnimation::Register() {
    engine::RegisterComponent<TestAnimation>("TestAnimation")
        .Field("AnimationName", &TestAnimation::AnimationName);
}

} // namespace game
