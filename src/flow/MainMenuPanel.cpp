#include "src/flow/MainMenuPanel.h"

#include "src/flow/PanelSteps.h"
#include "src/flow/SceneManager.h"
#include "src/state/LanguageManager.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void MainMenuPanel::Register() {
    engine::RegisterComponent<MainMenuPanel>("MainMenuPanel").Extends("Panel");
}

void MainMenuPanel::Trigger() {
    // The theme plays, input comes back at the end, the stage is emptied; this is the game's way
    // back, not the title screen's.
    SceneManager::Instance().FadeToMainMenu(LanguageManager::IsJapanese() ? "JPMainMenu" : "MainMenu", true,
                                            true, true, false);
}

} // namespace game
