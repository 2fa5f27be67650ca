// The inventory: the items the player holds, opened over a set object to use one of them on it. An
// item is held while its variable (named after its id) reads true.
//
// For now a plain one: opened for an object it shows an icon for each held item whose action word
// the object's action list has, tapping an icon reports that word, a swipe (BACK) leaves. The item
// art, the catalogue screen and the pop-up messages grow here with the game menus.
#pragma once

#include "src/ui/SetMenu.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class SetTag;

class InventoryMenu : public SetMenu {
public:
    struct InventoryItem {
        // The item's variable.
        std::string id;
        // The action key of a set object that this item can be used on.
        std::string actionWord;
        std::string displayName;

        static void DescribeFields(engine::RecordTable<InventoryItem>& table);
    };

    // The process-wide inventory, or null.
    static InventoryMenu* singleton() { return instance.Get(); }

    // Every item the game knows, in display order.
    std::vector<InventoryItem> catalogue;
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
    void Create(SetTag* setTag);
    // Hides the inventory (clearText: the dialogue box too) and pops it at the end of the frame.
    void Complete(bool clearText);
    // Whether the process-wide inventory holds an item usable on the object.
    static bool HasItemsFor(const SetTag& setTag);
    // The held items of the catalogue usable on the object.
    std::vector<InventoryItem> ItemsFor(const SetTag& setTag) const;

    void HandleInput(const InputEvent& inputEvent) override;
    bool CanPush() override { return isVisible; }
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
