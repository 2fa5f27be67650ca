// The tabbed main and pause menu in their least forms.
//
// The main menu ("Menus/MainMenu", "Menus/JPMainMenu"): a screen that takes the stack and starts a
// new game on a press or tap, or continues the latest story for a tap on its "Continue" line when
// the layout has one. The pause menu ("Menus/PauseMenu", "Menus/JPPauseMenu", `pauseMenu` set): the
// scene director's pause routine loads it behind the GUI doors and calls Run once they are open; it
// then shows its default panel and gives the focus to that panel's own menu (the lines "resume" and
// "main menu"), and Back or Pause, from anywhere in it, asks the director to unpause.
// The tabs and their panels (new game, continue, options, load, quit, warp), the tab slide-in and
// the main menu's doors are not built yet: they come with the tabbed menu itself.
#pragma once

#include "src/ui/Menu.h"

#include "engine/routine/Routine.h"

namespace game {

class Panel;

class PanelMenu : public Menu {
public:
    // This instance is the pause menu.
    bool pauseMenu = false;
    // The panel shown while no tab's panel is; in the pause menu its `menu` takes the focus.
    Panel* defaultPanel = nullptr;
    // The menu has finished opening (the pause routine waits for it).
    bool ran = false;

    InputFlag InputFlags() const override;
    // The pause menu hears Back and Pause while the focus is in its panel's menu too.
    InputFlag GetInputFlags() const override;
    void HandleInput(const InputEvent& inputEvent) override;

    // Starts RunMainMenu.
    void Run();
    // Opening: the default panel runs, the focus goes to its menu (or to this menu when it has
    // none), blocked input is released and `ran` is set.
    engine::Routine RunMainMenu();
    // Takes the menu and its panel's menu off the stack before the menu goes.
    void LeaveMenuStack();

    static void Register();

protected:
    void Start() override;
    // The pause menu's panel hides while a screen it opened (the save screen, its keyboard) is on top.
    void Update() override;

private:
    bool chosen = false;
};

} // namespace game
