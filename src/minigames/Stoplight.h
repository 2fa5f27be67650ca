// One traffic light of the taxi chase: its roads, one for each lamp child ("N", "S", "E", "W", "NE",
// "SW"), in child order. A road leads to the neighbouring light of its direction, or off the map when
// that neighbour is not set. Every lamp is open (the taxi may take that road) or closed, tinted and
// animated ("open", "closed") to show it. The hop rule (GetNextDirection) decides where the taxi goes
// from here.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class SetObject;
class TazzleSprite;

class Stoplight : public engine::Component {
public:
    // Where a hop goes: to a light, off the map, or nowhere (no open lamp).
    enum class DestinationState { STANDARD = 0, ESCAPE = 1, TRAPPED = 2 };

    // One road of the light.
    struct StoplightDirection {
        StoplightDirection(Stoplight* next, TazzleSprite* sprite, SetObject* lampTag, engine::Vector2 unit)
            : nextLight(next), spriteLight(sprite), tag(lampTag), direction(unit) {}

        // The light the road leads to; nullptr: off the map.
        Stoplight* nextLight = nullptr;
        TazzleSprite* spriteLight = nullptr;
        // The set object added to the lamp.
        SetObject* tag = nullptr;
        bool open = true;
        // Unit vector of the road on the map.
        engine::Vector2 direction;
        // The lamp object's name ("N").
        std::string Name() const;
    };

    // ---- Set in the template ------------------------------------------------------------------------
    Stoplight* north = nullptr;
    Stoplight* west = nullptr;
    Stoplight* south = nullptr;
    Stoplight* east = nullptr;
    Stoplight* northeast = nullptr;
    Stoplight* southwest = nullptr;
    std::string descriptiveName;
    engine::Color openColor{1, 1, 1, 1};
    engine::Color closedColor{1, 0, 0, 1};
    engine::Color onColor{1, 1, 1, 1};
    engine::Color offColor{0, 0, 0, 1};
    // The taxi may be put back here after an escape, first at repositionOffset from the light, and
    // then avoids the lamp repositionDirection on its next hop while another road is open.
    bool canReposition = false;
    engine::Vector3 repositionOffset;
    std::string repositionDirection;

    // ---- Made by Setup ------------------------------------------------------------------------------
    std::vector<StoplightDirection> directions;
    std::map<std::string, StoplightDirection*> directionDictionary;

    // Builds the roads from the active lamp children in child order, all open, each lamp tinted with
    // openColor and playing "open"; every active sprite child gets a set object with the action
    // "chase".
    void Setup();
    // Opens a closed lamp or closes an open one; a name without a lamp does nothing.
    void ToggleDirection(const std::string& dirName);
    // The open roads, in direction order.
    std::vector<StoplightDirection*> GetOpenDirections();
    // The set object of the lamp of that name, or nullptr.
    SetObject* DirectionTagFromDictionary(const std::string& name) const;
    // The road of that lamp name, or nullptr.
    StoplightDirection* Direction(const std::string& name) const;
    // The hop rule: where the taxi standing here goes. With dirName empty it picks among the open
    // roads (an exit first, the later one in direction order; else at random, avoiding avoid[1], the
    // previous light, and avoid[0], the starting light, while another road is open); with dirName it
    // takes that road, open or closed. Returns the point the taxi drives to.
    engine::Vector2 GetNextDirection(Stoplight*& nextLight, DestinationState& state, const std::string& dirName,
                                     const std::vector<Stoplight*>* avoid, bool justEscaped);
    engine::Vector2 Position2D() const;

    static void Register();
};

} // namespace game
