#include "src/flow/PanelMenu.h"

#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/ui/MenuManager.h"

#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

#include <cmath>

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
    // A layout with a "Continue" line continues the latest story for a tap nearer that line than the
    // new-game line.
    const engine::Object* newGameLine = GetObject().FindChild("NewGame");
    const engine::Object* continueLine = GetObject().FindChild("Continue");
    if (continueLine != nullptr && Any(inputEvent.Flags & InputFlag::TAP)) {
        const float y = inputEvent.MousePosition.y;
        const float toContinue = std::abs(y - continueLine->Position().y);
        if (newGameLine == nullptr || toContinue < std::abs(y - newGameLine->Position().y)) {
            engine::Log("--- main menu: continue");
            SceneManager::Instance().Continue();
            // Input stays blocked while the story loads, and the load clears this screen; a continue
            // with nothing to continue, or a save that is refused, leaves the menu to take another press.
            chosen = false;
            return;
        }
    }
    engine::Log("--- main menu: new game");
    SceneManager::Instance().NewGame();
}

void PanelMenu::Register() {
    engine::RegisterComponent<PanelMenu>("PanelMenu").Extends("Menu");
}

} // namespace game
