// The shooting grid's screen, made from the template "Menus/ZapGrid". For now the part that the GUI
// reads: the screen exists while the shooting game holds the stage (TargetManager::zapWidget). Its
// grid, targets and menu grow here with the shooting game.
#pragma once

#include "src/ui/Menu.h"

#include <string>

namespace game {

class ZapWidget : public Menu {
public:
    // The store variables that show the player's health and the gun's charge.
    std::string healthVariable;
    std::string chargeVariable;

    static void Register();
};

} // namespace game
