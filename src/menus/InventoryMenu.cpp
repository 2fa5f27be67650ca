/*
 * Runs the inventory screen from opening to closing. Create gathers the held items, makes an
 * object for each, shows them and links them into a set menu; TriggerSelected then hands the
 * chosen action to onSelect or puts up the item's option menu, whose chosen line comes back to
 * OptionChosen. The steps share activeItems, the menu built from it, and the flags isVisible and
 * takeInput. Input returns and hiding happens at the end of a frame, so the order of calls within
 * a frame matters. After a dialogue, ReturnFromDialog shows the screen again or leaves it.
 */
#include "src/menus/InventoryMenu.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/Typewriter.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/menus/SetObjectFacts.h"
#include "src/render/SpriteSheetField.h"
#include "src/render/TazzleSprite.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/state/TagResponse.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuManager.h"
#include "src/ui/NeighbourSearch.h"
#include "src/ui/SetObject.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

// The strings are the names by which catalogue entries are read, so they have to match the data
// even if a member is renamed.
void InventoryMenu::InventoryItem::DescribeFields(engine::RecordTable<InventoryItem>& table) {
    table.Field("id", &InventoryItem::id)
        .Field("action", &InventoryItem::action)
        .Field("itemName", &InventoryItem::itemName)
        .Field("spriteName", &InventoryItem::spriteName)
        .Field("menu", &InventoryItem::menu);
}

void InventoryMenu::Register() {
    engine::RegisterComponent<InventoryMenu>("InventoryMenu")
        .Extends("SetMenu")
        .Field("catalogue", &InventoryMenu::catalogue)
        .Field("baseInventoryItem", &InventoryMenu::baseInventoryItem)
        .Field("itemSheet", &InventoryMenu::itemSheet)
        .Field("backing", &InventoryMenu::backing);
}

// The tags in Awake name their handlers as text, and this table resolves the names. "SetMode"
// leads to SetModeAndClose here, so that the tag also closes the screen; names not listed are left
// to the parent table of Menu. The entries are non-public, which is why OptionChosen passes
// BindingFlags::NonPublic.
const engine::MessageTable& InventoryMenu::Messages() {
    static const auto table = engine::MessageTable::For<InventoryMenu>(&Menu::Messages())
                                  .NonPublic("Kill", TagOperation(&InventoryMenu::Kill))
                                  .NonPublic("SetMode", TagOperation(&InventoryMenu::SetModeAndClose));
    return table;
}

void InventoryMenu::Awake() {
    // A later screen replaces an earlier one here, and ActiveCatalogue and GetInventoryItemByID
    // then use its list.
    instance = engine::Ref<InventoryMenu>(this);
    SetMenu::Awake();
    // The option lines' tags; "addToInventory" is known so that it ends no line, and runs nothing.
    tags = {
        std::make_shared<Tag>("setMode", "SetMode", "", TagValidation::PARAMETERIZED),
        std::make_shared<Tag>("loadDialog", "LoadDialog", "", TagValidation::PARAMETERIZED),
        std::make_shared<Tag>("loadSet", "LoadSet", "", TagValidation::PARAMETERIZED),
        std::make_shared<Tag>("addToInventory", "", "", TagValidation::PARAMETERIZED),
        std::make_shared<Tag>("set", "SetVariable", "", TagValidation::PARAMETERIZED),
        std::make_shared<Tag>("kill", "Kill", "", TagValidation::STANDARD),
    };
    // Hidden until opened: the panels and whatever else the screen holds.
    for (engine::Object* child : GetObject().Children()) {
        // The children are switched off one by one and the screen's own object is left alone;
        // SetVisible works the same way.
        child->SetActive(false);
    }
    isVisible = false;
}

// ---- Held items -----------------------------------------------------------------------------------------

bool InventoryMenu::IsShownAsHeld(const InventoryItem& item) {
    if (item.id.empty()) {
        return false;
    }
    try {
        // An item whose variable was never set reads as false. The catch keeps one unreadable
        // value from stopping Create: that item is left out and the others still appear.
        return Memory::Get(item.id, false).ToBool();
    } catch (const std::exception& error) {
        engine::LogWarning("--- inventory: " + std::string(error.what()) + "; the item is not shown");
        return false;
    }
}

// Compares text instead of converting it, so a value that is no truth value counts as held here
// but not in IsShownAsHeld. The screen can therefore open with fewer items than this rule
// promised, even none.
bool InventoryMenu::IsHeldByText(const InventoryItem& item) {
    if (item.id.empty()) {
        return false;
    }
    const std::string value = Memory::Get(item.id, Memory::UNDEFINED_STRING).Text();
    return value != Memory::UNDEFINED_STRING && value != "false";
}

bool InventoryMenu::HasInventoryForAction(const std::string& action) {
    for (const InventoryItem& item : ActiveCatalogue()) {
        if (item.action == action && IsHeldByText(item)) {
            return true;
        }
    }
    return false;
}

bool InventoryMenu::HasInventoryForTarget(const engine::Component& setObject) {
    SetObjectFacts& facts = Installed<SetObjectFacts>::Get();
    for (const InventoryItem& item : ActiveCatalogue()) {
        // An item without an action is passed over before the object is asked, so an empty action
        // can match nothing.
        if (!item.action.empty() && IsHeldByText(item) && facts.HasAction(setObject, item.action)) {
            return true;
        }
    }
    return false;
}

// ---- Opening ----------------------------------------------------------------------------------------

void InventoryMenu::Create(engine::Component* setTag) {
    interactiveObject = engine::Ref<engine::Component>(setTag);
    // Removes what an earlier opening made; otherwise its objects would stay under the screen
    // beside the new ones.
    Clear();
    // Null facts stand for the whole inventory and switch the action filter off below.
    SetObjectFacts* facts = setTag != nullptr ? &Installed<SetObjectFacts>::Get() : nullptr;
    for (const InventoryItem& item : ActiveCatalogue()) {
        if (IsShownAsHeld(item) && (facts == nullptr || facts->HasAction(*setTag, item.action))) {
            // The entry is copied, so a later rebuild of the catalogue does not touch the items on
            // show. The object is filled in by the next loop, once the item's place in the grid is
            // known.
            activeItems.push_back({item, {}, item.spriteName});
        }
    }
    for (std::size_t i = 0; i < activeItems.size(); ++i) {
        activeItems[i].object = engine::Ref<engine::Object>(MakeItemObject(activeItems[i], i));
    }
    // Has to come after the items are made, since it activates them and picks the panel by their
    // number, and before BuildSetMenu, which skips objects outside the active region.
    SetVisible(true);
    if (!BuildSetMenu("", true)) {
        // Nothing to choose, but the screen is up: on the stack all the same, so back or a tap away
        // closes it.
        MenuManager::PushMenuNextFrame(this);
    }
    engine::Log("--- inventory shown" +
                (setTag != nullptr ? " for " + setTag->GetObject().Name() : std::string(" whole")) + ": " +
                std::to_string(activeItems.size()) + " items");
}

// Tries the item template first and falls back to a plain object, which gets a sprite just when
// itemSheet is set. Either way the object becomes a child of the screen, so SetVisible covers it.
engine::Object* InventoryMenu::MakeItemObject(const ShownItem& shown, std::size_t index) {
    engine::Object* object = nullptr;
    if (const std::shared_ptr<const engine::Template> source = baseInventoryItem.Get()) {
        object = GetScene().Instantiate(*source, &GetObject());
    }
    if (object == nullptr) {
        object = GetScene().CreateObject("InventoryItem", &GetObject());
        if (itemSheet) {
            object->AddComponent<TazzleSprite>()->spriteSheet = itemSheet;
        }
    }
    object->SetName("Item_" + shown.item.id);
    // Fills rows from the left and downwards: index 23 is column 3 of row 2, at (60, -40). The
    // division is done on whole numbers before the cast, so the row has no fraction.
    const float column = static_cast<float>(index % ItemsPerRow);
    const float row = static_cast<float>(index / ItemsPerRow);
    object->SetLocalPosition({ItemSpacing * column, -ItemSpacing * row, 0});
    if (auto* sprite = object->GetComponent<TazzleSprite>()) {
        const ItemPicture picture = ResolveSprite(shown.item);
        // The row is chosen first because the animation is one of that row.
        sprite->SetSprite(picture.row);
        if (!picture.animation.empty()) {
            sprite->PlayNamedAnimation(picture.animation);
        }
    }
    return object;
}

void InventoryMenu::Clear() {
    for (const ShownItem& shown : activeItems) {
        if (engine::Object* object = shown.object.Get()) {
            if (auto* area = object->GetComponent<CursorCollider>()) {
                // Switched off explicitly, so the hit area is out of use whether or not Destroy
                // takes effect at once.
                area->SetActive(false);
            }
            GetScene().Destroy(object);
        }
    }
    // The selection and the dictionary's keys are plain pointers to entries that menuItems owns,
    // so they are dropped before those entries are freed.
    selected = nullptr;
    menuDictionary.clear();
    menuItems.clear();
    activeItems.clear();
}

void InventoryMenu::SetVisible(bool visible) {
    for (engine::Object* child : GetObject().Children()) {
        child->SetActive(visible);
    }
    // The loop above may have switched on several panels as children; all are turned off here
    // before the one that fits is shown.
    for (const auto& panel : backing) {
        if (CursorCollider* area = panel.Get()) {
            area->GetObject().SetActive(false);
        }
    }
    // 10 items give panel 0, 11 give panel 1 and 25 give panel 2. A count beyond the last panel
    // shows the items without a backing.
    const std::size_t index = PanelIndex(activeItems.size());
    if (index < backing.size()) {
        if (CursorCollider* area = backing[index].Get()) {
            area->GetObject().SetActive(visible);
        }
    } else if (visible && !backing.empty()) {
        engine::LogWarning("--- inventory: no backing panel for " + std::to_string(activeItems.size()) +
                           " items (panel " + std::to_string(index) + ")");
    }
    isVisible = visible;
    // Input stays off for the rest of the frame, so the press that opened or reopened the screen
    // does not also choose an item or close it.
    takeInput = false;
    StartRoutine(TakeInputAtEndOfFrame());
}

engine::Routine InventoryMenu::TakeInputAtEndOfFrame() {
    co_await engine::EndOfFrame();
    // Reads isVisible when the frame ends rather than when the routine started, so after several
    // SetVisible calls in one frame the last one decides.
    takeInput = isVisible;
}

// Can be called again on the same items: it rebuilds the menu entries and reuses hit areas that
// exist. The result tells whether there is anything to choose; when it is false nothing was
// pushed, and Create does that itself.
bool InventoryMenu::BuildSetMenu(const std::string& /*tag*/, bool push) {
    selected = nullptr;
    menuItems.clear();
    menuDictionary.clear();
    for (std::size_t i = 0; i < activeItems.size(); ++i) {
        engine::Object* object = activeItems[i].object.Get();
        // Skipped objects make the menu's numbering differ from that of activeItems. With the
        // second of three items skipped, menu item 1 stands for active item 2, which is why
        // menuDictionary stores the index.
        if (object == nullptr || !InActiveRegion(object)) {
            continue;
        }
        auto* area = object->GetComponent<CursorCollider>();
        if (area == nullptr) {
            // Reached when the object came without a hit area, as it may from the template and
            // does from the fallback in MakeItemObject.
            BoxCollider2D* box = BoxCollider2D::AddOverMesh(*object);
            // A tall, narrow picture gets a little more room to be tapped.
            if (box->size.y > box->size.x + 2) {
                // Widening by 1 and shifting by 0.5 keeps the left edge in place and adds the room
                // on the right. A box 1 wide and 4 high becomes 2 wide.
                box->size.x += 1;
                box->offset.x += 0.5f;
            }
            area = object->AddComponent<CursorCollider>();
            area->Colliders.emplace_back(box);
        }
        WirePointer(*area);
        menuItems.push_back(std::make_unique<SetMenuItem>(object));
        menuDictionary[menuItems.back().get()] = i;
    }

    // Points are gathered in the order of menuItems, so the indexes that LinkGrid returns can be
    // used on menuItems directly. Linking waits until every entry exists, since a neighbour may
    // come later in the list.
    std::vector<NeighbourPoint> points;
    points.reserve(menuItems.size());
    for (const auto& item : menuItems) {
        const engine::Vector3 at = item->Item()->Position();
        // The flag marks one-character names. Objects named by MakeItemObject begin with "Item_",
        // so it is false for them.
        points.push_back({{at.x, at.y}, item->Item()->Name().size() == 1});
    }
    const std::vector<Neighbours> links = LinkGrid(points);
    const auto itemAt = [this](const std::optional<std::size_t>& index) {
        return index ? menuItems[*index].get() : nullptr;
    };
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        SetMenuItem& item = *menuItems[i];
        item.right = itemAt(links[i].right);
        item.left = itemAt(links[i].left);
        item.up = itemAt(links[i].up);
        item.down = itemAt(links[i].down);
        item.DescribeNeighbors();
    }

    if (menuItems.empty()) {
        return false;
    }
    if (push) {
        MenuManager::PushMenuNextFrame(this);
    }
    return true;
}

// ---- Input ----------------------------------------------------------------------------------------------

InputFlag InventoryMenu::GetInputFlags() const {
    // HandleInput needs plain taps to notice one beside the panel.
    return SetMenu::GetInputFlags() | InputFlag::TAP;
}

bool InventoryMenu::PointerOverShownPanel(const InputEvent& inputEvent) const {
    const std::size_t index = PanelIndex(activeItems.size());
    const CursorCollider* panel = index < backing.size() ? backing[index].Get() : nullptr;
    // With no panel for this number of items there is no inside, so a tap that selects nothing
    // counts as a tap away.
    if (panel == nullptr) {
        return false;
    }
    return panel->Contains(engine::Vector3{inputEvent.MousePosition.x, inputEvent.MousePosition.y, 0});
}

void InventoryMenu::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled() || !takeInput) {
        return;
    }
    const bool back = Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::BACK_NO_KB));
    // A tap that also carries SELECT is a choice, not a way out, and goes on to the set menu
    // below.
    const bool tapAway = inputEvent.HasFlag(InputFlag::TAP) && !inputEvent.HasFlag(InputFlag::SELECT) &&
                         !PointerOverShownPanel(inputEvent);
    if (back || tapAway) {
        if (onExited) {
            // Moved out and cleared before the call, so the callback may open the screen again and
            // set a new onExited without losing it. Closing is left to the callback; Complete runs
            // here just when there is none.
            const auto callback = std::move(onExited);
            onExited = nullptr;
            callback();
        } else {
            Complete(true);
        }
        return;
    }
    SetMenu::HandleInput(inputEvent);
}

void InventoryMenu::OnPush() {
    if (!isVisible) {
        // A hidden screen never holds the top (the item pop-up hid it, and closed over it).
        MenuManager::PopMenuIf(this);
        return;
    }
    if (menuItems.empty()) {
        // An empty screen stays up, so that back or a tap away closes it.
        return;
    }
    SetMenu::OnPush();
    if (highlightSelection) {
        if (selected == nullptr) {
            // A selection made before a dialogue is kept when the screen is pushed again; the
            // first item is the default for a fresh menu.
            selected = menuItems.front().get();
        }
        HighlightSelection(false);
    }
}

void InventoryMenu::Complete(bool clearText) {
    if (clearText && dialogTypewriter != nullptr) {
        dialogTypewriter->ClearText();
    }
    // Until the frame ends the screen still counts as visible. A SetVisible(true) later in the
    // same frame does not cancel the hiding.
    StartRoutine(HideAtEndOfFrame());
}

engine::Routine InventoryMenu::HideAtEndOfFrame() {
    // At the end of this frame: before the menu that the chosen item's action pushes at the end of
    // the same frame (its dialogue), so the inventory is not left in the stack under that menu.
    co_await engine::EndOfFrame();
    SetVisible(false);
    MenuManager::PopMenuIf(this);
}

// ---- Choosing ---------------------------------------------------------------------------------------

void InventoryMenu::TriggerSelected() {
    if (!isVisible || !takeInput || selected == nullptr) {
        return;
    }
    const auto found = menuDictionary.find(selected);
    // The index is checked against the present list, so an entry that no longer matches a shown
    // item chooses nothing.
    if (found == menuDictionary.end() || found->second >= activeItems.size()) {
        return;
    }
    const InventoryItem& item = activeItems[found->second].item;
    // With onSelect set, the item's option menu is not used at all. The callback is cleared before
    // it runs, so it serves one choice and may set its successor; hiding the screen is up to it.
    if (onSelect) {
        const auto callback = std::move(onSelect);
        onSelect = nullptr;
        callback(item.action);
        return;
    }
    TextMenu* choices = DialogManager::Instance().DialogMenu();
    if (item.menu.empty() || choices == nullptr) {
        // No option menu (or no GUI to show one in): the screen stays as it is.
        SetVisible(true);
        return;
    }
    // Keeps this screen from reacting while the options are up. SetVisible turns input on again
    // when a line or a dialogue returns here.
    takeInput = false;
    choices->UpdateCreationTime();
    // A copy, because the entry must keep its written form for the next time the item is chosen.
    std::string lines = item.menu;
    // Turns each backslash followed by "n" into one real line break. The pair shrinks to one
    // character, so the search goes on from the next one.
    for (std::size_t at = lines.find("\\n"); at != std::string::npos; at = lines.find("\\n", at + 1)) {
        lines.replace(at, 2, "\n");
    }
    engine::Log("--- inventory: the options of " + item.id);
    // The line may be chosen after this screen is gone, so the callback holds a Ref and checks it
    // instead of capturing the bare pointer.
    const engine::Ref<InventoryMenu> self(this);
    // The choice menu runs none of the lines' tags itself: this screen's table runs them, once.
    DialogManager::Instance().showMenu(
        lines,
        [self](const std::string& line) {
            if (self) {
                self->OptionChosen(line);
            }
        },
        true);
}

// Works through the line's tags from left to right, cutting out each one and then running it. Text
// before, between and after the tags has no effect.
void InventoryMenu::OptionChosen(const std::string& line) {
    std::size_t first = line.find('<');
    if (first == std::string::npos) {
        SetVisible(true);
        return;
    }
    std::string rest = line.substr(first);
    // Cleared before the first tag, because SetModeAndClose and LoadDialogFromMenu set it while
    // the loop runs.
    handedOver = false;
    while (true) {
        TagCheckResult result;
        std::size_t at = 0;
        const bool found = Tag::CheckTags(tags, at, rest, result);
        // An unknown or incomplete tag ends the line here; the tags before it have already run and
        // stay in effect.
        if (!found || !result.CheckedTag ||
            (result.Response != TagResponse::VALID && result.Response != TagResponse::VALID_END)) {
            SetVisible(true);
            return;
        }
        const std::string matched = result.TagString;
        // Removes every copy of the matched text, so the same tag written twice in a line runs
        // once. The test for empty text matters because an empty string is found at any position,
        // and this loop would not end.
        for (std::size_t copy = rest.find(matched); !matched.empty() && copy != std::string::npos;
             copy = rest.find(matched, copy)) {
            rest.erase(copy, matched.size());
        }
        if (result.Response == TagResponse::VALID_END) {
            result.CheckedTag->Close(*this, BindingFlags::NonPublic);
        } else {
            result.CheckedTag->Open(*this, result, BindingFlags::NonPublic);
        }
        first = rest.find('<');
        if (first == std::string::npos) {
            break;
        }
        // Drops the plain text up to the next tag, since CheckTags is asked at position 0: " then
        // <b>" becomes "<b>".
        rest.erase(0, first);
    }
    // A line whose tags neither started a dialogue nor handed the player to the set menu would leave
    // the screen up without input: it is shown again, as a line without tags is.
    if (!handedOver) {
        SetVisible(true);
    }
}

void InventoryMenu::SetModeAndClose(const TagCheckResult& result) {
    // Tells OptionChosen not to show the screen again after the tag, as it is about to close.
    handedOver = true;
    SetMode(result);
    // The set menu now waits for an object to use the item on: the screen gives way to it.
    Complete(false);
}

void InventoryMenu::Kill(const TagCheckResult&) {
    // Just a note for ReturnFromDialog, which reads it when a dialogue ends. If the line starts no
    // dialogue, the flag waits for the next one.
    killOnReturn = true;
}

void InventoryMenu::LoadDialogFromMenu(const std::string& path, const std::string& node) {
    handedOver = true;
    DialogManager& dialogs = DialogManager::Instance();
    // The callback is set before the dialogue is loaded, so its end cannot be missed. It replaces
    // any finish callback the typewriter held, and the Ref covers a screen destroyed in the
    // meantime.
    if (Typewriter* printer = dialogs.dialogTypewriter.Get()) {
        const engine::Ref<InventoryMenu> self(this);
        printer->onFinishCallback = [self] {
            if (self) {
                self->ReturnFromDialog();
            }
        };
    }
    Installed<DialogueDirector>::Get().LoadDialog(path, node, "", true, true, false);
    if (TextMenu* menu = dialogs.DialogMenu()) {
        MenuManager::PushMenuNextFrame(menu);
    }
}

void InventoryMenu::ReturnFromDialog() {
    if (killOnReturn) {
        // Cleared at once, so that a dialogue after the next opening returns to the screen as
        // usual.
        killOnReturn = false;
        if (onExited) {
            onExited();
        } else {
            Complete(true);
        }
        return;
    }
    // Must come before the push: OnPush takes a hidden screen off the stack again.
    SetVisible(true);
    MenuManager::PushMenuNextFrame(this);
}

} // namespace game
