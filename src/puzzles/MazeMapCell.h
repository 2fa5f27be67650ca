// One cell of the tunnel minimap, on the template "Menus/TunnelMazeCell": its four wall pieces, the
// exit marker and the player marker (animations "NORTH", "EAST", "SOUTH", "WEST").
#pragma once

#include "engine/core/Component.h"

namespace game {

class TazzleSprite;

class MazeMapCell : public engine::Component {
public:
    // Set in the template; any may be absent.
    TazzleSprite* north = nullptr;
    TazzleSprite* south = nullptr;
    TazzleSprite* east = nullptr;
    TazzleSprite* west = nullptr;
    TazzleSprite* exit = nullptr;
    TazzleSprite* location = nullptr;

    static void Register();
};

} // namespace game
