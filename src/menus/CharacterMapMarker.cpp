/*
 * Plays a map character's two named animations on request. The message table lets senders reach
 * both by name, and Register exposes the names and the sprite as template fields.
 */
#include "src/menus/CharacterMapMarker.h"

#include "src/render/TazzleSprite.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void CharacterMapMarker::PlayActive() {
    // A marker without a sprite, or with an empty animation name, is left as it is.
    if (sprite != nullptr && !activeAnim.empty()) {
        sprite->PlayNamedAnimation(activeAnim);
    }
}

void CharacterMapMarker::PlayStatic() {
    if (sprite != nullptr && !staticAnim.empty()) {
        sprite->PlayNamedAnimation(staticAnim);
    }
}

// Built on the first call and shared by all markers.
const engine::MessageTable& CharacterMapMarker::Messages() {
    static const auto table = engine::MessageTable::For<CharacterMapMarker>()
                                  .Public("PlayActive", &CharacterMapMarker::PlayActive)
                                  .Public("PlayStatic", &CharacterMapMarker::PlayStatic);
    return table;
}

void CharacterMapMarker::Register() {
    engine::RegisterComponent<CharacterMapMarker>("CharacterMapMarker")
        .Field("setVariable", &CharacterMapMarker::setVariable)
        .Field("staticAnim", &CharacterMapMarker::staticAnim)
        .Field("activeAnim", &CharacterMapMarker::activeAnim)
        .Field("sprite", &CharacterMapMarker::sprite);
}

} // namespace game
