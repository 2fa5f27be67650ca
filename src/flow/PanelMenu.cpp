#include "src/flow/PanelMenu.h"

#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/Panel.h"

#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

#include <cmath>

namespace game {
namespace {

constexpr InputFlag kLeaveFlags = InputFlag::BACK | InputFlag::BACK_NO_KB | InputFlag::PAUSE;

} // namespace

InputFlag PanelMenu::InputFlags() const {
    return pauseMenu ? kLeaveFlags : InputFlag::SELECT | InputFlag::TAP;
}

InputFlag PanelMenu::GetInputFlags() const {
    if (pauseMenu) {
        return ran ? kLeaveFlags : InputFlag::NONE;
    }
    return Menu::GetInputFlags();
}

void PanelMenu::Start() {
    if (pauseMenu) {
        // The pause routine runs the menu once the doors are open; until then only the default
        // panel shows.
        if (defaultPanel != nullptr) {
            defaultPanel->Run();
        }
        return;
    }
    // Loaded from the title screen without a fade, which left input blocked at its press.
    InputManager::SetBlocked(false);
    MenuManager::PushMenu(this);
    engine::Log("--- main menu shown");
}

void PanelMenu::Update() {
    if (!pauseMenu || !ran || defaultPanel == nullptr) {
        return;
    }
    const Menu* active = MenuManager::ActiveMenu();
    const bool ownFocus = active == nullptr || active == this || active == defaultPanel->menu;
    if (defaultPanel->GetObject().ActiveSelf() != ownFocus) {
        defaultPanel->GetObject().SetActive(ownFocus);
    }
}

void PanelMenu::Run() {
    StartRoutine(RunMainMenu());
}

engine::Routine PanelMenu::RunMainMenu() {
    if (defaultPanel != nullptr && !defaultPanel->ran) {
        defaultPanel->Run();
    }
    Menu* focus = defaultPanel != nullptr && defaultPanel->menu != nullptr ? defaultPanel->menu : this;
    MenuManager::PushMenu(focus);
    InputManager::SetBlocked(false);
    ran = true;
    engine::Log(pauseMenu ? "--- pause menu shown" : "--- main menu shown");
    co_return;
}

void PanelMenu::LeaveMenuStack() {
    if (defaultPanel != nullptr && defaultPanel->menu != nullptr) {
        MenuManager::PopMenuIf(defaultPanel->menu);
    }
    MenuManager::PopMenuIf(this);
}

void PanelMenu::HandleInput(const InputEvent& inputEvent) {
    if (pauseMenu) {
        // The director drops a second request while its unpause runs. A screen opened over the pause
        // menu (the save screen, its keyboard) takes its own way back first.
        const Menu* active = MenuManager::ActiveMenu();
        const bool ownFocus = active == nullptr || active == this ||
                              (defaultPanel != nullptr && active == defaultPanel->menu);
        if (ran && ownFocus && Any(inputEvent.Flags & kLeaveFlags)) {
            SceneManager::Instance().UnpauseGame();
        }
        return;
    }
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
    engine::RegisterComponent<PanelMenu>("PanelMenu")
        .Extends("Menu")
        .Field("pauseMenu", &PanelMenu::pauseMenu)
        .Field("defaultPanel", &PanelMenu::defaultPanel)
        .Field("ran", &PanelMenu::ran);
}

} // namespace game
