// A set object as the set menu sees it: one thing in a set that the player can point at and act on.
// The set tag of the game flow above is the component that carries it; the set menu finds it on an
// object as this base and knows nothing more of it.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class SetObject : public engine::Component {
public:
    // A hand-made neighbour layout for direction control: for each direction the first entry that is
    // an item of the set menu becomes the neighbour (an entry may be none).
    struct Layout {
        std::vector<const SetObject*> up;
        std::vector<const SetObject*> down;
        std::vector<const SetObject*> left;
        std::vector<const SetObject*> right;
        // An entry that is not an item clears the neighbour found so far.
        bool noLinkIfBlank = false;
        // A direction left without a neighbour (while its list is not empty) leads to the GUI's
        // navigation arrow of that direction.
        bool linkNavigationIfBlank = false;
    };

    // The name the player sees; may be empty.
    virtual const std::string& DescriptiveName() const = 0;
    // Whether the object has lines for that action key.
    virtual bool HasAction(const std::string& tag) const = 0;
    // Runs the action's lines.
    virtual void Trigger(const std::string& tag) = 0;
    // Plays the object's own sound for the action; false when it has none.
    virtual bool TriggerClip(const std::string& tag) = 0;
    // Counts as inside every active region of the set menu.
    virtual bool AlwaysActive() const = 0;
    // Outline all sprites of the object behind its farthest one.
    virtual bool CombineHighlights() const = 0;
    // Outline only the object's own sprite, not its children's.
    virtual bool NoChildHighlights() const = 0;
    virtual Layout ManualLayout() const = 0;
};

} // namespace game
