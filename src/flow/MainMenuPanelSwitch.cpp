/*
 * Picks the warning and the text menu of the current language, makes that menu the panel's own and
 * listens for its back line. Trigger adds nothing but the certainty that Run has happened.
 */
#include "src/flow/MainMenuPanelSwitch.h"

#include "src/flow/PanelSteps.h"
#include "src/state/LanguageManager.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Ref.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void MainMenuPanelSwitch::Register() {
    engine::RegisterComponent<MainMenuPanelSwitch>("MainMenuPanelSwitch")
        .Extends("Panel")
        .Field("mainMenuWarning", &MainMenuPanelSwitch::mainMenuWarning)
        .Field("JPmainMenuWarning", &MainMenuPanelSwitch::JPmainMenuWarning)
        .Field("warningMenu", &MainMenuPanelSwitch::warningMenu)
        .Field("JPwarningMenu", &MainMenuPanelSwitch::JPwarningMenu);
}

void MainMenuPanelSwitch::Run() {
    const bool japanese = LanguageManager::IsJapanese();
    ShowPart(mainMenuWarning, !japanese);
    ShowPart(JPmainMenuWarning, japanese);
    if (TextMenu* warning = japanese ? JPwarningMenu : warningMenu) {
        menu = warning;
        // Built now so that the handler of the no line stays (the menu's start would drop it).
        if (warning->tags.empty()) {
            warning->BuildTags();
        }
        // The handler is kept by the text menu, which may outlast this panel; the reference lets
        // it find the panel gone and do nothing.
        const engine::Ref<MainMenuPanelSwitch> self(this);
        warning->OnSelection = [self](const std::string& line) {
            if (self && IsBackLine(line)) {
                LeavePanel(*self);
            }
        };
    }
    // Comes last so that the base class already finds the warning's menu in menu.
    Panel::Run();
}

void MainMenuPanelSwitch::Trigger() {
    RunIfNotRan(*this);
}

} // namespace game
