// The two-menu save page: a frame on each side, and the pause menu's commands while the game is
// paused or the main menu's otherwise; the text menu of the shown pair takes the focus.
#pragma once

#include "src/ui/Panel.h"

namespace engine {
class Object;
}

namespace game {

class TextMenu;

class VitaSavePanel : public Panel {
public:
    TazzleSprite* frameL = nullptr;
    TazzleSprite* frameR = nullptr;
    engine::Object* pauseMenu = nullptr;
    engine::Object* mainMenu = nullptr;
    TextMenu* pauseTextMenu = nullptr;
    TextMenu* mainTextMenu = nullptr;

    void Run() override;
    void Trigger() override;

    static void Register();
};

} // namespace game
