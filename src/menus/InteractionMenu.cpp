#include "src/menus/InteractionMenu.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void InteractionMenu::Awake() {
    instance = engine::Ref<InteractionMenu>(this);
    InputHandler::Awake();
}

void InteractionMenu::Register() {
    engine::RegisterComponent<InteractionMenu>("InteractionMenu");
}

} // namespace game
