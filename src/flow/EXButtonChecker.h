// The main menu's EX button: shown only once the EX warp is open (the director's EXWarpOpen: the
// scene's EXWarp, or the story finished once). Then the button sits above the tab row (UP from the
// tabs reaches it, DOWN goes back), its panel opens and its jewel lights up once the menu takes
// input, and only then does the button answer.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class PanelMenu;
class SingleButton;
class TazzleSprite;

class EXButtonChecker : public engine::Component {
public:
    PanelMenu* mainMenu = nullptr;
    SingleButton* exButton = nullptr;
    // The panel the button sits in, and its jewel.
    TazzleSprite* panel = nullptr;
    TazzleSprite* jewel = nullptr;

    // Links the button above the main menu (again after each of the menu's link drops) and starts
    // Appear.
    void EnableButton();
    // Hides the button's object.
    void DisableButton();
    // Waits for the menu to take input, opens the panel with its sound, lights the jewel, and lets the
    // button take input.
    engine::Routine Appear();

    static void Register();

protected:
    void Start() override;
};

} // namespace game
