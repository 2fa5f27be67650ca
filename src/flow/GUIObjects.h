// The component at the root of each GUI template: the shift that GUI-relative objects take. Its
// other pieces (doors, arrows, navigation) grow here with the game flow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace game {

class ProfileBox;

class GUIObjects : public engine::Component {
public:
    // World units; set in each GUI template.
    engine::Vector2 offset;
    // The GUI's portrait box; handed to the scene director when the GUI is created.
    ProfileBox* profileBox = nullptr;

    static void Register();

protected:
    void Awake() override;
};

} // namespace game
