/*
 * Ties input registration to the component's life: Awake enables the handler before it registers,
 * and OnDestroy unregisters it.
 */
#include "src/input/InputHandler.h"

#include "src/input/InputManager.h"

namespace game {

void InputHandler::Awake() {
    SetInputEnabled(true);
    InputManager::RegisterHandler(this);
}

void InputHandler::OnDestroy() {
    shouldDestroy = true;
    if (registered) {
        InputManager::UnregisterHandler(this);
    }
}

} // namespace game
