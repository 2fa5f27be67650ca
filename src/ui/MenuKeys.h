// Desktop keys and gamepad buttons for the menus: the arrow keys (the d-pad), Return, Space and the
// keypad's Enter (the south face button, A) and Backspace (the east one, B) reach the top menu of
// the stack as UP, DOWN, LEFT, RIGHT, SELECT and BACK; Page Up and Page Down (the shoulder buttons)
// are LEFT_SHOULDER and RIGHT_SHOULDER, Home and End (the triggers) LEFT_TRIGGER on the press and
// LEFT_TRIGGER_HOLD on every frame held (RIGHT_ likewise), and Tab (the pad's Back) a back that text
// entry takes as leaving (BACK_NO_KB). While the dialogue printer prints or holds a page, SELECT is
// its own, as a tap is: it goes to the printer and not to the menu. The input manager itself reads
// only the pointer and Escape; a scene whose menus should answer keys carries this component (the
// game's own Main scene and the options and inventory demos do), and so do the screens that are
// played by keys (the tunnel board, the taxi chase); with several in one scene one of them hands on
// each frame's keys.
#pragma once

#include "src/input/InputFlag.h"

#include "engine/core/Component.h"

namespace engine {
struct InputState;
}

namespace game {

class MenuKeys : public engine::Component {
public:
    // The menu flags of the keys pressed in this frame's input.
    static InputFlag FlagsOf(const engine::InputState& input);

    static void Register();

protected:
    // Before the input manager's dispatch, so a key and a pointer action of one frame arrive in the
    // order the menus always see them: keys first.
    void Update() override;
};

} // namespace game
