/*
 * Builds a menu from the objects on a set and drives it by buttons and pointer. BuildSetMenu
 * collects the objects, gives them pointer areas, links neighbours and sorts by x; HandleInput and
 * the pointer handlers then move the shared selection, HighlightSelection shows it and
 * TriggerSelected acts on it. The selection and the neighbour links point into menuItems, so they
 * die with a rebuild, and code that spans one keeps the engine object instead. The dpad flag tells
 * whether buttons or the pointer chose last. With useInteractionMenu a trigger opens a ring of
 * verbs rather than running currentTag.
 */
#include "src/ui/SetMenu.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/MenuManager.h"
#include "src/ui/NeighbourSearch.h"
#include "src/ui/SetMenuDirector.h"
#include "src/ui/SetObject.h"
#include "src/ui/SpriteHighlight.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace game {

namespace {

constexpr std::string_view kHighlightMark = "__Highlight";
// Within this many world units of a diagonal a neighbour counts for both axes.
constexpr float kDiagonalBand = 10.0f;

// The point an item's neighbours are measured from: the centre of its drawn mesh when it has one,
// else its world position.
engine::Vector3 ItemPoint(const engine::Object& object) {
    const engine::Vector3 position = object.Position();
    if (object.GetComponent<engine::MeshRenderer>() != nullptr) {
        if (const auto* filter = object.GetComponent<engine::MeshFilter>(); filter && filter->GetMesh()) {
            // The mesh bounds are relative to the object: at x 100, with bounds from -20 and 60
            // wide, the centre is 100 - 20 + 30 = 110.
            const engine::Rect bounds = filter->GetMesh()->Bounds();
            return {position.x + bounds.x + bounds.width / 2, position.y + bounds.y + bounds.height / 2,
                    position.z};
        }
    }
    return position;
}

// The caption of a set object: its descriptive name, else the object's name.
std::string CaptionOf(const engine::Object& object, const SetObject& setTag) {
    return setTag.DescriptiveName().empty() ? object.Name() : setTag.DescriptiveName();
}

std::string InvariantTrim(std::string_view text) {
    return std::string(InvariantNumber::Trim(text));
}

bool InvariantTrimmedEmpty(std::string_view text) {
    return InvariantNumber::Trim(text).empty();
}

// Compares the exact dynamic type, so a class derived from SetMenu gives false, which a
// dynamic_cast would not.
bool IsExactlySetMenu(const Menu& menu) {
    return typeid(menu) == typeid(SetMenu);
}

} // namespace

SetMenu::SetMenuItem::SetMenuItem(engine::Object* object) : item(object) {}

// Writes the four links out as text, with a blank for a missing one. It is a snapshot: links
// changed afterwards do not show until it is called again.
void SetMenu::SetMenuItem::DescribeNeighbors() {
    const auto name = [](const SetMenuItem* neighbour) {
        const engine::Object* object = neighbour != nullptr ? neighbour->Item() : nullptr;
        return object != nullptr ? object->Name() : std::string(" ");
    };
    neighbors = "U: " + name(up) + ", D: " + name(down) + ", L: " + name(left) + ", R: " + name(right) + ", ";
}

int SetMenu::SetMenuSorter::Compare(const SetMenuItem* a, const SetMenuItem* b) const {
    const engine::Object* objectA = a ? a->Item() : nullptr;
    const engine::Object* objectB = b ? b->Item() : nullptr;
    // A missing item or object compares as equal, since there is no position to order by.
    if (objectA == nullptr || objectB == nullptr) {
        return 0;
    }
    const float xA = objectA->Position().x;
    const float xB = objectB->Position().x;
    return xA < xB ? -1 : (xA > xB ? 1 : 0);
}

void SetMenu::Register() {
    engine::RegisterComponent<SetMenu>("SetMenu")
        .Extends("Menu")
        .Field("activeRegion", &SetMenu::activeRegion)
        .Field("useInteractionMenu", &SetMenu::useInteractionMenu)
        .Field("highlightColor", &SetMenu::highlightColor)
        .Field("highlightText", &SetMenu::highlightText)
        .Field("highlightSelection", &SetMenu::highlightSelection)
        .Field("interactions", &SetMenu::interactions)
        .Field("rollover", &SetMenu::rollover);
}

// ---- Virtual operations ---------------------------------------------------------------------------------

void SetMenu::Awake() {
    // The first highlight is made before the base step, which may already push the menu.
    AddHighlight();
    menuItems.clear();
    Menu::Awake();
}

void SetMenu::SetInputEnabled(bool value) {
    Menu::SetInputEnabled(value);
    if (value && rollover) {
        SetRollover("");
    }
}

// TAP and MOVE are not asked for: the pointer reaches this menu through the callbacks that
// WirePointer sets on the items' areas.
InputFlag SetMenu::InputFlags() const {
    return InputFlag::SELECT | InputFlag::UP | InputFlag::DOWN | InputFlag::LEFT | InputFlag::RIGHT |
           InputFlag::BACK | InputFlag::LEFT_SHOULDER | InputFlag::RIGHT_SHOULDER |
           InputFlag::LEFT_TRIGGER_HOLD | InputFlag::RIGHT_TRIGGER_HOLD | InputFlag::BACK_NO_KB;
}

void SetMenu::OnPop() {
    // Gives the selected object the chance to undo its own highlight action before the outlines
    // are cleared. The selection itself is kept, so HighlightNextFrame can show it again after a
    // later push.
    if (selected != nullptr && selected->Item() != nullptr) {
        if (auto* setTag = selected->Item()->GetComponent<SetObject>();
            setTag && setTag->HasAction("unhighlight")) {
            setTag->Trigger("unhighlight");
        }
    }
    for (const auto& highlight : highlights) {
        if (highlight) {
            highlight->Clear();
        }
    }
    Menu::OnPop();
}

void SetMenu::OnPush() {
    // With no items and no ring there is nothing to focus, so the menu takes itself off the stack
    // again.
    if (menuItems.empty() && !interactionMenu) {
        selected = nullptr;
        MenuManager::PopMenuIf(this);
        return;
    }
    // Only button control needs a selection to be shown on arrival; with the pointer, OnSelect
    // sets one when an item is pointed at.
    if (dpad && InputEnabled() && GetObject().ActiveInHierarchy()) {
        StartRoutine(HighlightNextFrame());
    }
}

bool SetMenu::AcceptLinkFrom(Menu& from, InputFlag inputDirection) {
    // Focus coming from a menu that sits on one of the items continues from that item in the
    // direction pressed. For other menus, and in derived classes, the link is simply accepted.
    if (IsExactlySetMenu(*this) && ContainsMenu(&from)) {
        return ReturnFromMenu(from, inputDirection);
    }
    return true;
}

// ---- Building -------------------------------------------------------------------------------------------

void SetMenu::AddHighlight() {
    // The name carries the mark by which HighlightSelection leaves outline objects out when it
    // collects sprites to outline.
    engine::Object* object = GetScene().CreateObject(std::string(kHighlightMark), &GetObject());
    highlights.emplace_back(object->AddComponent<SpriteHighlight>());
}

// Rebuilds the items for a tag and returns whether there is a menu to show. Items from before the
// call are destroyed, so pointers to them must not be kept across it; the selection is found again
// through its object.
bool SetMenu::BuildSetMenu(const std::string& tag, bool push) {
    SetMenuDirector& director = Installed<SetMenuDirector>::Get();
    // The selection is kept by object: the items are made anew.
    const engine::Ref<engine::Object> previous(selected ? selected->Item() : nullptr);
    const bool hadSelection = selected != nullptr;
    currentTag = tag;
    // Cleared before the items are destroyed, so it does not dangle on the early returns below.
    selected = nullptr;
    menuItems.clear();

    std::vector<engine::Object*> candidates =
        director.ObjectsForAction(useInteractionMenu ? "ALL_ACTIONS" : tag);
    // Navigation arrows join the candidates whatever the tag is, as long as they are active in the
    // scene.
    for (SetObject* arrow : director.Arrows()) {
        if (arrow != nullptr && arrow->GetObject().ActiveInHierarchy()) {
            candidates.push_back(&arrow->GetObject());
        }
    }
    // The old items and selection are gone by now, so false leaves an empty menu behind. An
    // interaction menu carries on without candidates and still returns true.
    if (candidates.empty() && !useInteractionMenu) {
        return false;
    }

    for (engine::Object* object : candidates) {
        if (object == nullptr || !InActiveRegion(object)) {
            continue;
        }
        auto* area = object->GetComponent<CursorCollider>();
        // An object without a pointer area gets one over its mesh. The component stays on the
        // object, so the next build finds it and adds no second box.
        if (area == nullptr) {
            BoxCollider2D* box = BoxCollider2D::AddOverMesh(*object);
            area = object->AddComponent<CursorCollider>();
            area->Colliders.emplace_back(box);
        }
        // Region and callbacks are set again on every build, also for an area that existed before:
        // its callbacks are overwritten, so the menu that was built last over an object receives
        // its pointer events.
        area->ActiveRegion = activeRegion;
        WirePointer(*area);
        menuItems.push_back(std::make_unique<SetMenuItem>(object));
    }

    // Linking comes after the last item is added, because it needs the complete list, and may come
    // before the sort: links are pointers to the items themselves, and sorting moves only the
    // owning pointers.
    LinkNeighbours();
    for (const auto& item : menuItems) {
        // Manual entries override the measured links, and the description has to follow so that it
        // shows the final ones.
        ApplyManualLayout(*item);
        item->DescribeNeighbors();
    }
    // The order from left to right is what the shoulder buttons step through and what front, back
    // and GetFirstVisible rely on. Items at the same x come in no guaranteed order.
    std::sort(menuItems.begin(), menuItems.end(),
              [](const auto& a, const auto& b) { return SetMenuSorter()(a.get(), b.get()); });

    if (menuItems.empty() && !useInteractionMenu) {
        return false;
    }
    if (hadSelection) {
        // Becomes null when the object is gone or is no longer among the items.
        selected = ItemOf(previous.Get());
    }
    if (push) {
        MenuManager::PushMenuNextFrame(this);
    }
    return true;
}

void SetMenu::LinkNeighbours() {
    std::vector<NeighbourPoint> points;
    points.reserve(menuItems.size());
    for (const auto& item : menuItems) {
        const engine::Vector3 at = ItemPoint(*item->Item());
        points.push_back({{at.x, at.y}, false});
    }
    // The points stand in the order of menuItems, so a returned index can be used on it directly;
    // the list must not be reordered in between.
    const std::vector<Neighbours> links = AxisNeighbours(points, kDiagonalBand);
    const auto itemAt = [this](const std::optional<std::size_t>& index) {
        return index ? menuItems[*index].get() : nullptr;
    };
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        SetMenuItem& a = *menuItems[i];
        a.right = itemAt(links[i].right);
        a.left = itemAt(links[i].left);
        a.up = itemAt(links[i].up);
        a.down = itemAt(links[i].down);
    }
}

void SetMenu::ApplyManualLayout(SetMenuItem& item) {
    const auto* setTag = item.Item()->GetComponent<SetObject>();
    if (setTag == nullptr) {
        return;
    }
    // Kept in a local variable because the table below points into its lists.
    const SetObject::Layout layout = setTag->ManualLayout();
    struct Direction {
        const std::vector<const SetObject*>* entries;
        SetMenuItem** neighbour;
    };
    const Direction directions[] = {{&layout.up, &item.up},
                                    {&layout.down, &item.down},
                                    {&layout.left, &item.left},
                                    {&layout.right, &item.right}};
    for (const Direction& direction : directions) {
        // The first entry that is in the menu wins: for up listing gate and lamp, with only lamp
        // present, up becomes lamp. If none is present, the measured neighbour stays unless
        // noLinkIfBlank clears it. An empty list changes nothing, even with noLinkIfBlank.
        for (const SetObject* entry : *direction.entries) {
            if (SetMenuItem* found = MenuItemFromTag(entry)) {
                *direction.neighbour = found;
                break;
            }
            if (layout.noLinkIfBlank) {
                *direction.neighbour = nullptr;
            }
        }
    }
    if (!layout.linkNavigationIfBlank) {
        return;
    }
    // Without a GUI there are no arrows to lead to.
    SetMenuDirector& director = Installed<SetMenuDirector>::Get();
    auto arrowItem = [&](InputFlag direction) {
        return MenuItemFromTag(director.NavigationArrow(direction));
    };
    // The arrow fills in only for a direction that the layout lists entries for and that still has
    // no neighbour after the steps above. It stays empty if the arrow is not an item of this menu.
    if (item.right == nullptr && !layout.right.empty()) {
        item.right = arrowItem(InputFlag::RIGHT);
    }
    if (item.left == nullptr && !layout.left.empty()) {
        item.left = arrowItem(InputFlag::LEFT);
    }
    if (item.up == nullptr && !layout.up.empty()) {
        item.up = arrowItem(InputFlag::UP);
    }
    if (item.down == nullptr && !layout.down.empty()) {
        item.down = arrowItem(InputFlag::DOWN);
    }
}

// Appends an item without linking, wiring or sorting, so the caller decides its place and its
// neighbours. Adding an object twice returns the item it already has. The reference stays good
// while other items are added, but not after a rebuild.
SetMenu::SetMenuItem& SetMenu::AddOrderedItem(engine::Object& object) {
    if (SetMenuItem* existing = ItemOf(&object)) {
        return *existing;
    }
    menuItems.push_back(std::make_unique<SetMenuItem>(&object));
    return *menuItems.back();
}

void SetMenu::Reload(bool fromScroll) {
    if (!fromScroll && selected != nullptr && selected->Item() == nullptr) {
        selected = nullptr;
    }
    const engine::Object* before = selected ? selected->Item() : nullptr;
    // Read before the rebuild, which destroys the old item. After a scroll the search starts from
    // the opposite side: a selection at x -40 leads to the rightmost visible item, one at x 40 to
    // the leftmost.
    const bool reverse = before != nullptr && before->Position().x < 0;
    BuildSetMenu(currentTag, false);
    // A scroll replaces the selection that the build carried over; a plain reload keeps it.
    if (fromScroll && !menuItems.empty()) {
        selected = GetFirstVisible(reverse);
    }
}

// ---- Queries --------------------------------------------------------------------------------------------

bool SetMenu::InActiveRegion(const engine::Object* go) const {
    // Without a region nothing is filtered out, and a null object counts as inside too, so callers
    // that need an object test for it themselves.
    if (!activeRegion || go == nullptr) {
        return true;
    }
    if (const auto* setTag = go->GetComponent<SetObject>(); setTag && setTag->AlwaysActive()) {
        return true;
    }
    // The region spans from its object's position to the right and up by its size, edges included:
    // at (0, 0) with size 320 by 200, the point (320, 200) is inside and (321, 0) is not.
    const engine::Vector3 corner = activeRegion->GetObject().Position();
    const engine::Vector3 position = go->Position();
    const float dx = position.x - corner.x;
    const float dy = position.y - corner.y;
    return dx >= 0 && dx <= activeRegion->size.x && dy >= 0 && dy <= activeRegion->size.y;
}

SetMenu::SetMenuItem* SetMenu::GetFirstVisible(bool reverse) const {
    const auto visible = [this](const auto& item) {
        return InActiveRegion(item->Item());
    };
    // Because the items are sorted by x, searching backwards gives the rightmost visible item and
    // forwards the leftmost.
    if (reverse) {
        const auto found = std::find_if(menuItems.rbegin(), menuItems.rend(), visible);
        return found == menuItems.rend() ? nullptr : found->get();
    }
    const auto found = std::find_if(menuItems.begin(), menuItems.end(), visible);
    return found == menuItems.end() ? nullptr : found->get();
}

SetMenu::SetMenuItem* SetMenu::ItemOf(const engine::Object* object) const {
    // Refused first because an item whose object has been destroyed also yields null and would
    // otherwise match.
    if (object == nullptr) {
        return nullptr;
    }
    for (const auto& item : menuItems) {
        if (item->Item() == object) {
            return item.get();
        }
    }
    return nullptr;
}

SetMenu::SetMenuItem* SetMenu::MenuItemFromTag(const SetObject* tag) const {
    return tag != nullptr ? ItemOf(&tag->GetObject()) : nullptr;
}

// A menu counts as contained when its component sits on the object of one of the items.
bool SetMenu::ContainsMenu(const Menu* menu) const {
    return menu != nullptr && ItemOf(&menu->GetObject()) != nullptr;
}

int SetMenu::GetSelectedIndex() const {
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        if (menuItems[i].get() == selected) {
            return static_cast<int>(i);
        }
    }
    // Reached for no selection as well as for one that is not in the list; StepByShoulders treats
    // both as nothing to step from.
    return -1;
}

// ---- Pointer --------------------------------------------------------------------------------------------

void SetMenu::OnSelect(engine::Object& selectedObject) {
    // A menu that has lost input still answers the pointer while a linked menu is enabled, and
    // asks for the focus back; otherwise the event is dropped.
    if (!InputEnabled()) {
        if (!HasEnabledLink()) {
            return;
        }
        MenuManager::PushMenuNextFrame(this);
    }
    dpad = false;
    SetMenuItem* item = ItemOf(&selectedObject);
    if (item == nullptr) {
        return;
    }
    // Overlapping items would otherwise take the selection from each other in turn, since the over
    // event comes here too.
    if (selected != item && NearerSelectionHoldsPointer(selectedObject)) {
        return;
    }
    selected = item;
    HighlightSelection(true);
}

void SetMenu::WirePointer(CursorCollider& area) {
    // The areas belong to the set's objects and may outlive this menu. The callbacks hold a
    // reference that turns empty then, so late events do nothing.
    const engine::Ref<SetMenu> self(this);
    area.OnMouseEnter = [self](engine::Object& o) {
        if (self) {
            self->OnSelect(o);
        }
    };
    // Over runs the same path as enter, so an item already under the pointer can take the
    // selection once a nearer one gives it up.
    area.OnMouseOver = area.OnMouseEnter;
    area.OnMouseExit = [self](engine::Object& o) {
        if (self) {
            self->OnExit(o);
        }
    };
    area.OnMouseClick = [self](engine::Object& o) {
        if (self) {
            self->OnClick(o);
        }
    };
}

bool SetMenu::NearerSelectionHoldsPointer(const engine::Object& pointed) const {
    if (selected == nullptr) {
        return false;
    }
    const engine::Object* current = selected->Item();
    // Smaller z is nearer: a selection at z 5 keeps the pointer from an item at z 8 while the
    // pointer is still over it. At equal z the pointed item wins.
    if (current == nullptr || !(current->Position().z < pointed.Position().z)) {
        return false;
    }
    const auto* area = current->GetComponent<CursorCollider>();
    return area != nullptr && area->HasMouseOver();
}

void SetMenu::OnExit(engine::Object& exitedObject) {
    if (selected == nullptr) {
        return;
    }
    selected->triggered = false;
    dpad = false;
    // Leaving an object that is not the selected one changes no selection, though the triggered
    // mark has been reset above.
    if (selected->Item() != &exitedObject || (!InputEnabled() && !HasEnabledLink())) {
        return;
    }
    // Highlighting with no selection first clears the outlines and lets the object left behind run
    // its unhighlight action, before a successor is chosen.
    selected = nullptr;
    HighlightSelection(true);
    SetMenuItem* under = nullptr;
    for (const auto& item : menuItems) {
        const engine::Object* object = item->Item();
        const auto* area = object ? object->GetComponent<CursorCollider>() : nullptr;
        if (area == nullptr || !area->HasMouseOver()) {
            continue;
        }
        // Of the items still under the pointer the one with the smallest local z is taken; on a
        // tie the earlier in the list stays.
        if (under == nullptr || object->LocalPosition().z < under->Item()->LocalPosition().z) {
            under = item.get();
        }
    }
    selected = under;
    if (selected != nullptr) {
        if (rollover) {
            if (const auto* setTag = selected->Item()->GetComponent<SetObject>()) {
                SetRollover(CaptionOf(*selected->Item(), *setTag));
            }
        }
        HighlightSelection(true);
    } else if (rollover) {
        SetRollover("");
    }
}

void SetMenu::OnClick(engine::Object& clickedObject) {
    // A click may arrive without the pointer having been over the item before, so it selects
    // first. The check that follows is needed because OnSelect can refuse, for instance when a
    // nearer item holds the pointer.
    OnSelect(clickedObject);
    if (selected == nullptr || selected->Item() != &clickedObject || (!InputEnabled() && !HasEnabledLink())) {
        return;
    }
    // A repeated click on an item already triggered is swallowed while the dialogue box is typing
    // or still shows text.
    if (selected->triggered && DialogueBoxBusy()) {
        return;
    }
    TriggerSelected();
    if (dialogTypewriter != nullptr) {
        dialogTypewriter->ClearIgnoreNextSet();
    }
}

bool SetMenu::DialogueBoxBusy() {
    return dialogTypewriter != nullptr &&
           (dialogTypewriter->typing() || !InvariantTrimmedEmpty(dialogTypewriter->Text()));
}

// ---- Directions -----------------------------------------------------------------------------------------

void SetMenu::StepByDirections(const InputEvent& inputEvent) {
    // The moves are applied one after another, each from where the last one ended: LEFT and UP
    // together go to the left neighbour and then to its up neighbour. A missing neighbour leaves
    // no selection and stops the rest; HandleInput reads that as having walked off the edge.
    const auto move = [&](InputFlag flag, SetMenuItem* SetMenuItem::*neighbour) {
        if (selected != nullptr && inputEvent.HasFlag(flag)) {
            selected = selected->*neighbour;
            dpad = true;
        }
    };
    move(InputFlag::LEFT, &SetMenuItem::left);
    move(InputFlag::RIGHT, &SetMenuItem::right);
    move(InputFlag::UP, &SetMenuItem::up);
    move(InputFlag::DOWN, &SetMenuItem::down);
}

void SetMenu::StepByShoulders(const InputEvent& inputEvent) {
    const auto move = [&](InputFlag flag, int step) {
        if (selected == nullptr || !inputEvent.HasFlag(flag)) {
            return;
        }
        const int index = GetSelectedIndex();
        const int next = index + step;
        // Stepping past either end gives no selection rather than wrapping: from index 0 the left
        // shoulder would lead to -1. HandleInput then tries the menu links.
        selected = index >= 0 && next >= 0 && next < static_cast<int>(menuItems.size())
                       ? menuItems[static_cast<std::size_t>(next)].get()
                       : nullptr;
        dpad = true;
    };
    move(InputFlag::LEFT_SHOULDER, -1);
    move(InputFlag::RIGHT_SHOULDER, 1);
}

void SetMenu::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled()) {
        return;
    }
    SetMenuDirector& director = Installed<SetMenuDirector>::Get();
    // In an interaction menu, back means leaving sideways, so it is turned into a direction: left,
    // or right when the GUI is flipped. The selection is dropped only if a link takes the focus,
    // and the event ends here either way.
    if (useInteractionMenu && Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::BACK_NO_KB))) {
        InputEvent back(director.FlipGUI() ? InputFlag::RIGHT : InputFlag::LEFT);
        if (CheckMenuLinks(back)) {
            selected = nullptr;
        }
        return;
    }
    if (Any(inputEvent.Flags & (InputFlag::RIGHT_TRIGGER_HOLD | InputFlag::LEFT_TRIGGER_HOLD))) {
        director.CheckNavigationForInput(inputEvent);
        return;
    }
    // Remembered so that a step off the edge can be taken back and a real change can be told from
    // none.
    SetMenuItem* prev = selected;
    if (selected != nullptr) {
        if (inputEvent.HasFlag(InputFlag::SELECT)) {
            dpad = true;
            // SELECT acts only while the dialogue box is free: there is none, it shows a mere
            // rollover caption, or it is idle and blank.
            if (dialogTypewriter == nullptr || dialogTypewriter->isRollover() ||
                (!dialogTypewriter->typing() && InvariantTrimmedEmpty(dialogTypewriter->Text()))) {
                // The action may rebuild this menu (a refresh tag): its items are then new ones.
                const engine::Ref<engine::Object> prevObject(prev->Item());
                TriggerSelected();
                // Found again through the object, since the old pointer may be to a destroyed
                // item. It is null if the object has left the menu.
                prev = ItemOf(prevObject.Get());
            }
        }
        StepByDirections(inputEvent);
        StepByShoulders(inputEvent);
    }
    // Nothing is selected, either from the start or after a step off the edge. If no linked menu
    // takes the input, the previous item comes back; without one the first item is chosen, or the
    // last with a flipped GUI.
    if (selected == nullptr) {
        if (!CheckMenuLinks(inputEvent)) {
            if (prev != nullptr) {
                selected = prev;
            } else if (!menuItems.empty()) {
                selected = director.FlipGUI() ? menuItems.back().get() : menuItems.front().get();
            } else {
                return;
            }
        }
        HighlightSelection(false);
        return;
    }
    if (selected != prev) {
        // A newly reached item starts untriggered, so that a first click on it is not swallowed by
        // OnClick.
        selected->triggered = false;
        HighlightSelection(true);
    }
}

// Goes on from the item that carries the menu being left, to its neighbour in the given direction.
// Returns false if that menu is on none of the items or, with no neighbour to go to, if no further
// link takes the input.
bool SetMenu::ReturnFromMenu(Menu& menu, InputFlag inputDir) {
    SetMenuItem* item = ItemOf(&menu.GetObject());
    if (item == nullptr) {
        return false;
    }
    SetMenuItem* next = nullptr;
    switch (inputDir) {
    case InputFlag::UP:
        next = item->up;
        break;
    case InputFlag::DOWN:
        next = item->down;
        break;
    case InputFlag::LEFT:
        next = item->left;
        break;
    case InputFlag::RIGHT:
        next = item->right;
        break;
    default:
        break;
    }
    if (next != nullptr) {
        selected = next;
    }
    // There was no neighbour and the selection still rests on the item just left, so the direction
    // is passed on to this menu's own links.
    if (selected == item) {
        return CheckMenuLinks(InputEvent(inputDir));
    }
    HighlightSelection(true);
    return true;
}

// ---- Highlight and caption ------------------------------------------------------------------------------

void SetMenu::HighlightSelection(bool playSound) {
    engine::Object* const current = selected ? selected->Item() : nullptr;
    engine::Object* const last = lastSelected.Get();
    if (last != nullptr && last != current && useInteractionMenu) {
        if (auto* setTag = last->GetComponent<SetObject>(); setTag && setTag->HasAction("unhighlight")) {
            setTag->Trigger("unhighlight");
        }
    }
    const bool changed = current != last;
    // Stored before the early returns below, so the next call compares with this selection even
    // when nothing was outlined.
    lastSelected = engine::Ref<engine::Object>(current);
    for (const auto& highlight : highlights) {
        if (highlight) {
            highlight->Clear();
        }
    }
    if (current == nullptr) {
        return;
    }
    auto* setTag = current->GetComponent<SetObject>();
    if (rollover && useInteractionMenu && setTag != nullptr) {
        SetRollover(CaptionOf(*current, *setTag));
        // Depends on playSound but not on a changed selection, unlike the toggle sound that
        // follows.
        if (playSound && setTag->HasAction("highlight")) {
            setTag->Trigger("highlight");
        }
    }
    if (changed && playSound) {
        PlayEffect(toggleSound);
    }
    // An item that is itself a text menu gets the focus instead of an outline. All four of its
    // directions are linked back here, so that leaving it comes in through AcceptLinkFrom and goes
    // on to the neighbour on that side.
    if (auto* textMenu = current->GetComponent<TextMenu>()) {
        for (InputFlag direction : {InputFlag::LEFT, InputFlag::RIGHT, InputFlag::UP, InputFlag::DOWN}) {
            textMenu->LinkMenu(this, direction);
        }
        MenuManager::PushMenuNextFrame(textMenu);
        SetInputEnabled(true);
        return;
    }

    std::vector<TazzleSprite*> sprites;
    if (setTag != nullptr && setTag->NoChildHighlights()) {
        if (auto* own = current->GetComponent<TazzleSprite>()) {
            sprites.push_back(own);
        }
    } else {
        for (TazzleSprite* sprite : current->GetComponentsInChildren<TazzleSprite>()) {
            const engine::Object& object = sprite->GetObject();
            // Outline objects and text are left out, so an outline is not outlined itself and text
            // is handled by the tint below.
            if (object.Name().find(kHighlightMark) == std::string::npos &&
                object.GetComponent<TazzleText>() == nullptr) {
                sprites.push_back(sprite);
            }
        }
    }
    const bool combine = setTag != nullptr && setTag->CombineHighlights();
    if (!sprites.empty()) {
        float top = -std::numeric_limits<float>::max();
        for (const TazzleSprite* sprite : sprites) {
            top = std::max(top, sprite->GetObject().Position().z);
        }
        // The pool of highlights grows to the largest number of sprites needed and is not shrunk;
        // those left over were cleared above and stay blank.
        while (highlights.size() < sprites.size()) {
            AddHighlight();
        }
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // For combined highlights the offset is the distance to the largest z: sprites at z 3
            // and 7 get 4 and 0. Otherwise it is 0.
            const float z = combine ? top - sprites[i]->GetObject().Position().z : 0.0f;
            if (highlights[i]) {
                highlights[i]->Highlight(sprites[i], highlightColor, z);
            }
        }
    }
    if (auto* text = current->GetComponent<TazzleText>(); text && highlightText) {
        text->SetTintColor(highlightColor);
    }
    const bool virtualCursor = Memory::Get("virtualCursor", false).ToBool();
    // Moves the virtual pointer along with the selection, unless a virtual cursor is in use or
    // taps replace SELECT. The place is the first collider's offset from the object: an object at
    // (100, 40) with offset (8, -4) gives (108, 36).
    if (!virtualCursor && !InputManager::Instance().ReplaceSelectWithTap) {
        if (const auto* area = current->GetComponent<CursorCollider>(); area && !area->Colliders.empty()) {
            if (const BoxCollider2D* box = area->Colliders.front().Get()) {
                const engine::Vector3 at = current->Position();
                InputManager::Instance().SetVirtualMousePosition(
                    {at.x + box->offset.x, at.y + box->offset.y, at.z});
            }
        }
    }
}

void SetMenu::SetRollover(const std::string& item) {
    std::string text = item;
    // A caption that begins with a memory variable is looked up: "<$name>" becomes the key
    // "$name", and double quotes are removed from the stored value. An unknown key shows the
    // placeholder text.
    if (text.starts_with("<$")) {
        std::string key;
        for (char c : text) {
            if (c != '<' && c != '>') {
                key.push_back(c);
            }
        }
        std::string value = Memory::Get(InvariantTrim(key), "[Memory Value Not Defined]").Text();
        std::erase(value, '"');
        text = value;
    }
    const std::string caption = "<color=128,128,128><cap>" + text + "</color>";
    // Noted before the checks below, so the latest caption is known even when the pause or the
    // inventory keeps it from being shown.
    lastRollover = caption;
    if (Installed<MenuDirector>::Get().Paused() || Installed<SetMenuDirector>::Get().InventoryVisible()) {
        return;
    }
    if (dialogTypewriter == nullptr) {
        // An empty item still makes a caption, of markup alone; it is kept out of the log but is
        // printed when there is a dialogue box.
        if (!text.empty()) {
            engine::Log("--- rollover " + caption);
        }
        return;
    }
    // The dialogue box decides whether a caption may appear at this moment; a refused one is not
    // printed later from here.
    if (dialogTypewriter->CanDisplayRollover()) {
        dialogTypewriter->PrintText(caption, true, true);
    }
}

void SetMenu::CaptionSelection() {
    if (selected == nullptr || selected->Item() == nullptr) {
        return;
    }
    if (const auto* setTag = selected->Item()->GetComponent<SetObject>()) {
        SetRollover(CaptionOf(*selected->Item(), *setTag));
    }
}

engine::Routine SetMenu::HighlightNextFrame() {
    co_await engine::EndOfFrame();
    // Checked after the wait, because the menu may have lost its input since OnPush started this
    // routine.
    if (!InputEnabled() && !HasEnabledLink()) {
        co_return;
    }
    if (selected == nullptr && !menuItems.empty()) {
        // A selection kept from before is respected; otherwise the start is the leftmost item, or
        // the rightmost when the GUI is flipped.
        selected =
            Installed<SetMenuDirector>::Get().FlipGUI() ? menuItems.back().get() : menuItems.front().get();
    }
    if (selected != nullptr) {
        CaptionSelection();
        HighlightSelection(true);
    } else {
        engine::LogWarning("--- TryHighlightNextFrame - Nothing selected!");
    }
}

// ---- Triggering -----------------------------------------------------------------------------------------

void SetMenu::TriggerSelected() {
    if (selected == nullptr) {
        return;
    }
    // Set before the action runs, so that further clicks on the item are held back by OnClick
    // while its dialogue is on screen.
    selected->triggered = true;
    engine::Object* object = selected->Item();
    SetObject* setTag = object ? object->GetComponent<SetObject>() : nullptr;
    if (setTag == nullptr) {
        return;
    }
    if (useInteractionMenu) {
        SetMenuDirector& director = Installed<SetMenuDirector>::Get();
        if (director.InventoryVisible()) {
            return;
        }
        // Scrolling objects act at once, without offering the ring of verbs.
        if (setTag->HasAction("scroll")) {
            setTag->Trigger("scroll");
            return;
        }
        // The ring is made on first use and then reused for later objects.
        if (!interactionMenu) {
            interactionMenu = director.MakeInteractionRing(*this);
        }
        // The ring's callbacks come later, when the menu may be gone, so they hold a reference and
        // test it.
        const engine::Ref<SetMenu> self(this);
        director.LaunchInteractionRing(
            *interactionMenu, *setTag, interactions, dpad, highlightColor,
            [self] {
                if (self) {
                    self->OnInteractionExited();
                }
            },
            [self](const std::string& verb) {
                if (self) {
                    self->OnInteractionSelected(verb);
                }
            });
    } else {
        setTag->Trigger(currentTag);
    }
    // Uses the object's component and not the selection, which the action may have replaced by
    // rebuilding the menu. The toggle sound stands in when the object reports no clip of its own.
    if (!setTag->TriggerClip(currentTag)) {
        PlayEffect(toggleSound);
    }
}

void SetMenu::OnInteractionExited() {
    if (interactionMenu) {
        Installed<SetMenuDirector>::Get().CompleteInteractionRing(*interactionMenu);
    }
    if (selected == nullptr) {
        return;
    }
    // Without this reset, OnClick could refuse the next click on the same item while dialogue is
    // showing.
    selected->triggered = false;
    // In pointer mode the areas are refreshed now that the ring is done; with buttons the
    // selection stands as it is.
    if (!dpad) {
        for (const auto& item : menuItems) {
            if (engine::Object* object = item->Item()) {
                if (auto* area = object->GetComponent<CursorCollider>()) {
                    area->Refresh();
                }
            }
        }
    }
}

void SetMenu::OnInteractionSelected(const std::string& verb) {
    engine::Object* object = selected ? selected->Item() : nullptr;
    SetObject* setTag = object ? object->GetComponent<SetObject>() : nullptr;
    if (setTag != nullptr && setTag->HasAction("unhighlight")) {
        setTag->Trigger("unhighlight");
    }
    if (verb == "item") {
        // The object is remembered rather than its item, because the menu may be rebuilt while the
        // inventory is open. SelectRemembered looks the item up again.
        rememberedObject = engine::Ref<engine::Object>(object);
        // The ring is completed before the inventory opens; in the other branch it is completed
        // after the verb has run.
        if (interactionMenu) {
            Installed<SetMenuDirector>::Get().CompleteInteractionRing(*interactionMenu);
        }
        if (setTag != nullptr) {
            const engine::Ref<SetMenu> self(this);
            Installed<SetMenuDirector>::Get().OpenInventoryFor(
                *setTag,
                [self](const std::string& word) {
                    if (self) {
                        self->OnItemChosen(word);
                    }
                },
                [self] {
                    if (!self) {
                        return;
                    }
                    self->SelectRemembered();
                    if (self->selected != nullptr) {
                        self->selected->triggered = false;
                        Installed<SetMenuDirector>::Get().CompleteInventory();
                    }
                });
        }
    } else {
        if (setTag != nullptr) {
            // Recorded before the verb runs: the key includes the current set, which the action
            // might change.
            RecordFirstUse(*setTag, verb, verb);
            setTag->Trigger(verb);
        }
        if (interactionMenu) {
            Installed<SetMenuDirector>::Get().CompleteInteractionRing(*interactionMenu);
        }
    }
    // Read again instead of using a pointer from before the action, which may have rebuilt the
    // items; the selection is then a new item or null.
    if (selected != nullptr) {
        selected->triggered = false;
    }
}

void SetMenu::SelectRemembered() {
    // Leaves no selection when the remembered object is destroyed or no longer in the menu.
    selected = ItemOf(rememberedObject.Get());
}

void SetMenu::OnItemChosen(const std::string& word) {
    SelectRemembered();
    Installed<SetMenuDirector>::Get().CompleteInventory();
    engine::Object* object = rememberedObject.Get();
    SetObject* setTag = object ? object->GetComponent<SetObject>() : nullptr;
    // A chosen word that the object has no action for does nothing beyond closing the choice.
    if (setTag != nullptr && setTag->HasAction(word)) {
        // The word tells the uses apart, but they share the one counter for "item".
        RecordFirstUse(*setTag, word, "item");
        setTag->Trigger(word);
    }
}

void SetMenu::RecordFirstUse(const SetObject& setTag, const std::string& word, const std::string& verb) {
    // In the set "pier", opening "Crate" gives the prefix followed by "pier_Crate_open". The first
    // time, the key is set and "$ach_open_count" goes from 0 to 1; a repeat finds the key and
    // leaves the count alone.
    const std::string key = std::string(Memory::ACHIEVEMENT_PREFIX) +
                            Memory::Get("currentSet", Memory::UNDEFINED_STRING).Text() + "_" +
                            setTag.DescriptiveName() + "_" + word;
    if (Memory::Get(key, false).ToBool()) {
        return;
    }
    Memory::Set(key, true);
    const std::string count = "$ach_" + verb + "_count";
    Memory::Set(count, Memory::Get(count, 0).ToInt() + 1);
}

} // namespace game
