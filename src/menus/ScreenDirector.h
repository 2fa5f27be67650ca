// What the game's screens (the menus here, the tunnel puzzles and the mini-games above) ask of the
// scene director: the loaded GUI, pausing, and the GUI pieces the director keeps for the screens. The
// director installs it at start-up (src/flow/ScreenLayerLinks.cpp); tests replace it with fakes:
//
//   Installed<ScreenDirector>::Get().SetPaused(false);
#pragma once

#include "src/state/SaveSlotType.h"

#include "engine/core/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class BetterKeyboardMenu;
class KeyboardMenu;
class InventoryMenu;
class InventoryPopup;
class SetMenu;

class ScreenDirector {
public:
    virtual ~ScreenDirector() = default;

    // ---- The loaded GUI -----------------------------------------------------------------------------
    // The GUI root's object; none before the first set load.
    virtual engine::Object* GuiRoot() = 0;
    // The shift that GUI-relative screens take; zero without a GUI.
    virtual engine::Vector2 GuiOffset() = 0;
    // The GUI is mirrored left and right.
    virtual bool GuiFlipped() const = 0;

    // ---- Pausing ----------------------------------------------------------------------------------
    virtual bool Paused() const = 0;
    virtual void SetPaused(bool paused) = 0;

    // ---- The GUI pieces the director keeps ------------------------------------------------------------
    // The text-entry keyboard; none until a GUI brings one or a keyboard tag loads it.
    virtual BetterKeyboardMenu* Keyboard() = 0;
    virtual void SetKeyboard(BetterKeyboardMenu* keyboard) = 0;
    // A keyboard is open: no pause opens meanwhile.
    virtual void SetKeyboardActive(bool active) = 0;
    // The loaded GUI's grid keyboard; none without one.
    virtual KeyboardMenu* GridKeyboard() { return nullptr; }
    // Saves the slot of that type (a negative standard slot: the current "saveSlot") under the
    // display name, then calls finalizeCall. The director's slot save; a fake may record the call.
    virtual void SaveGame(SaveSlotType slotType, const std::string& saveDescriptiveName,
                          std::function<void()> finalizeCall, int saveSlot) = 0;
    // The item pop-up of the loaded GUI; none while no GUI is loaded.
    virtual InventoryPopup* ItemPopup() = 0;
    virtual void SetItemPopup(InventoryPopup* popup) = 0;
    // The inventory of the loaded GUI; none without one.
    virtual InventoryMenu* Inventory() = 0;
    // The set menu, none before its first use, and its switch to an action's objects.
    virtual SetMenu* CurrentSetMenu() = 0;
    virtual bool SetMenuMode(const std::string& tag, bool fromInventory, bool push,
                             bool useInteractionMenu) = 0;

    // ---- The overworld map's preview ------------------------------------------------------------------
    // Prepares the preview copy under root as the registries' preview walk does (its conditions
    // applied, its names marked as a preview), leaving the registries as they are.
    virtual void BuildPreviewLists(engine::Object* root) = 0;

    // ---- A save's miniature ---------------------------------------------------------------------------
    // As BuildPreviewLists, in the act the save was made in (the current act when none) and with only
    // the objects the save names active; the act is set back afterwards. Without a director to ask,
    // the plain preview walk.
    virtual void BuildSavePreviewLists(engine::Object* root, std::optional<int> act,
                                       std::vector<std::string> activeObjects) {
        (void)act;
        (void)activeObjects;
        BuildPreviewLists(root);
    }
};

} // namespace game
