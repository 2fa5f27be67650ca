// A message menu: pushed on the stack over whatever opened it, it closes on SELECT or TAP once it
// has been up for more than POPUP_MIN_TIME seconds of game time, so the tap that opened it (or an
// impatient second one) cannot dismiss it unread. BACK and BACK_NO_KB reach it and do nothing.
//
// Opened from a text menu line or a button with "<loadAndPush path=Menus/OptionsPopup>": the
// template's root carries the Popup, its children the box and the message.
#pragma once

#include "src/ui/Menu.h"

namespace game {

class Popup : public Menu {
public:
    // Seconds after creation during which the pop-up cannot be dismissed.
    static constexpr double POPUP_MIN_TIME = 1.0;

    // Game time at creation (its Awake); -1 until then.
    double creationTime = -1;
    // Closing also removes this component (the hidden object stays).
    bool destroyOnPop = false;

    // SELECT, TAP, BACK and BACK_NO_KB.
    InputFlag InputFlags() const override;
    // Closes on SELECT or TAP while enabled and older than POPUP_MIN_TIME: hides its object and
    // leaves the stack (popped when on top, else disabled).
    void HandleInput(const InputEvent& inputEvent) override;

    static void Register();

protected:
    // Stamps creationTime, then the menu's creation step.
    void Awake() override;
};

} // namespace game
