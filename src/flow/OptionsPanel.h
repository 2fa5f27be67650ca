// The options page: a list of pages on top (sound, display, controls) and the chosen page below it.
// The list takes the focus; DOWN moves into the page shown and UP back to the list. The settings
// the pages change are written to the settings file as each changes.
#pragma once

#include "src/ui/Panel.h"

#include <string>

namespace game {

class TextMenu;

class OptionsPanel : public Panel {
public:
    TextMenu* topMenu = nullptr;
    TextMenu* soundMenu = nullptr;
    TextMenu* textMenu = nullptr;
    TextMenu* controlsMenu = nullptr;

    void Run() override;
    // Hides and unlinks every page, then shows submenu below the list, linked both ways.
    void SetSubmenu(TextMenu* submenu);
    // The list's selection: the page a line names, or none.
    TextMenu* PageOfLine(const std::string& line) const;

    static void Register();
};

} // namespace game
