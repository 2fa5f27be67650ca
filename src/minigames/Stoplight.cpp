#include "src/minigames/Stoplight.h"

#include "src/render/TazzleSprite.h"

#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace game {

void Stoplight::Register() {
    engine::RegisterComponent<Stoplight>("Stoplight")
        .Field("descriptiveName", &Stoplight::descriptiveName)
        .Field("north", &Stoplight::north)
        .Field("south", &Stoplight::south)
        .Field("east", &Stoplight::east)
        .Field("west", &Stoplight::west)
        .Field("northEast", &Stoplight::northEast)
        .Field("southWest", &Stoplight::southWest)
        .Field("exits", &Stoplight::exits)
        .Field("closedLamps", &Stoplight::closedLamps)
        .Field("canReposition", &Stoplight::canReposition)
        .Field("repositionDirection", &Stoplight::repositionDirection)
        .Field("repositionOffset", &Stoplight::repositionOffset);
}

std::vector<Stoplight::Direction>& Stoplight::Directions() {
    if (built) {
        return directions;
    }
    built = true;
    const struct {
        const char* name;
        engine::Vector2 unit;
        Stoplight* next;
    } roads[] = {{"N", {0, 1}, north},
                 {"S", {0, -1}, south},
                 {"E", {1, 0}, east},
                 {"W", {-1, 0}, west},
                 {"NE", {0.7071f, 0.7071f}, northEast},
                 {"SW", {-0.7071f, -0.7071f}, southWest}};
    for (const auto& road : roads) {
        const bool exit = std::find(exits.begin(), exits.end(), road.name) != exits.end();
        if (!road.next && !exit) {
            continue;
        }
        Direction direction;
        direction.name = road.name;
        direction.unit = road.unit;
        direction.next = road.next;
        direction.open = std::find(closedLamps.begin(), closedLamps.end(), road.name) == closedLamps.end();
        if (engine::Object* lampObject = GetObject().FindChild(road.name)) {
            direction.lamp = lampObject->GetComponent<TazzleSprite>();
        }
        directions.push_back(direction);
    }
    for (Direction& direction : directions) {
        if (direction.lamp) {
            direction.lamp->PlayNamedAnimation(direction.open ? "open" : "closed");
        }
    }
    return directions;
}

Stoplight::Direction* Stoplight::Find(const std::string& lampName) {
    for (Direction& direction : Directions()) {
        if (direction.name == lampName) {
            return &direction;
        }
    }
    return nullptr;
}

std::vector<Stoplight::Direction*> Stoplight::GetOpenDirections() {
    std::vector<Direction*> open;
    for (Direction& direction : Directions()) {
        if (direction.open) {
            open.push_back(&direction);
        }
    }
    return open;
}

void Stoplight::Toggle(Direction& direction) {
    direction.open = !direction.open;
    if (direction.lamp) {
        direction.lamp->PlayNamedAnimation(direction.open ? "open" : "closed");
    }
}

engine::Vector2 Stoplight::Position2D() const {
    const engine::Vector3 position = GetObject().Position();
    return {position.x, position.y};
}

engine::Vector2 Stoplight::GetNextDirection(Stoplight*& nextLight, DestinationState& state,
                                            const std::string& dirName, const std::vector<Stoplight*>& avoid,
                                            bool justEscaped) {
    nextLight = nullptr;
    state = DestinationState::TRAPPED;
    const engine::Vector2 here = Position2D();
    Direction* choice = nullptr;
    if (dirName.empty()) {
        std::vector<Direction*> open = GetOpenDirections();
        if (open.empty()) {
            return here;
        }
        const auto drop = [&open](Direction* d) {
            if (open.size() > 1) {
                std::erase(open, d);
            }
        };
        if (avoid.size() >= 2) {
            for (Direction& d : Directions()) {
                if (justEscaped && d.name == repositionDirection) {
                    drop(&d);
                }
                if (d.next && d.next == avoid[1]) {
                    drop(&d);
                }
                if (d.next && d.next == avoid[0]) {
                    drop(&d);
                }
            }
        }
        for (Direction* d : open) {
            if (!d->next) {
                choice = d;
            }
        }
        if (!choice) {
            choice = open[static_cast<std::size_t>(engine::Random::Shared().Value() * 1000.0f) % open.size()];
        }
    } else {
        choice = Find(dirName);
        if (!choice) {
            return here;
        }
    }
    if (!choice->next) {
        state = DestinationState::ESCAPE;
        return {here.x + 50 * choice->unit.x, here.y + 50 * choice->unit.y};
    }
    nextLight = choice->next;
    state = DestinationState::STANDARD;
    return nextLight->Position2D();
}

} // namespace game
