// The component at the root of each GUI template: the shift that GUI-relative objects take. Its
// other pieces (doors, arrows, navigation) grow here with the game flow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace game {

class GUIObjects : public engine::Component {
public:
    // World units; set in each GUI template.
    engine::Vector2 offset;

    static void Register();
};

} // namespace game
