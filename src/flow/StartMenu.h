// The title screen of the layouts "Menus/StartMenu" and "Menus/JPStartMenu" in its least form: it
// shows its layout as drawn, releases input, and takes the stack once the title has built up (after
// the 3.5 s the title sequence waits before its first mark), so that a press during the fade in is
// not seen; a press or tap then takes the player to the tabbed main menu. The title sequence (the marks
// flashing in, the white flash, the title building up, the notice and version lines), the blinking prompt,
// the opening cutscene without input and the music timer are not built yet: they come with the title screen
// itself.
#pragma once

#include "src/ui/Menu.h"

#include "engine/routine/Routine.h"

namespace game {

class TazzleSprite;

class StartMenu : public Menu {
public:
    // A press or tap has arrived; the first one counts, later ones do nothing.
    bool gotInput = false;
    // The title, whose build-up ends before the screen takes input; none in a layout without one.
    TazzleSprite* title = nullptr;

    InputFlag InputFlags() const override { return InputFlag::SELECT | InputFlag::TAP; }
    void HandleInput(const InputEvent& inputEvent) override;

    static void Register();

protected:
    void Start() override;

private:
    engine::Routine TakeInputWhenBuilt();
};

} // namespace game
