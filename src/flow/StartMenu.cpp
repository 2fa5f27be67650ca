#include "src/flow/StartMenu.h"

#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/ui/MenuManager.h"

#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void StartMenu::Start() {
    InputManager::SetBlocked(false);
    StartRoutine(TakeInputWhenBuilt());
}

engine::Routine StartMenu::TakeInputWhenBuilt() {
    co_await engine::Seconds(3.5);
    while (title != nullptr && title->isPlaying()) {
        co_await engine::NextFrame();
    }
    MenuManager::PushMenu(this);
    engine::Log("--- title screen shown");
}

void StartMenu::HandleInput(const InputEvent& inputEvent) {
    if (gotInput || !Any(inputEvent.Flags & (InputFlag::SELECT | InputFlag::TAP))) {
        return;
    }
    gotInput = true;
    InputManager::SetBlocked(true);
    engine::Log("--- title screen pressed");
    // The tabbed main menu, with the title music, over the title screen's stage (no clearing).
    SceneManager::Instance().LoadMainMenu("", true, false, true);
}

void StartMenu::Register() {
    engine::RegisterComponent<StartMenu>("StartMenu").Extends("Menu").Field("title", &StartMenu::title);
}

} // namespace game
