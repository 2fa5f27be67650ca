/*
 * Registers the panel as an extension of Menu with its scene fields, and on Run plays the named
 * animation if there is a picture, then records the run.
 */
#include "src/ui/Panel.h"

#include "src/render/TazzleSprite.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

Panel::Panel() {
    ignoreConfirmSound = true;
    highlight = true;
}

void Panel::Register() {
    engine::RegisterComponent<Panel>("Panel")
        .Extends("Menu")
        .Field("menu", &Panel::menu)
        .Field("image", &Panel::image)
        .Field("anim", &Panel::anim)
        .Field("canExit", &Panel::canExit);
}

void Panel::Run() {
    if (image != nullptr) {
        image->PlayNamedAnimation(anim);
    }
    ran = true;
}

} // namespace game
