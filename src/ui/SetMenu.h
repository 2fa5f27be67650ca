// The menu whose items are scene objects: the current set's tagged objects that answer an action,
// plus the GUI's navigation arrows. Pointing at an object selects it (outlined by a pool of sprite
// highlights, its name captioned in grey), a tap triggers it: at once for the menu's action, or
// through the interaction ring, whose verb (or an inventory item used on the object) runs the
// object's action lines. The first use of each verb on each object is recorded for the achievements.
//
// Selection also works by directions: every item knows its nearest neighbour in each direction, and
// moving off the items follows the menu's links. SetMenu is the base of the interaction ring and the
// inventory, which override its virtual operations.
#pragma once

#include "src/ui/Menu.h"

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class BoxCollider2D;
class CursorCollider;
class DialogTypewriterView;
class InteractionMenu;
class SetObject;
class SpriteHighlight;

class SetMenu : public Menu {
public:
    // One item: a scene object and its neighbours for direction control.
    class SetMenuItem {
    public:
        SetMenuItem() = default;
        explicit SetMenuItem(engine::Object* object);

        // The item's object, or null once it was destroyed.
        engine::Object* Item() const { return item.Get(); }

        engine::Ref<engine::Object> item;
        SetMenuItem* left = nullptr;
        SetMenuItem* right = nullptr;
        SetMenuItem* up = nullptr;
        SetMenuItem* down = nullptr;
        // Triggered, and its action may still be running.
        bool triggered = false;
        // The neighbours by object name for diagnostics: "U: up, D: down, L: left, R: right, ", a
        // blank for each missing one. Written once the links are made.
        std::string neighbors;
        void DescribeNeighbors();
    };

    // Orders items by their objects' world x; an item without an object compares equal.
    class SetMenuSorter {
    public:
        // -1, 0 or 1.
        int Compare(const SetMenuItem* a, const SetMenuItem* b) const;
        bool operator()(const SetMenuItem* a, const SetMenuItem* b) const { return Compare(a, b) < 0; }
    };

    // The box whose lower-left corner is its object's world position; only objects inside it are
    // items, and their hit areas answer only inside it. None: the whole set.
    engine::Ref<BoxCollider2D> activeRegion;
    bool useInteractionMenu = false;
    // Sorted by x. Items are owned here; neighbours point into this list.
    std::vector<std::unique_ptr<SetMenuItem>> menuItems;
    // The object outlined last (told "unhighlight" when another one is outlined).
    engine::Ref<engine::Object> lastSelected;
    std::string currentTag;
    std::vector<engine::Ref<SpriteHighlight>> highlights;
    engine::Color highlightColor{1, 1, 1, 1};
    // Tint a selected object's pixel text with highlightColor.
    bool highlightText = false;
    bool highlightSelection = true;
    std::map<std::string, std::string> tagStrings;
    engine::Ref<InteractionMenu> interactionMenu;
    // The verbs handed to the interaction ring, in ring order.
    std::vector<std::string> interactions{"look", "item", "use", "talk"};
    // The last selection change came from directions or select rather than the pointer.
    bool dpad = false;
    // Caption the selected object's name in the dialogue box.
    bool rollover = false;
    // Set by the scene director with each mode switch; the set's own menu never shows the info box.
    bool showInfo = false;

    // The dialogue box the captions go to; none until the dialogue manager attaches one.
    static inline DialogTypewriterView* dialogTypewriter = nullptr;
    // The last caption asked for (the grey-coloured text), whether or not a dialogue box showed it.
    std::string lastRollover;

    SetMenuItem* Selected() const { return selected; }
    void SetSelected(SetMenuItem* item) { selected = item; }

    // ---- Virtual operations ----------------------------------------------------------------------------
    void SetInputEnabled(bool value) override;
    InputFlag InputFlags() const override;
    InputFlag GetInputFlags() const override { return InputFlags(); }
    void HandleInput(const InputEvent& inputEvent) override;
    bool CanPush() override { return !menuItems.empty(); }
    void OnPop() override;
    void OnPush() override;
    bool AcceptLinkFrom(Menu& from, InputFlag inputDirection) override;
    virtual void SetRollover(const std::string& item);
    virtual bool BuildSetMenu(const std::string& tag, bool push);
    virtual bool ReturnFromMenu(Menu& menu, InputFlag inputDir);
    virtual void HighlightSelection(bool playSound);
    virtual void TriggerSelected();

    // ---- Operations -----------------------------------------------------------------------------------
    void AddHighlight();
    // Rebuilds for currentTag; after a scroll the first visible item is selected.
    void Reload(bool fromScroll);
    bool InActiveRegion(const engine::Object* go) const;
    SetMenuItem* GetFirstVisible(bool reverse) const;
    SetMenuItem* MenuItemFromTag(const SetObject* tag) const;
    bool ContainsMenu(const Menu* menu) const;
    int GetSelectedIndex() const;
    // The pointer reports an object (enter and over).
    void OnSelect(engine::Object& selectedObject);
    // The pointer left an object.
    void OnExit(engine::Object& exitedObject);
    // The pointer tapped an object.
    void OnClick(engine::Object& clickedObject);

    // Records the first use of a word on the object: "$achPersist_" + set + "_" + name + "_" + word
    // and, the first time only, counts "$ach_" + verb + "_count" up.
    static void RecordFirstUse(const SetObject& setTag, const std::string& word, const std::string& verb);

    static void Register();

protected:
    void Awake() override;

    // The interaction ring's callbacks.
    void OnInteractionExited();
    void OnInteractionSelected(const std::string& verb);
    // The inventory reported an item's action word.
    void OnItemChosen(const std::string& word);

    // The item the inventory was opened for.
    engine::Ref<engine::Object> rememberedObject;
    SetMenuItem* selected = nullptr;

    // The item of that object, or null.
    SetMenuItem* ItemOf(const engine::Object* object) const;
    // Points the hit area's enter, over, exit and tap at this menu's OnSelect, OnExit and OnClick; a
    // menu that is gone by then takes nothing.
    void WirePointer(CursorCollider& area);
    // Whether the selected item keeps the selection against the pointed object: it lies nearer and
    // the pointer is still over it.
    bool NearerSelectionHoldsPointer(const engine::Object& pointed) const;
    // Overrides the item's neighbours by its set object's hand-made layout, when it has one.
    void ApplyManualLayout(SetMenuItem& item);
    // Whether the dialogue box is still typing or holds text: a triggered item's click then waits.
    static bool DialogueBoxBusy();

    // Links every item to its nearest neighbour in each direction (the axis rule with its diagonal band).
    void LinkNeighbours();
    // Moves the selection along its items' links for the event's direction flags (left, right, up,
    // down, each from where the one before left it), marking the selection as moved by keys.
    void StepByDirections(const InputEvent& inputEvent);
    // Moves the selection to the item before or after it in the list for the shoulders.
    void StepByShoulders(const InputEvent& inputEvent);

    // Appends a hand-made item for the object: kept in the order of the calls (never sorted by x) and
    // with the object's hit area left as the caller wired it. Returns the item, or the existing one
    // when the object already is an item.
    SetMenuItem& AddOrderedItem(engine::Object& object);

private:
    void SelectRemembered();
    engine::Routine HighlightNextFrame();
    // Captions the selected object (its descriptive name, else its name).
    void CaptionSelection();
};

} // namespace game
