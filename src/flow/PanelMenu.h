// The tabbed main menu of the layouts "Menus/MainMenu" and "Menus/JPMainMenu" in its least form: a
// screen that takes the stack and starts a new game on a press or tap, or continues the latest story
// for a tap on its "Continue" line when the layout has one. The tabs, their panels (new game,
// continue, options, load, quit, warp), the GUI doors and the pause-menu form are not built yet: they
// come with the tabbed menu itself.
#pragma once

#include "src/ui/Menu.h"

namespace game {

class PanelMenu : public Menu {
public:
    InputFlag InputFlags() const override { return InputFlag::SELECT | InputFlag::TAP; }
    void HandleInput(const InputEvent& inputEvent) override;

    static void Register();

protected:
    void Start() override;

private:
    bool chosen = false;
};

} // namespace game
