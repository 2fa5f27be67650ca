// One traffic light of the taxi chase: its roads (to a neighbouring light, or off the map) and the
// lamp of each road, open (the taxi may take it) or closed. The lamps are the light's children named
// "N", "S", "E", "W", "NE", "SW", each with a sprite playing "open" or "closed".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <string>
#include <vector>

namespace game {

class TazzleSprite;

class Stoplight : public engine::Component {
public:
    enum class DestinationState { TRAPPED = 0, ESCAPE = 1, STANDARD = 2 };

    // One road of the light, in the light's direction order.
    struct Direction {
        // The lamp's name ("N") and its unit direction on the map.
        std::string name;
        engine::Vector2 unit;
        // The light the road leads to; nullptr: off the map.
        Stoplight* next = nullptr;
        bool open = true;
        // The lamp's sprite, the light's child of the lamp's name; may be absent.
        TazzleSprite* lamp = nullptr;
    };

    // Set in the template. Neighbours by road; a road without a neighbour leads off the map when it is
    // listed in `exits`.
    std::string descriptiveName;
    Stoplight* north = nullptr;
    Stoplight* south = nullptr;
    Stoplight* east = nullptr;
    Stoplight* west = nullptr;
    Stoplight* northEast = nullptr;
    Stoplight* southWest = nullptr;
    // Lamp names of the roads that leave the map.
    std::vector<std::string> exits;
    // Lamp names of the roads whose lamp starts closed.
    std::vector<std::string> closedLamps;
    // The taxi may reappear here after an escape, and then avoids this lamp on its next hop.
    bool canReposition = false;
    std::string repositionDirection;
    engine::Vector2 repositionOffset;

    // The roads, built on first use from the fields above.
    std::vector<Direction>& Directions();
    Direction* Find(const std::string& lampName);
    std::vector<Direction*> GetOpenDirections();
    // Opens or closes the lamp and shows it.
    void Toggle(Direction& direction);
    // The hop rule: where the taxi goes from here (see ChaseWidget::MoveTaxi). avoid holds the starting
    // light and the previous light, or is empty.
    engine::Vector2 GetNextDirection(Stoplight*& nextLight, DestinationState& state,
                                     const std::string& dirName, const std::vector<Stoplight*>& avoid,
                                     bool justEscaped);
    engine::Vector2 Position2D() const;

    static void Register();

private:
    std::vector<Direction> directions;
    bool built = false;
};

} // namespace game
