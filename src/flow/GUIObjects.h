// The component at the root of each GUI template: the shift that GUI-relative objects take. Its
// other pieces (doors, arrows, navigation) grow here with the game flow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace game {

class ProfileBox;
class TextMenu;
class Typewriter;

class GUIObjects : public engine::Component {
public:
    // World units; set in each GUI template.
    engine::Vector2 offset;
    // The GUI's portrait box; handed to the scene director when the GUI is created.
    ProfileBox* profileBox = nullptr;
    // The GUI's dialogue printer; handed to the dialogue manager (with the skip sound "text") when
    // the GUI is created.
    Typewriter* dialogTypewriter = nullptr;
    // The GUI's dialogue menu, which shows the choices; handed to the dialogue manager likewise.
    TextMenu* dialogMenu = nullptr;

    static void Register();

protected:
    void Awake() override;
};

} // namespace game
