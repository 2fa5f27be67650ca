/*
 * Hands the dialogue pieces of a newly created layout to the dialogue manager and prepares the
 * arrows that scroll the set. Awake runs SetUpArrows, which hides the arrows and gives each the
 * "scroll" action; NavArrows::CheckInput triggers that same action from direction input, so a key
 * press and a trigger on the arrow itself end in the same scroll.
 */
#include "src/flow/GUIObjects.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/ProfileBox.h"
#include "src/dialogue/Sidebar.h"
#include "src/dialogue/Typewriter.h"
#include "src/input/BoxCollider2D.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/KeyboardMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/ui/TextMenu.h"

#include "src/flow/DoorWidget.h"
#include "src/flow/SetTag.h"
#include "src/input/InputEvent.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void GUIObjects::Awake() {
    // The scene director takes the other pieces when its set load has made the layout.
    if (dialogTypewriter) {
        dialogTypewriter->textSound = "text";
        DialogManager::Instance().SetDialogTypewriter(dialogTypewriter);
    }
    if (dialogMenu) {
        DialogManager::Instance().SetDialogMenu(dialogMenu);
    }
    SetUpArrows();
}

void GUIObjects::SetUpArrows() {
    // A layout without a left arrow has no navigation arrows at all.
    if (!navigation.left) {
        // The list arrows is then left as it was.
        return;
    }
    // Hidden until the set's objects ask for a scroll; whatever triggers an arrow scrolls.
    navigation.SetScrollValues(0, 0, 0, 0);
    // Cleared first, since the template can fill this field too and a repeated call would
    // otherwise add the arrows twice.
    arrows.clear();
    for (const engine::Ref<SetTag>* arrow :
         {&navigation.left, &navigation.right, &navigation.up, &navigation.down}) {
        if (SetTag* tag = arrow->Get()) {
            tag->ForceTag("scroll");
        }
        // An empty reference is added as well, so the order holds: left 0, right 1, up 2, down 3,
        // even when a layout has no up arrow.
        arrows.push_back(*arrow);
    }
}

void GUIObjects::NavArrows::DescribeFields(engine::RecordTable<NavArrows>& table) {
    table.Field("left", &NavArrows::left)
        .Field("right", &NavArrows::right)
        .Field("up", &NavArrows::up)
        .Field("down", &NavArrows::down);
}

void GUIObjects::NavArrows::CheckInput(const InputEvent& inputEvent) const {
    const std::pair<InputFlag, const engine::Ref<SetTag>*> directions[] = {
        {InputFlag::LEFT, &left}, {InputFlag::RIGHT, &right}, {InputFlag::UP, &up}, {InputFlag::DOWN, &down}};
    for (const auto& [flag, arrow] : directions) {
        SetTag* tag = arrow->Get();
        // Each direction is tested by itself, so an event with LEFT and UP triggers both arrows.
        // An arrow under a hidden parent counts as hidden, which keeps input from scrolling where
        // no arrow shows.
        if (inputEvent.HasFlag(flag) && tag != nullptr && tag->GetObject().ActiveInHierarchy()) {
            tag->Trigger("scroll");
        }
    }
}

void GUIObjects::Register() {
    engine::RegisterComponent<GUIObjects>("GUIObjects")
        .Field("offset", &GUIObjects::offset)
        .Field("profileBox", &GUIObjects::profileBox)
        .Field("sidebar", &GUIObjects::sidebar)
        .Field("dialogTypewriter", &GUIObjects::dialogTypewriter)
        .Field("dialogMenu", &GUIObjects::dialogMenu)
        .Field("arrows", &GUIObjects::arrows)
        .Field("navigation", &GUIObjects::navigation)
        .Field("textMenu", &GUIObjects::textMenu)
        .Field("JPKeyboard", &GUIObjects::JPKeyboard)
        .Field("doors", &GUIObjects::doors)
        .Field("inventoryMenu", &GUIObjects::inventoryMenu)
        .Field("inventoryPopup", &GUIObjects::inventoryPopup)
        .Field("activeRegion", &GUIObjects::activeRegion)
        .Field("keyboard", &GUIObjects::keyboard);
}

} // namespace game
