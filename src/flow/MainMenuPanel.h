// The back-to-the-main-menu page of the pause menu: choosing it fades straight to the main menu of
// the language.
#pragma once

#include "src/ui/Panel.h"

namespace game {

class MainMenuPanel : public Panel {
public:
    void Trigger() override;

    static void Register();
};

} // namespace game
