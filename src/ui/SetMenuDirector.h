// What the set menu asks of the folders above it: the set's objects and the GUI's arrows (the scene
// director keeps both), the inventory that opens for an object, and the interaction ring, a screen of
// the game menus. The director implements it and installs it at start-up
// (`Installed<SetMenuDirector>`); tests install fakes.
#pragma once

#include "src/input/InputFlag.h"

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class InputEvent;
class InteractionMenu;
class SetMenu;
class SetObject;

class SetMenuDirector {
public:
    virtual ~SetMenuDirector() = default;

    // ---- The set and the GUI ----------------------------------------------------------------------
    // The set objects registered for an action ("ALL_ACTIONS": every object with any action).
    virtual std::vector<engine::Object*> ObjectsForAction(const std::string& action) = 0;
    // The loaded GUI's arrow set objects; empty without a GUI.
    virtual std::vector<SetObject*> Arrows() = 0;
    // The loaded GUI's navigation arrow of that direction (LEFT, RIGHT, UP, DOWN); none without a GUI.
    virtual SetObject* NavigationArrow(InputFlag direction) = 0;
    // The GUI is mirrored left and right.
    virtual bool FlipGUI() = 0;
    // Hands direction bits to the GUI's navigation arrows.
    virtual void CheckNavigationForInput(const InputEvent& inputEvent) = 0;

    // ---- The inventory ------------------------------------------------------------------------------
    // The inventory is up.
    virtual bool InventoryVisible() = 0;
    // Opens the inventory for the object; its choice and its leaving are handed back.
    virtual void OpenInventoryFor(SetObject& object, std::function<void(const std::string&)> onSelect,
                                  std::function<void()> onExited) = 0;
    // Closes the inventory, if one is open.
    virtual void CompleteInventory() = 0;

    // ---- The interaction ring -----------------------------------------------------------------------
    // Makes the ring beside the set menu (under its parent, with its active region).
    virtual engine::Ref<InteractionMenu> MakeInteractionRing(SetMenu& menu) = 0;
    // Opens the ring over the object with the verbs it answers of `verbs`.
    virtual void LaunchInteractionRing(InteractionMenu& ring, SetObject& object,
                                       const std::vector<std::string>& verbs, bool dpad,
                                       engine::Color highlightColor, std::function<void()> onExited,
                                       std::function<void(const std::string&)> onSelect) = 0;
    // Empties, pops and hides the ring.
    virtual void CompleteInteractionRing(InteractionMenu& ring) = 0;
};

} // namespace game
