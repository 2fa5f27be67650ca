// The inventory screen and the item catalogue. An item is held while its variable (named after its id)
// reads true. The screen shows the held items as a grid, ten to a row, on the backing panel of its
// size, and opens in two ways:
//
// - for the whole inventory (`Create(nullptr)`, the director's LoadInventory): choosing an item opens
//   its option menu in the dialogue menu, whose lines run the inventory's own tags (`loadDialog`,
//   `setMode`, `loadSet`, `set`, `kill`); a dialogue started there returns to the screen, or closes
//   it after `kill`;
// - for a set object (the ring's "item" verb): only the held items whose action the object has are
//   shown, and choosing one hands its action to `onSelect`.
//
// Back, or a tap outside the shown panel, leaves (`onExited`, else `Complete`). The screen is a set
// menu whose items are the item objects it makes from the "InventoryItem" template.
#pragma once

#include "src/state/Tag.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/routine/Routine.h"
#include "engine/templates/Template.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class CursorCollider;
class TagCheckResult;
class TazzleSprite;
class TazzleSpriteSheet;

class InventoryMenu : public SetMenu {
public:
    struct InventoryItem {
        // The item's variable.
        std::string id;
        // The action key of a set object that this item can be used on (one word).
        std::string action;
        // The name the player reads ("Keycard").
        std::string itemName;
        // The picture as written: a sprite row, or "$" + a variable holding one; either may be
        // followed by "," and an animation of the row.
        std::string spriteName;
        // The option menu's lines, the two characters "\n" between them.
        std::string menu;

        static void DescribeFields(engine::RecordTable<InventoryItem>& table);
    };

    // One item on the screen: its entry and the object made for it.
    struct ShownItem {
        InventoryItem item;
        engine::Ref<engine::Object> object;
        // The picture after resolving a "$" variable.
        std::string currSprite;
    };

    // Items to a row of the grid, and the distance between items (world units).
    static constexpr int ItemsPerRow = 10;
    static constexpr float ItemSpacing = 20;
    // A backing panel holds up to this many items more than the one before (0-10, 11-21, ...).
    static constexpr int ItemsPerPanel = 11;

    // The screen created last, or null.
    static InventoryMenu* singleton() { return instance.Get(); }

    // ---- Set with the screen ------------------------------------------------------------------------
    // The items this screen knows, in catalogue order, when its template lists them; empty: the
    // catalogue file's.
    std::vector<InventoryItem> catalogue;
    // The object template of one item: a sprite (and optionally its own hit box).
    engine::Asset<engine::Template> baseInventoryItem{"InventoryItem"};
    // Without the item template, the items are drawn by this sheet.
    std::shared_ptr<TazzleSpriteSheet> itemSheet;
    // The backing panels, one per grid size: index (shown items) div 11.
    std::vector<engine::Ref<CursorCollider>> backing;

    // ---- State ----------------------------------------------------------------------------------------
    bool isVisible = false;
    // False while the option menu is up, and until the end of the frame after each SetVisible.
    bool takeInput = false;
    // A dialogue started from an option line closes the screen instead of returning to it.
    bool killOnReturn = false;
    // The set object the screen was opened for, none for the whole inventory.
    engine::Ref<engine::Component> interactiveObject;
    // The items shown now, in catalogue order.
    std::vector<ShownItem> activeItems;
    // Menu item → index into activeItems.
    std::map<const SetMenuItem*, std::size_t> menuDictionary;
    // The inventory's own tag table for option lines.
    TagTable tags;
    // Set by the set menu after Create for an object: the chosen item's action, and leaving. onSelect
    // is cleared when it is used, onExited when the player leaves.
    std::function<void(const std::string&)> onSelect;
    std::function<void()> onExited;

    // ---- The screen -----------------------------------------------------------------------------------
    // Opens the screen for the set object (only items whose action it has), or for none (every held
    // item): shown, built and pushed at the end of the frame. An empty screen is pushed too, so that
    // the player can leave it.
    void Create(engine::Component* setTag);
    // Destroys the shown items' objects and forgets them and the selection; the screen stays as shown.
    void Clear();
    void Refresh() { Clear(); }
    // Shows or hides the items, every child and the backing panel for the number of items; input is
    // taken again from the end of the frame.
    void SetVisible(bool visible);
    // Hides the screen and pops it at the end of the frame; clearText also empties the dialogue box now.
    void Complete(bool clearText);
    // Handler of the tag "setMode": the set menu's mode switch, after which the screen closes.
    void SetModeAndClose(const TagCheckResult& result);
    // Handler of the tag "kill": the next dialogue from an option line closes the screen.
    void Kill(const TagCheckResult& result);
    // Runs the tags of a chosen option line on this screen. Unless they start a dialogue or switch the
    // set menu's mode, the screen is shown again (and so it is for a line without a tag it knows).
    void OptionChosen(const std::string& line);
    // The backing panel shown for this many items.
    static std::size_t PanelIndex(std::size_t itemCount) { return itemCount / ItemsPerPanel; }

    // ---- The catalogue (InventoryCatalogue.cpp) -----------------------------------------------------
    // Reads "Dialogs/" + language + "/data/inventory": one item a line, TAB-separated id, picture,
    // name, option menu and an optional action (else the picture's first word). Lines with fewer
    // than four fields and repeated ids are left out, each with a log line. Built once, on first
    // use; a later call reads the file again.
    static void BuildInventoryList();
    static const std::vector<InventoryItem>& InventoryItems();
    // The screen's own list when it has one, else the file's.
    static const std::vector<InventoryItem>& ActiveCatalogue();
    // The entry of that id, or null.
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

    // ---- Held items -----------------------------------------------------------------------------------
    // The screen's rule: the id variable reads true. A value that is no truth value is logged and
    // counts as not held.
    static bool IsShownAsHeld(const InventoryItem& item);
    // The ring's rule, on the text: the id variable is defined and not "false". Never throws.
    static bool IsHeldByText(const InventoryItem& item);
    // Whether some item held by the ring's rule has this action.
    static bool HasInventoryForAction(const std::string& action);
    // Whether some item held by the ring's rule has an action the set object has.
    static bool HasInventoryForTarget(const engine::Component& setObject);

    // ---- Virtual operations -----------------------------------------------------------------------------
    InputFlag GetInputFlags() const override;
    void HandleInput(const InputEvent& inputEvent) override;
    void LoadDialogFromMenu(const std::string& path, const std::string& node) override;
    void OnPush() override;
    bool BuildSetMenu(const std::string& tag, bool push) override;
    void TriggerSelected() override;
    // A link may always lead here (the items are made when the inventory opens), but a hidden
    // inventory refuses it, and the menu the link starts from then follows no other link.
    bool CanPush() override { return true; }
    bool AcceptLinkFrom(Menu& /*from*/, InputFlag /*inputDirection*/) override { return isVisible; }

    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
    static void Register();

protected:
    void Awake() override;

private:
    engine::Object* MakeItemObject(const ShownItem& shown, std::size_t index);
    void ReturnFromDialog();
    bool PointerOverShownPanel(const InputEvent& inputEvent) const;
    engine::Routine TakeInputAtEndOfFrame();
    engine::Routine HideAtEndOfFrame();

    // The option line being run started a dialogue or switched the set menu's mode.
    bool handedOver = false;
    static inline engine::Ref<InventoryMenu> instance;
};

} // namespace game
