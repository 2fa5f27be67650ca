// The back-to-the-main-menu page that asks first: it shows the warning of the language, whose text
// menu takes the focus; the warning's yes line goes to the main menu (`<mainMenu>`), its no line
// ("|back") gives the focus back to the tab row.
#pragma once

#include "src/ui/Panel.h"

namespace engine {
class Object;
}

namespace game {

class TextMenu;

class MainMenuPanelSwitch : public Panel {
public:
    engine::Object* mainMenuWarning = nullptr;
    engine::Object* JPmainMenuWarning = nullptr;
    TextMenu* warningMenu = nullptr;
    TextMenu* JPwarningMenu = nullptr;

    void Run() override;
    void Trigger() override;

    static void Register();
};

} // namespace game
