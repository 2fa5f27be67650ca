// The inventory: the items the player holds, opened over a set object to use one of them on it. An
// item is held while its variable (named after its id) reads true.
//
// For now a plain one: opened for an object it shows the picture of each held item whose action word
// the object's action list has, tapping one reports that word, a swipe (BACK) leaves. The catalogue
// of every item comes from the language's "Dialogs/<language>/data/inventory" file
// (InventoryCatalogue.cpp) unless the menu's template lists its own. The catalogue screen and the
// option menus grow here with the game menus.
#pragma once

#include "src/ui/SetMenu.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class TazzleSpriteSheet;

class InventoryMenu : public SetMenu {
public:
    struct InventoryItem {
        // The item's variable.
        std::string id;
        // The action key of a set object that this item can be used on.
        std::string action;
        // The name the player reads ("Keycard").
        std::string itemName;
        // The picture: a row of the menu's item sheet, or "$" + a variable holding one; either may be
        // followed by "," and an animation of the row.
        std::string spriteName;
        // The option menu's lines, "\n" between them.
        std::string menu;

        static void DescribeFields(engine::RecordTable<InventoryItem>& table);
    };

    // The process-wide inventory, or null.
    static InventoryMenu* singleton() { return instance.Get(); }

    // The items this menu knows, in display order, when its template lists them; empty: the
    // catalogue file's.
    std::vector<InventoryItem> catalogue;
    // Draws each item's picture (its spriteName) on its icon; none: the icons are bare hit areas.
    std::shared_ptr<TazzleSpriteSheet> itemSheet;
    // True while the inventory is shown.
    bool isVisible = false;
    // Set by the set menu when it opens the inventory for an object.
    std::function<void(const std::string&)> onSelect;
    std::function<void()> onExited;
    // The items' hit boxes, laid out in a row from the menu's object, in world units.
    engine::Vector2 iconSize{16, 16};
    // The held items shown now.
    std::vector<InventoryItem> shown;

    // Opens the inventory for the set object: only items whose action word is in its action list.
    void Create(engine::Component* setObject);
    // Hides the inventory (clearText: the dialogue box too) and pops it at the end of the frame.
    void Complete(bool clearText);
    // Whether the process-wide inventory holds an item usable on the object.
    static bool HasItemsFor(const engine::Component& setObject);
    // The held items of the catalogue usable on the object.
    std::vector<InventoryItem> ItemsFor(const engine::Component& setObject) const;
    // The template's list when it has one, else the catalogue file's.
    const std::vector<InventoryItem>& Catalogue() const;

    // ---- The catalogue file (InventoryCatalogue.cpp) ---------------------------------------------------
    // Reads "Dialogs/" + language + "/data/inventory": one item a line, TAB-separated id, picture,
    // name, option menu and an optional action (else the picture's first word). Lines with fewer
    // than four fields and repeated ids are left out, each with a log line. Built once, on first
    // use; a later call reads the file again.
    static void BuildInventoryList();
    static const std::vector<InventoryItem>& InventoryItems();
    // The entry of that id (the open inventory's own list first, then the file's), or null.
    static const InventoryItem* GetInventoryItemByID(const std::string& id);
    // The picture of an entry: its spriteName, a leading "$" replaced by that variable's text, split
    // at its first "," into the row and the animation to play (empty: none).
    struct ItemPicture {
        std::string row;
        std::string animation;
    };
    static ItemPicture ResolveSprite(const InventoryItem& item);
    // Forgets the catalogue file (tests start clean).
    static void ResetCatalogue();

    void HandleInput(const InputEvent& inputEvent) override;
    // A link may always lead here (the items are made when the inventory opens), but a hidden
    // inventory refuses it, and the menu the link starts from then follows no other link.
    bool CanPush() override { return true; }
    bool AcceptLinkFrom(Menu& /*from*/, InputFlag /*inputDirection*/) override { return isVisible; }
    void OnPush() override {}
    void OnPop() override {}

    static void Register();

protected:
    void Awake() override;

private:
    void ClearIcons();
    engine::Routine PopAtEndOfFrame();

    std::vector<engine::Ref<engine::Object>> icons;
    static inline engine::Ref<InventoryMenu> instance;
};

} // namespace game
