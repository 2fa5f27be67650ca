// Opens the set menu over the scene's tagged objects once the scene has started: a scene made by
// hand (a demo set) carries one, as the set load does for the sets it loads. It records the set's
// name in "currentSet" (the first-use variables name it) and waits a frame, so that every sprite has
// built its mesh before the objects get hit boxes sized to them.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>

namespace game {

class SetMenuStarter : public engine::Component {
public:
    // Stored in "currentSet" and "$currentSet" when not empty.
    std::string set;
    // The action the menu is built for; unused with the ring.
    std::string tag;
    bool useInteractionMenu = true;
    // Places the demos' GUI ("GUIs/DemoGUI", "GUIs/JPDemoGUI" in Japanese) first, as a set load places
    // the game's, so the set's dialogue has its box and the items their pop-up.
    bool loadGUI = false;

    static void Register();

protected:
    void Start() override;

private:
    void PlaceGUI();
    engine::Routine OpenWhenDrawn();
};

} // namespace game
