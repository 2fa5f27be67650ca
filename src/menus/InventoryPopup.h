// The item pop-up of the GUI: gives and takes inventory items. Every command that gives, takes or
// replaces an item comes here: it sets or clears the item's variable and, unless the change is
// silent, shows a small box with the item's picture and a one-line message, plays a sound and pauses
// play until the player taps (not before a second has passed, so a tap meant for the dialogue does
// not dismiss it unread).
//
// The pop-up's component sits on an always-active object of the GUI; its children (the box, the
// picture, the text) are what is shown and hidden. It hands itself to the scene director when it is
// created, so the printer's and menus' commands reach the loaded GUI's pop-up.
#pragma once

#include "src/ui/Menu.h"

#include <optional>
#include <string>

namespace game {

class TagFieldResult;
class TazzleSprite;
class TazzleText;

class InventoryPopup : public Menu {
public:
    // Set with the GUI: the item picture, the box behind it (its "loadBoxAni" plays on opening) and
    // the message. Each may be missing; what is there is shown.
    TazzleSprite* sprite = nullptr;
    TazzleSprite* loadBox = nullptr;
    TazzleText* text = nullptr;
    // Game time (seconds) when the pop-up last opened; -1 before the first opening.
    float _creationTime = -1;
    // Seconds after opening during which input is ignored.
    static constexpr float DismissDelay = 1.0f;

    // Stores true in the item's variable (named id); unless silent, shows message (by default the
    // item's name + " added to items", in Japanese + "を手に入れた", in Spanish + " pasa a tus objetos")
    // and plays audioClip, or "Happy".
    // An absent message takes the default; an empty one shows an empty line.
    void AddItem(const std::string& id, const std::optional<std::string>& message,
                 const std::string& audioClip, bool silent);
    // As AddItem, storing false; the default message is the name + " removed from items" ("を失った",
    // " sale de tus objetos");
    // the sound audioClip or "LoseItem"; a shown removal then takes the set menu out of the item's mode.
    void RemoveItem(const std::string& id, const std::optional<std::string>& message,
                    const std::string& audioClip, bool silent);
    // id0 false, id1 true; unless silent, shows id1 with message (by default the old name +
    // " has become " + the new name, in Spanish " se convierte en "), plays audioClip or "Happy" and takes
    // the set menu out of the old item's mode.
    void ReplaceItem(const std::string& id0, const std::string& id1,
                     const std::optional<std::string>& message, const std::string& audioClip, bool silent);
    // Shows the pop-up for id with message: the inventory hidden and emptied, the game paused, the
    // pop-up pushed at the end of the frame.
    void SetItem(const std::string& id, const std::string& message);
    // When the set menu is in the item's use mode (built for the item's picture row), switches it back
    // to its normal mode.
    static void CheckSetMenu(const std::string& id);
    // Whether the pop-up's children are shown.
    bool IsShown() const { return shown; }

    // Through the loaded GUI's pop-up; without a GUI the variables are still stored, so that a command
    // that gives an item never loses it.
    static void AddItemThroughGui(const std::string& id, const std::optional<std::string>& message,
                                  const std::string& audioClip, bool silent);
    static void RemoveItemThroughGui(const std::string& id, const std::optional<std::string>& message,
                                     const std::string& audioClip, bool silent);
    static void ReplaceItemThroughGui(const std::string& id0, const std::string& id1,
                                      const std::optional<std::string>& message, const std::string& audioClip,
                                      bool silent);

    // A command's `message` key: absent gives no message (the default), present its text, even empty.
    static std::optional<std::string> MessageOf(const TagFieldResult& fields);

    // SELECT and TAP dismiss (after the first second); BACK and BACK_NO_KB are taken and ignored.
    InputFlag InputFlags() const override;
    void HandleInput(const InputEvent& inputEvent) override;

    static void Register();

protected:
    void Awake() override;

private:
    void Show(bool visible);
    float Now() const;

    bool shown = false;
};

} // namespace game
