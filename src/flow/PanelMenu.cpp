/*
 * Runs a row of tabs in which highlighting a tab previews its panel and choosing it hands the
 * panel the focus, for the main menu and the pause menu alike. Pointer and key input both change
 * selected; HighlightSelection then has SetPanel build the preview, and a delayed ResetPanel runs
 * it. A choice goes through TriggerRoutine, which turns the preview into activePanel and calls
 * ResetPanel again to pass on the focus. lastItem is the tab last highlighted, displayPanel the
 * panel on show, and resetting, killReset and shouldTrigger tell ResetPanel and TriggerRoutine how
 * far the other has come.
 */
#include "src/flow/PanelMenu.h"

#include "src/flow/DoorWidget.h"
#include "src/flow/PanelTab.h"
#include "src/flow/SceneManager.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuKeys.h"
#include "src/ui/MenuManager.h"
#include "src/ui/Panel.h"
#include "src/ui/SetObject.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {
namespace {

// While a panel has the focus these are the only inputs the tab row still asks for.
constexpr InputFlag kLeaveFlags = InputFlag::BACK | InputFlag::BACK_NO_KB | InputFlag::PAUSE;
// How long a highlighted tab waits before its panel is shown, and the active panel when it comes back.
constexpr double kPreviewDelay = 0.4;
constexpr double kReturnDelay = 0.2;
constexpr const char* kAccent = "<color=123,218,218>";

} // namespace

void PanelMenu::Register() {
    engine::RegisterComponent<PanelMenu>("PanelMenu")
        .Extends("SetMenu")
        .Field("tabs", &PanelMenu::tabs)
        .Field("doors", &PanelMenu::doors)
        .Field("pauseMenu", &PanelMenu::pauseMenu)
        .Field("panelRoot", &PanelMenu::panelRoot)
        .Field("defaultPanel", &PanelMenu::defaultPanel)
        .Field("versionLabel", &PanelMenu::versionLabel)
        .Field("gameLabel", &PanelMenu::gameLabel)
        .Field("ran", &PanelMenu::ran);
}

const engine::MessageTable& PanelMenu::Messages() {
    // Built once and chained to the table of Menu. The name "ResetPanel" has to stay the same as
    // the string that SetPanel gives to Invoke.
    static const auto table =
        engine::MessageTable::For<PanelMenu>(&Menu::Messages())
                                  .Public("ResetPanel", &PanelMenu::ResetPanel)
                                  // A page's "back" line leaves the page for the tab row this way.
                                  .Public("UnloadPanel", &PanelMenu::UnloadPanel);
    return table;
}

// ---- Opening --------------------------------------------------------------------------------------------

void PanelMenu::Start() {
    if (pauseMenu) {
        // The pause routine runs the menu once the GUI's doors are open; until then only the default
        // panel shows.
        if (defaultPanel != nullptr) {
            defaultPanel->Run();
        }
        return;
    }
    StartRoutine(RunMainMenu());
}

void PanelMenu::Run() {
    StartRoutine(RunMainMenu());
}

// Opens the menu over many frames: labels and doors (main menu only), then the tabs one by one,
// then their links, and the input last. ran is set at the end and is what lets GetInputFlags and
// Update serve a panel that has the focus.
engine::Routine PanelMenu::RunMainMenu() {
    if (defaultPanel != nullptr) {
        defaultPanel->Run();
    }
    SceneManager& director = SceneManager::Instance();
    if (!pauseMenu) {
        const bool japanese = LanguageManager::IsJapanese();
        if (versionLabel != nullptr) {
            versionLabel->SetText(director.VersionString + "M" + kAccent + (japanese ? "JP" : "EN") +
                                  "</color>");
        }
        if (director.ExpoDemo && gameLabel != nullptr) {
            gameLabel->SetText(std::string(kAccent) + "7731 DEMO</color>");
        }
        if (doors != nullptr) {
            doors->Appear();
            co_await engine::Seconds(1);
            doors->Open(false);
            // Gives the doors a moment to get going; a test of Moving made too early could end the
            // wait before they open.
            co_await engine::Seconds(0.1);
            while (doors != nullptr && doors->Moving()) {
                co_await engine::NextFrame();
            }
        }
    }

    Memory::UpdateSaveLength();
    const bool noSaves = Memory::NumberOfSavedGames() <= 0;
    // Both flags are written before the tabs are checked and set up, so that conditions reading
    // them see the present saves. With no save HIDE_CONTINUE is true and SHOW_SLOT_TAB false; with
    // one or more it is the other way round.
    Memory::Set("HIDE_CONTINUE", noSaves);
    Memory::Set("SHOW_SLOT_TAB", !noSaves);

    PlaceShownTabs();
    for (PanelTab* tab : tabs) {
        if (tab == nullptr) {
            continue;
        }
        tab->Setup();
        // A tab that stays out gets no menu item, so neither the keys nor this menu's pointer
        // handlers can reach it.
        if (!tab->willDeploy) {
            continue;
        }
        // The rest of the slide goes at twice the pace: the tabs come in one after another.
        tab->animTime /= 2;
        // The item is added only after the slide, so a tab cannot be entered while it is still
        // moving in.
        while (!tab->deployed) {
            co_await engine::NextFrame();
        }
        AddTabToSetMenu(*tab);
    }

    // Linking waits for the whole row, since a neighbour can be found only once it has an item of
    // its own.
    for (const auto& item : menuItems) {
        LinkNeighbors(*item);
        item->DescribeNeighbors();
    }
    takeInput = true;
    // Set before the push, because OnPush highlights the selection it finds and may return at once
    // when there is none.
    selected = FirstItem();
    MenuManager::PushMenu(this);
    InputManager::SetBlocked(false);
    ran = true;
    engine::Log(pauseMenu ? "--- pause menu shown" : "--- main menu shown");
}

// ---- Items ----------------------------------------------------------------------------------------------

void PanelMenu::AddTabToSetMenu(PanelTab& tab) {
    // The visible body may be a separate object; the item and the pointer area belong to it, not
    // to the PanelTab's own object.
    engine::Object& body = tab.tab != nullptr ? *tab.tab : tab.GetObject();
    SetMenuItem& item = AddOrderedItem(body);
    // The one link from an item back to its tab; TabOf and ItemOfTab both read it.
    tabDict[&item] = &tab;

    auto* area = body.GetComponent<CursorCollider>();
    // A pointer area that is already there is kept and only gets new handlers. Otherwise one is
    // made around the body's box, and the box around its mesh if that is missing too.
    if (area == nullptr) {
        BoxCollider2D* box = body.GetComponent<BoxCollider2D>();
        if (box == nullptr) {
            box = BoxCollider2D::AddOverMesh(body);
        }
        area = body.AddComponent<CursorCollider>();
        area->Colliders.emplace_back(box);
    }
    area->TriggerOnHold = true;
    area->ActiveRegion = activeRegion;
    // The handlers live in the tab's collider, so each one checks that the menu still exists
    // before it uses it.
    const engine::Ref<PanelMenu> self(this);
    area->OnMouseEnter = [self](engine::Object& o) {
        if (self) {
            self->OnTabEnter(o);
        }
    };
    area->OnMouseOver = [self](engine::Object& o) {
        if (self) {
            self->OnTabOver(o);
        }
    };
    area->OnMouseExit = [self](engine::Object& o) {
        if (self) {
            self->OnTabExit(o);
        }
    };
    area->OnMouseClick = [self](engine::Object& o) {
        if (self) {
            self->OnTabClick(o);
        }
    };
}

// Applies the tab's manual layout over the neighbours the item already has. Each direction lists
// candidates in order of preference and the first with an item wins, so tabs that are not shown
// are passed over: with down listing A then B and A hidden, down leads to B.
void PanelMenu::LinkNeighbors(SetMenuItem& item) {
    const engine::Object* object = item.Item();
    const auto* setTag = object != nullptr ? object->GetComponent<SetObject>() : nullptr;
    if (setTag == nullptr) {
        return;
    }
    const SetObject::Layout layout = setTag->ManualLayout();
    const auto link = [&](const std::vector<const SetObject*>& entries, SetMenuItem*& neighbour) {
        for (const SetObject* entry : entries) {
            if (SetMenuItem* found = MenuItemFromTag(entry)) {
                neighbour = found;
                return;
            }
        }
        // With no candidate found, the neighbour from before stays unless the layout asks for a
        // blank.
        if (layout.noLinkIfBlank) {
            neighbour = nullptr;
        }
    };
    link(layout.up, item.up);
    link(layout.down, item.down);
    link(layout.left, item.left);
    link(layout.right, item.right);
}

// Closes the gaps that hidden tabs would leave. The heights of all tabs are collected in list
// order and dealt out again to the shown ones: with heights 30, 20 and 10 and the second tab
// hidden, the first stays at 30 and the third moves to 20. There are never more shown tabs than
// heights, so next stays in range.
void PanelMenu::PlaceShownTabs() {
    const auto body = [](PanelTab& tab) -> engine::Object& {
        return tab.tab != nullptr ? *tab.tab : tab.GetObject();
    };
    std::vector<float> places;
    for (PanelTab* tab : tabs) {
        if (tab != nullptr) {
            places.push_back(body(*tab).LocalPosition().y);
        }
    }
    std::size_t next = 0;
    for (PanelTab* tab : tabs) {
        if (tab == nullptr || !tab->CheckLogic()) {
            continue;
        }
        engine::Object& object = body(*tab);
        engine::Vector3 position = object.LocalPosition();
        position.y = places[next++];
        object.SetLocalPosition(position);
    }
}

PanelTab* PanelMenu::TabOf(const SetMenuItem* item) const {
    // A null item is never a key, so callers may pass an empty selection and get null.
    const auto found = tabDict.find(item);
    return found != tabDict.end() ? found->second : nullptr;
}

PanelMenu::SetMenuItem* PanelMenu::ItemOfTab(const PanelTab* tab) const {
    for (const auto& [item, each] : tabDict) {
        if (each == tab && tab != nullptr) {
            // The map's keys are const, but the items belong to this menu, which may change them.
            return const_cast<SetMenuItem*>(item);
        }
    }
    return nullptr;
}

PanelMenu::SetMenuItem* PanelMenu::FirstItem() const {
    return menuItems.empty() ? nullptr : menuItems.front().get();
}

bool PanelMenu::DirectionInputInUse() const {
    const InputManager& input = InputManager::Instance();
    return input.DPad || input.UsingKeyboard;
}

// ---- Pointer --------------------------------------------------------------------------------------------

void PanelMenu::OnTabEnter(engine::Object& body) {
    // Off while a choice is being carried out, so the pointer cannot change the selection under
    // TriggerRoutine.
    if (!takeInput) {
        return;
    }
    if (!InputEnabled()) {
        // The focus is in a panel; the pointer coming back to the tabs brings it back here from
        // the next frame on.
        MenuManager::PushMenuNextFrame(this);
    }
    dpad = false;
    SetMenuItem* item = ItemOf(&body);
    if (item == nullptr || (selected != item && NearerSelectionHoldsPointer(body))) {
        return;
    }
    selected = item;
    HighlightSelection(true);
}

void PanelMenu::OnTabOver(engine::Object& body) {
    // The pointer arriving over a tab previews its panel; choosing the tab takes a click or a tap
    // (OnTabClick). Choosing on arrival made a mouse crossing New Game on its way to Continue start a
    // new story, and one crossing Resume on its way to Save close the pause menu.
    OnTabEnter(body);
}

void PanelMenu::OnTabExit(engine::Object& body) {
    if (!takeInput || selected == nullptr) {
        return;
    }
    selected->triggered = false;
    dpad = false;
    // Leaving a tab that is not the selected one changes nothing, as when the pointer has already
    // selected the next tab.
    if (selected->Item() != &body || (!InputEnabled() && !HasEnabledLink())) {
        return;
    }
    // The highlight is first cleared with an empty selection, then the tabs are searched for one
    // still under the pointer, which matters where they overlap. If several are, the last in the
    // list wins.
    selected = nullptr;
    HighlightSelection(true);
    for (const auto& item : menuItems) {
        const engine::Object* object = item->Item();
        const auto* area = object != nullptr ? object->GetComponent<CursorCollider>() : nullptr;
        if (area != nullptr && area->HasMouseOver()) {
            selected = item.get();
        }
    }
    if (selected != nullptr) {
        if (rollover) {
            if (const auto* setTag = selected->Item()->GetComponent<SetObject>()) {
                SetRollover(setTag->DescriptiveName().empty() ? selected->Item()->Name()
                                                              : setTag->DescriptiveName());
            }
        }
        HighlightSelection(true);
    } else if (rollover) {
        SetRollover("");
    }
}

void PanelMenu::OnTabClick(engine::Object& body) {
    // A click or tap on a tab not chosen yet chooses it (a tap arrives as the pointer's arrival, then
    // the click, so one touch previews and chooses at once).
    if (takeInput && selected != nullptr && selected->Item() == &body && !selected->triggered) {
        TriggerSelected();
        return;
    }
    // A click or tap on the tab whose page has the focus leaves the page for that tab, as Back does:
    // the pointer's way out of a page without a Back line of its own (options, load, save).
    if (!InputEnabled() && activePanel && activePanel->canExit && activeTab != nullptr) {
        if (const SetMenuItem* from = ItemOfTab(activeTab); from != nullptr && from->Item() == &body) {
            UnloadPanel();
            return;
        }
    }
    // A click does not wait out the preview delay: what the reset has to do is done now.
    ResetPanel();
    if (selected == nullptr || selected->Item() != &body || (!InputEnabled() && !HasEnabledLink())) {
        return;
    }
    if (selected->triggered && DialogueBoxBusy()) {
        return;
    }
    // Reached by a click on the selected tab that did not start a choice, so a further click on a
    // chosen tab works its save rows.
    if (PanelTab* tab = TabOf(selected)) {
        tab->ToggleSaveRows();
    }
    if (dialogTypewriter != nullptr) {
        dialogTypewriter->ClearIgnoreNextSet();
    }
}

// ---- Highlight and panels -------------------------------------------------------------------------------

void PanelMenu::HighlightSelection(bool playSound) {
    if (SceneManager::Instance().KeyboardActive) {
        return;
    }
    bool lastWasActive = false;
    if (lastItem != nullptr) {
        // Nothing to do when the highlight is already there. UnloadPanel empties lastItem
        // beforehand for this reason: it wants the same tab highlighted anew.
        if (lastItem == selected) {
            return;
        }
        PanelTab* lastTab = TabOf(lastItem);
        lastWasActive = lastTab != nullptr && lastTab == activeTab;
        lastItem->triggered = false;
        if (lastTab != nullptr) {
            lastTab->Deselect();
        }
        lastItem = nullptr;
    }
    // Left null when the highlight comes back to the active tab from another one; SetPanel then
    // restores the active panel and builds no copy.
    const engine::Asset<engine::Template>* panel = nullptr;
    if (selected != nullptr) {
        if (playSound) {
            PlayEffect(toggleSound);
        }
        lastItem = selected;
        PanelTab* tab = TabOf(selected);
        if (tab != nullptr) {
            tab->Highlight();
        }
        // An active tab without an active panel (made active by a push from the keys) still shows
        // its panel: it could not be chosen otherwise.
        if (tab != activeTab || !activePanel) {
            panel = tab != nullptr ? &tab->PanelToShow() : nullptr;
        } else if (activePanel && displayPanel.Get() == activePanel.Get()) {
            // The active panel is already on show, so rebuilding or hiding it would only disturb
            // it.
            return;
        }
    } else if (lastWasActive) {
        // Moving off the active tab to no tab at all leaves its panel where it is.
        return;
    }
    SetPanel(panel);
}

// Replaces the panel on show. A panel to preview is built from its template; with null, or when
// that fails, the active panel returns, and without one the default panel remains. Either way
// ResetPanel finishes the change.
void PanelMenu::SetPanel(const engine::Asset<engine::Template>* panel) {
    SceneManager::Instance().inOptions = false;
    // The links may lead into the menu of a panel that is destroyed below; ResetPanel makes new
    // ones for the active panel.
    ClearLinks();
    if (onClearLinkages) {
        onClearLinkages();
    }
    engine::Object* defaultObject = defaultPanel != nullptr ? &defaultPanel->GetObject() : nullptr;
    engine::Object* activeObject = activePanel ? &activePanel->GetObject() : nullptr;
    if (defaultObject != nullptr) {
        // Fills the space until ResetPanel hides it again.
        defaultObject->SetActive(true);
    }
    if (activeObject != nullptr) {
        // Only hidden, not destroyed, so that it can come back as it was when the preview ends.
        activeObject->SetActive(false);
    }
    if (panelRoot != nullptr) {
        // Copied: destroying takes the children out of the list.
        const std::vector<engine::Object*> children = panelRoot->Children();
        for (engine::Object* child : children) {
            // Old previews go. The default and the active panel stay, and a child already being
            // destroyed is not destroyed twice.
            if (child != defaultObject && child != activeObject && !child->IsDestroyPending()) {
                GetScene().Destroy(child);
            }
        }
    }
    // Only the latest panel change's reset counts: an earlier one still pending would show this panel
    // before its time.
    CancelInvoke();
    const std::shared_ptr<const engine::Template> source =
        panel != nullptr && !panel->Empty() ? panel->Get() : nullptr;
    if (source != nullptr) {
        engine::Object* copy = GetScene().Instantiate(*source, panelRoot);
        if (copy != nullptr) {
            copy->SetLocalPosition({0, 0, 0});
        }
        displayPanel = copy != nullptr ? copy->GetComponent<Panel>() : nullptr;
        if (displayPanel) {
            // Tells TriggerRoutine that a reset is still due, so a choice made within the 0.4 s
            // waits for it.
            resetting = true;
            Invoke("ResetPanel", kPreviewDelay);
            return;
        }
        engine::LogError("--- tabbed menu: the panel " + panel->Path() + " has no Panel at its root");
    } else if (panel != nullptr && !panel->Empty()) {
        engine::LogError("--- tabbed menu: the panel " + panel->Path() + " could not be loaded");
    }
    displayPanel = {};
    if (activeObject != nullptr) {
        activeObject->SetActive(true);
        displayPanel = activePanel;
        resetting = true;
        Invoke("ResetPanel", kReturnDelay);
    } else if (resetting) {
        // Nothing left to reset; a choice waiting for the reset goes on at once.
        ResetPanel();
    }
}

// Finishes a panel change in one of three ways: for a waiting choice it just runs the panel, for
// the active panel it links it and may hand it the focus, and for a preview it runs the panel and
// leaves the focus on the tabs.
void PanelMenu::ResetPanel() {
    if (killReset) {
        // Clearing this ends the wait in TriggerRoutine. resetting stays set and the focus is not
        // touched, because the routine calls this method a second time for that.
        killReset = false;
        if (Panel* shown = displayPanel.Get()) {
            shown->Run();
        }
        return;
    }
    Panel* shown = displayPanel.Get();
    if (shown == nullptr) {
        resetting = false;
        return;
    }
    if (shown == activePanel.Get()) {
        if (shown->menu != nullptr) {
            // RIGHT enters the panel and LEFT returns to the tab row.
            LinkMenu(shown->menu, InputFlag::RIGHT);
            shown->menu->LinkMenu(this, InputFlag::LEFT);
        }
        bool marked = false;
        // A tab not yet triggered means that its panel was just chosen, so the focus goes to the
        // panel. When the keys merely bring the highlight back to the active tab, triggered is
        // already true and DPad is on, so the focus stays on the row; with the pointer it goes to
        // the panel again.
        if (activeTab != nullptr && !activeTab->triggered) {
            activeTab->triggered = true;
            activeTab->Deselect();
            marked = true;
        }
        if (marked || !InputManager::Instance().DPad) {
            // Another menu may be on top of the stack, and it must not be popped in place of this
            // one.
            if (MenuManager::ActiveMenu() == this) {
                MenuManager::PopMenu();
            }
            SetInputEnabled(false);
            if (shown->menu != nullptr) {
                MenuManager::PushMenuNextFrame(shown->menu);
            }
        }
        if (shouldTrigger) {
            // Cleared before Trigger, which may lead to further panel changes; a later reset must
            // not trigger the panel a second time.
            shouldTrigger = false;
            LogChoice();
            shown->Trigger();
        }
    } else {
        // Run comes after the delay, so a highlight that only passes over a tab does not run its
        // panel.
        shown->Run();
        if (const std::string name = TabName(lastItem); !name.empty()) {
            engine::Log(
                std::string(pauseMenu ? "--- pause menu: preview of " : "--- main menu: preview of ") + name);
        }
    }
    if (defaultPanel != nullptr) {
        defaultPanel->GetObject().SetActive(false);
    }
    resetting = false;
}

std::string PanelMenu::TabName(const SetMenuItem* item) {
    const engine::Object* body = item != nullptr ? item->Item() : nullptr;
    if (body == nullptr) {
        return "";
    }
    const auto* setTag = body->GetComponent<SetObject>();
    return setTag != nullptr && !setTag->DescriptiveName().empty() ? setTag->DescriptiveName() : body->Name();
}

void PanelMenu::LogChoice() const {
    if (const std::string name = TabName(selected); !name.empty()) {
        engine::Log(std::string(pauseMenu ? "--- pause menu: " : "--- main menu: ") + name);
    }
}

void PanelMenu::UnloadPanel() {
    SceneManager::Instance().inOptions = false;
    // Kept because activeTab is emptied before the way back to this tab is looked up.
    PanelTab* from = activeTab;
    // Emptied before SetPanel, which would otherwise keep the panel and bring it back; now it is
    // destroyed with the other children.
    activePanel = {};
    if (activeTab != nullptr) {
        activeTab->triggered = false;
        activeTab->Deselect();
        activeTab = nullptr;
    }
    if (selected != nullptr) {
        selected->triggered = false;
        selected = nullptr;
    }
    SetPanel(nullptr);
    // Back lands on the tab the panel came from, which shows its panel again as a preview.
    lastItem = nullptr;
    SetMenuItem* back = ItemOfTab(from);
    // The first tab stands in when the panel came from no known tab.
    selected = back != nullptr ? back : FirstItem();
    HighlightSelection(true);
    MenuManager::PushMenuNextFrame(this);
    engine::Log(pauseMenu ? "--- pause menu: back to the tabs" : "--- main menu: back to the tabs");
}

// ---- Choosing -------------------------------------------------------------------------------------------

void PanelMenu::TriggerSelected() {
    // Blocks a second press or click from starting another routine until this one is done.
    takeInput = false;
    StartRoutine(TriggerRoutine());
}

engine::Routine PanelMenu::TriggerRoutine() {
    if (resetting) {
        // Asks the pending reset to run the panel without taking further steps, then waits until
        // ResetPanel has cleared the flag.
        killReset = true;
        while (killReset) {
            co_await engine::NextFrame();
        }
    }
    if (activeTab != nullptr) {
        activeTab->triggered = false;
        activeTab->Deselect();
    }
    // Tested after the wait, since the selection may have been lost in those frames.
    if (selected == nullptr) {
        takeInput = true;
        co_return;
    }
    selected->triggered = true;
    activeTab = TabOf(selected);
    if (activeTab != nullptr) {
        // Two flags of the same name: the item's marks the tab as chosen, while the tab's must be
        // false here for ResetPanel to hand over the focus.
        activeTab->triggered = false;
    }
    PlayEffect(confirmSound);
    if (activeTab != nullptr) {
        activeTab->Select();
    }
    // The preview itself becomes the active panel, with no second copy, so ResetPanel finds both
    // the same and takes the path for a chosen panel.
    activePanel = displayPanel;
    shouldTrigger = true;
    ResetPanel();
    takeInput = true;
}

// ---- Input ----------------------------------------------------------------------------------------------

InputFlag PanelMenu::InputFlags() const {
    return SetMenu::InputFlags() | kLeaveFlags;
}

InputFlag PanelMenu::GetInputFlags() const {
    if (InputEnabled()) {
        return InputFlags();
    }
    // Without the focus the row listens only for the way out, and only when the opening is over
    // and there is an active panel to leave.
    return ran && activePanel ? kLeaveFlags : InputFlag::NONE;
}

void PanelMenu::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled()) {
        // The focus is in a panel: Back leaves it, unless the panel holds on to it now.
        if (Any(inputEvent.Flags & kLeaveFlags) && activePanel && activePanel->canExit) {
            UnloadPanel();
        }
        return;
    }
    if (pauseMenu && Any(inputEvent.Flags & kLeaveFlags)) {
        // The panel is unloaded before the game goes on, so the menu is back on its tabs when it
        // is opened next.
        UnloadPanel();
        SceneManager::Instance().UnpauseGame();
        return;
    }
    // Kept because StepByDirections can leave no selection when a direction leads off the row; the
    // code below then needs a tab to return to.
    SetMenuItem* prev = selected;
    if (selected != nullptr) {
        if (takeInput && inputEvent.HasFlag(InputFlag::SELECT)) {
            dpad = true;
            TriggerSelected();
        }
        StepByDirections(inputEvent);
    } else if (!menuItems.empty() && DirectionInputInUse()) {
        // The first direction input on a row without a selection picks an end of it: the last tab
        // when flipGUI is set, otherwise the first.
        selected = SceneManager::Instance().flipGUI ? menuItems.back().get() : menuItems.front().get();
    }

    if (selected != nullptr) {
        if (selected == prev) {
            return;
        }
        selected->triggered = false;
        HighlightSelection(true);
        return;
    }
    if (CheckMenuLinks(inputEvent)) {
        // The focus followed a link, such as RIGHT into the panel. The row remembers its last tab
        // for the return but no longer draws it highlighted.
        selected = lastItem;
        if (activeTab != nullptr) {
            activeTab->Deselect();
        } else {
            for (PanelTab* tab : tabs) {
                if (tab != nullptr) {
                    tab->Deselect();
                }
            }
        }
    } else if (prev != nullptr) {
        selected = prev;
    } else if (lastItem != nullptr) {
        selected = lastItem;
    } else if (menuItems.empty()) {
        return;
    }
    if (selected == nullptr && DirectionInputInUse()) {
        selected = FirstItem();
        HighlightSelection(true);
    }
}

// Watches for Back while a panel has the focus and passes it to HandleInput. PAUSE is left out
// here, though HandleInput would take it.
void PanelMenu::Update() {
    if (InputEnabled() || !ran || !activePanel || InputManager::Blocked()) {
        return;
    }
    const InputFlag back =
        MenuKeys::FlagsOf(InputManager::State()) & (InputFlag::BACK | InputFlag::BACK_NO_KB);
    if (Any(back)) {
        HandleInput(InputEvent(back));
    }
}

void PanelMenu::OnPush() {
    if (selected == nullptr) {
        // After pointer use an empty selection stays empty, so no tab lights up away from the
        // pointer; after key use the first tab is taken.
        if (!dpad || menuItems.empty()) {
            return;
        }
        selected = FirstItem();
        activeTab = TabOf(selected);
    }
    if (activeTab == nullptr && dpad) {
        // Makes the tab active without an active panel; HighlightSelection allows for this and
        // still shows the panel.
        activeTab = TabOf(selected);
    }
    if (activeTab != nullptr && TabOf(selected) == activeTab) {
        activeTab->Select();
    } else {
        HighlightSelection(true);
    }
    // Where the focus lands on the tab row, whichever way it came (opening, Back, LEFT, the pointer).
    if (const std::string name = TabName(selected); !name.empty()) {
        engine::Log(std::string(pauseMenu ? "--- pause menu: focus on " : "--- main menu: focus on ") + name);
    }
}

bool PanelMenu::ReturnFromMenu(Menu& /*menu*/, InputFlag /*inputDir*/) {
    // The chosen tab is drawn as selected again and its panel is left alone; otherwise the return
    // is an ordinary highlight.
    if (activeTab != nullptr && TabOf(selected) == activeTab) {
        activeTab->Select();
    } else {
        HighlightSelection(true);
    }
    return true;
}

void PanelMenu::LeaveMenuStack() {
    // The two differ while one tab's panel is active and another's is previewed, so both menus are
    // taken off. This menu goes last, after those that may have been pushed above it.
    for (const engine::Ref<Panel>& panel : {activePanel, displayPanel}) {
        if (panel && panel->menu != nullptr) {
            MenuManager::PopMenuIf(panel->menu);
        }
    }
    if (defaultPanel != nullptr && defaultPanel->menu != nullptr) {
        MenuManager::PopMenuIf(defaultPanel->menu);
    }
    MenuManager::PopMenuIf(this);
}

} // namespace game
