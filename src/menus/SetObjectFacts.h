// What the interaction ring and the inventory read of a set object: which actions it has, its own ring
// prompts and the name the player sees. Set objects (SetTag) belong to the game flow above this folder,
// which installs the answers at start-up (src/flow/ScreenLayerLinks.cpp); tests may install fakes.
// A component that is no set object has no actions, no prompts, no ring offset and its scene
// object's name.
#pragma once

#include "engine/core/Vector2.h"

#include <optional>
#include <string>

namespace engine {
class Component;
}

namespace game {

class SetObjectFacts {
public:
    virtual ~SetObjectFacts() = default;

    // The set object has lines for that action key.
    virtual bool HasAction(const engine::Component& setObject, const std::string& action) = 0;
    // The set object's own ring prompt for the verb, when it gives one.
    virtual std::optional<std::string> OwnPrompt(const engine::Component& setObject,
                                                 const std::string& verb) = 0;
    // The name the player sees: its descriptive name, else its scene object's name.
    virtual std::string ShownName(const engine::Component& setObject) = 0;
    // Where the interaction ring opens from the object, in world units: its offset from the centre of
    // the object's hit area (fromDirections) or from the pointer. Zero for a component that is no set
    // object.
    virtual engine::Vector2 RingOffset(const engine::Component& setObject, bool fromDirections) = 0;
};

} // namespace game
