/*
 * Setup turns the lamp children into a list of roads plus a name lookup that points into that
 * list, and everything else works on those two. ToggleDirection changes a road's open flag
 * together with its lamp's look, and GetNextDirection reads the flags to choose a hop. Setup
 * therefore has to run before the lookups or hops find any road. The hop reports its result three
 * ways: the returned point, the next light and a state.
 */
#include "src/minigames/Stoplight.h"

#include "src/render/TazzleSprite.h"
#include "src/ui/PlainSetObject.h"

#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// One over the square root of two, which gives the diagonal roads length 1 like the straight ones.
constexpr float kDiagonal = 0.70710678f;

} // namespace

std::string Stoplight::StoplightDirection::Name() const {
    return spriteLight ? spriteLight->GetObject().Name() : std::string();
}

void Stoplight::Register() {
    engine::RegisterComponent<Stoplight>("Stoplight")
        .Field("north", &Stoplight::north)
        .Field("west", &Stoplight::west)
        .Field("south", &Stoplight::south)
        .Field("east", &Stoplight::east)
        .Field("northeast", &Stoplight::northeast)
        .Field("southwest", &Stoplight::southwest)
        .Field("descriptiveName", &Stoplight::descriptiveName)
        .Field("openColor", &Stoplight::openColor)
        .Field("closedColor", &Stoplight::closedColor)
        .Field("onColor", &Stoplight::onColor)
        .Field("offColor", &Stoplight::offColor)
        .Field("canReposition", &Stoplight::canReposition)
        .Field("repositionOffset", &Stoplight::repositionOffset)
        .Field("repositionDirection", &Stoplight::repositionDirection);
}

// Running this again rebuilds everything and reopens every road, so StoplightDirection pointers
// taken earlier are no longer valid.
void Stoplight::Setup() {
    directions.clear();
    directionDictionary.clear();
    // Two lamps of one name would give two roads of that name; the first one is the one the name
    // finds.
    for (engine::Object* child : GetObject().Children()) {
        auto* sprite = child ? child->GetComponent<TazzleSprite>() : nullptr;
        if (sprite == nullptr || !child->ActiveSelf()) {
            continue;
        }
        auto* tag = child->GetComponent<PlainSetObject>();
        // A tag already on the lamp is reused, so a second Setup doesn't stack another one.
        if (tag == nullptr) {
            tag = child->AddComponent<PlainSetObject>();
        }
        tag->actions["chase"] = {""};
        const std::string& name = child->Name();
        struct Road {
            const char* name;
            Stoplight* next;
            engine::Vector2 unit;
        };
        const Road roads[] = {{"N", north, {0, 1}},
                              {"S", south, {0, -1}},
                              {"E", east, {1, 0}},
                              {"W", west, {-1, 0}},
                              {"NE", northeast, {kDiagonal, kDiagonal}},
                              {"SW", southwest, {-kDiagonal, -kDiagonal}}};
        for (const Road& road : roads) {
            if (name == road.name) {
                directions.emplace_back(road.next, sprite, tag, road.unit);
            }
        }
    }
    // The lookup is filled only once the list is complete: it stores addresses of list elements,
    // and growing the vector could move them. Nothing may add to or remove from directions after
    // this without rebuilding the lookup.
    for (StoplightDirection& road : directions) {
        directionDictionary.try_emplace(road.Name(), &road);
        road.open = true;
        road.spriteLight->SetTintColor(openColor);
        road.spriteLight->PlayNamedAnimation("open");
    }
}

Stoplight::StoplightDirection* Stoplight::Direction(const std::string& name) const {
    const auto found = directionDictionary.find(name);
    return found == directionDictionary.end() ? nullptr : found->second;
}

void Stoplight::ToggleDirection(const std::string& dirName) {
    StoplightDirection* road = Direction(dirName);
    if (road == nullptr) {
        return;
    }
    road->open = !road->open;
    road->spriteLight->SetTintColor(road->open ? openColor : closedColor);
    road->spriteLight->PlayNamedAnimation(road->open ? "open" : "closed");
}

std::vector<Stoplight::StoplightDirection*> Stoplight::GetOpenDirections() {
    std::vector<StoplightDirection*> open;
    for (StoplightDirection& road : directions) {
        if (road.open) {
            open.push_back(&road);
        }
    }
    return open;
}

SetObject* Stoplight::DirectionTagFromDictionary(const std::string& name) const {
    StoplightDirection* road = Direction(name);
    return road ? road->tag : nullptr;
}

engine::Vector2 Stoplight::Position2D() const {
    const engine::Vector3 position = GetObject().Position();
    return {position.x, position.y};
}

// Both outputs are set to the trapped result first, so each early return leaves nextLight null and
// gives the light's own position.
engine::Vector2 Stoplight::GetNextDirection(Stoplight*& nextLight, DestinationState& state,
                                            const std::string& dirName, const std::vector<Stoplight*>* avoid,
                                            bool justEscaped) {
    nextLight = nullptr;
    state = DestinationState::TRAPPED;
    const engine::Vector2 here = Position2D();
    StoplightDirection* choice = nullptr;
    if (dirName.empty()) {
        std::vector<StoplightDirection*> open = GetOpenDirections();
        if (open.empty()) {
            return here;
        }
        // A list of fewer than two lights is ignored as a whole, and then justEscaped has no
        // effect either.
        if (avoid != nullptr && avoid->size() >= 2) {
            // The last open road is never dropped. The roads are visited in direction order, so if
            // N and E are the only open ones and both should be avoided, N goes and E stays.
            const auto drop = [&open](StoplightDirection* road) {
                if (open.size() > 1) {
                    std::erase(open, road);
                }
            };
            for (StoplightDirection& road : directions) {
                if (justEscaped && road.Name() == repositionDirection) {
                    drop(&road);
                }
                if (road.nextLight != nullptr && road.nextLight == (*avoid)[1]) {
                    drop(&road);
                }
                if (road.nextLight != nullptr && road.nextLight == (*avoid)[0]) {
                    drop(&road);
                }
            }
        }
        // There is no break, so the last exit found wins. The search covers the trimmed list, so
        // an exit dropped as the reposition lamp isn't picked.
        for (StoplightDirection* road : open) {
            if (road->nextLight == nullptr) {
                choice = road;
            }
        }
        if (choice == nullptr) {
            // The remainder keeps the index inside the list: a random value of 0.5 with three open
            // roads gives 500 % 3 = 2, the third road.
            const auto index =
                static_cast<std::size_t>(std::floor(engine::Random::Shared().Value() * 1000.0f)) % open.size();
            choice = open[index];
        }
    } else {
        choice = Direction(dirName);
        if (choice == nullptr) {
            // The road asked for does not exist here: the taxi stays, as with no open lamp.
            return here;
        }
    }
    // A road without a neighbour ends 50 units out along its unit vector. For NE that is about
    // 35.4 on each axis. nextLight stays null, so callers must check the state before using it.
    if (choice->nextLight == nullptr) {
        state = DestinationState::ESCAPE;
        return {here.x + 50 * choice->direction.x, here.y + 50 * choice->direction.y};
    }
    nextLight = choice->nextLight;
    state = DestinationState::STANDARD;
    return nextLight->Position2D();
}

} // namespace game
