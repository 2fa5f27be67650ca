// A page of the tabbed main and pause menu (new game, continue, options, load, ...): the tabbed menu
// shows a copy of a panel with Run and hands it the choice with Trigger; its own `menu` then takes
// the focus. Buttons with a `panel` run it when pressed. This base plays the panel's picture and
// marks it as run; the pages override both operations.
#pragma once

#include "src/ui/Menu.h"

#include <string>

namespace game {

class TazzleSprite;

class Panel : public Menu {
public:
    // The panel's own menu, which takes the focus when the panel is entered.
    Menu* menu = nullptr;
    // A picture of the panel and the animation Run plays on it.
    TazzleSprite* image = nullptr;
    std::string anim;
    // Back may close the panel.
    bool canExit = true;
    // Run has been called.
    bool ran = false;

    Panel();

    // Shows the panel: plays `anim` on `image` (remembered as its last animation) and sets `ran`.
    virtual void Run();
    // The panel was chosen; nothing in the base.
    virtual void Trigger() {}

    static void Register();
};

} // namespace game
