#include "src/flow/PanelMenu.h"

#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/ui/MenuManager.h"

#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void PanelMenu::Start() {
    // Loaded from the title screen without a fade, which left input blocked at its press.
    InputManager::SetBlocked(false);
    MenuManager::PushMenu(this);
    engine::Log("--- main menu shown");
}

void PanelMenu::HandleInput(const InputEvent& inputEvent) {
    if (chosen || !Any(inputEvent.Flags & (InputFlag::SELECT | InputFlag::TAP))) {
        return;
    }
    chosen = true;
    engine::Log("--- main menu: new game");
    SceneManager::Instance().NewGame();
}

void PanelMenu::Register() {
    engine::RegisterComponent<PanelMenu>("PanelMenu").Extends("Menu");
}

} // namespace game
