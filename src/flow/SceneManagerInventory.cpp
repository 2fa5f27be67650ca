// The scene director's whole-inventory request, and its by-name operations.
#include "src/flow/SceneManager.h"
#include "src/menus/InventoryMenu.h"

#include "engine/core/Messages.h"

namespace game {

const engine::MessageTable& SceneManager::Messages() {
    // Built once, on the first call; the quoted name is what senders use, so it must stay even if
    // the method is renamed.
    static const auto table =
        engine::MessageTable::For<SceneManager>().Public("LoadInventory", &SceneManager::LoadInventory);
    return table;
}

void SceneManager::LoadInventory() {
    // TakeGuiPieces leaves this empty when the layout brings no inventory menu; the singleton then
    // stands in, and without one either the request does nothing.
    if (!inventoryMenu) {
        inventoryMenu = engine::Ref<InventoryMenu>(InventoryMenu::singleton());
    }
    if (InventoryMenu* inventory = inventoryMenu.Get()) {
        inventory->confirmSound = "text";
        inventory->toggleSound = "toggle";
        inventory->Create(nullptr);
    }
}

} // namespace game
