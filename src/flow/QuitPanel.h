// The quit page. Its text menu quits the game (`<quit>`: the working state is written once and the
// program ends normally) or gives the focus back to the tab row ("|back"). With the warp entry
// enabled the page is the warp instead: its picture plays "WARP" and choosing it starts the warp.
#pragma once

#include "src/ui/Panel.h"

namespace game {

class QuitPanel : public Panel {
public:
    TazzleSprite* quitSprite = nullptr;

    // With the warp: only the picture's "WARP"; the page stays marked as not run.
    void Run() override;
    // With the warp: the store cleared, the default options read and the warp started; without
    // it nothing (the text menu's lines act).
    void Trigger() override;

    static void Register();

protected:
    void Start() override;
};

} // namespace game
