// What the tunnel puzzles' tags ask of the scene director beyond the screens' common needs
// (src/menus/ScreenDirector.h): the minimap and the maze generator it keeps once a maze tag made
// them. Installed at start-up by the director (src/flow/ScreenLayerLinks.cpp).
#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace game {

class MapMazeWidget;
class MazeGenerator;

class TunnelDirector {
public:
    virtual ~TunnelDirector() = default;

    // The kept minimap and generator; empty until the first maze tag that needs them fills them.
    virtual engine::Ref<MapMazeWidget>& MazeMap() = 0;
    virtual std::shared_ptr<MazeGenerator>& Maze() = 0;
};

} // namespace game
