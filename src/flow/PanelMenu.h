// The tabbed main and pause menu: a set menu whose items are tabs (PanelTab). Highlighting a tab shows
// a copy of its panel in the panel area (a preview, after a short delay); choosing it makes that panel
// the active one, triggers it and moves the focus into the panel's own menu, from which LEFT comes
// back to the tab row and Back (Escape, or the Back keys) unloads the panel.
//
// The main menu ("Menus/MainMenu", "Menus/JPMainMenu") opens itself when it starts: the version line,
// the doors appearing and opening, the saved-game count written to "HIDE_CONTINUE" and
// "SHOW_SLOT_TAB" (the tabs' conditionals read them), then the tabs sliding in one after another. The
// pause menu ("Menus/PauseMenu", "Menus/JPPauseMenu", `pauseMenu` set) only shows its default panel
// until the scene director's pause routine has opened the GUI's doors and calls Run; Back or Pause
// from its tab row asks the director to unpause.
#pragma once

#include "src/ui/SetMenu.h"

#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/routine/Routine.h"
#include "engine/templates/Template.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class DoorWidget;
class Panel;
class PanelTab;
class TazzleText;

class PanelMenu : public SetMenu {
public:
    // Layout fields.
    // The tabs in the order in which they slide in.
    std::vector<PanelTab*> tabs;
    DoorWidget* doors = nullptr;
    // This instance is the pause menu.
    bool pauseMenu = false;
    // The parent of the shown panel copies.
    engine::Object* panelRoot = nullptr;
    // The panel shown while no other is.
    Panel* defaultPanel = nullptr;
    // The main menu's version line and the exhibition build's title line.
    TazzleText* versionLabel = nullptr;
    TazzleText* gameLabel = nullptr;

    // Run each time the menu drops its run-time links (the EX button links itself again).
    std::function<void()> onClearLinkages;
    // Tabs answer the pointer and SELECT only while set.
    bool takeInput = false;
    // The chosen tab and its panel, and the panel shown now (a copy of a template, or the active one).
    PanelTab* activeTab = nullptr;
    engine::Ref<Panel> activePanel;
    engine::Ref<Panel> displayPanel;
    std::map<const SetMenuItem*, PanelTab*> tabDict;
    // The menu has finished opening (the pause routine waits for it).
    bool ran = false;
    // The delayed panel reset: pending, the choice waiting for it should trigger, and a choice made
    // while it was pending asks it only to run the panel.
    bool resetting = false;
    bool shouldTrigger = false;
    bool killReset = false;

    // ---- Virtual operations of the set menu ----------------------------------------------------------
    InputFlag InputFlags() const override;
    // While the focus is in a panel the menu still hears Back and Pause, to unload the panel.
    InputFlag GetInputFlags() const override;
    void HandleInput(const InputEvent& inputEvent) override;
    void OnPush() override;
    bool ReturnFromMenu(Menu& menu, InputFlag inputDir) override;
    void HighlightSelection(bool playSound) override;
    // Clears takeInput and starts TriggerRoutine.
    void TriggerSelected() override;

    // ---- Operations ----------------------------------------------------------------------------------
    // Starts RunMainMenu.
    void Run();
    engine::Routine RunMainMenu();
    // The tabs that will show take the row's places from the top, in list order, so that a hidden
    // tab (Continue and Load without a save) leaves no gap; the row runs down the screen, and the
    // neighbour lists already pass over the hidden tabs.
    void PlaceShownTabs();
    // Makes the tab's body an item of the menu (after the items already in), with a hit area.
    void AddTabToSetMenu(PanelTab& tab);
    // The item's neighbours from its body's hand-made layout.
    void LinkNeighbors(SetMenuItem& item);
    // Shows the panel template's copy (none: the active panel again) after the default panel; the
    // delayed reset then previews or activates it.
    void SetPanel(const engine::Asset<engine::Template>* panel);
    // Called by name after a panel change.
    void ResetPanel();
    // Back from the active panel to the tab row.
    void UnloadPanel();
    // Chooses the selected tab.
    engine::Routine TriggerRoutine();
    // Takes the menu and its panels' menus off the stack before the menu goes.
    void LeaveMenuStack();

    // The tab of an item, or none.
    PanelTab* TabOf(const SetMenuItem* item) const;
    // The item of a tab's body, or none.
    SetMenuItem* ItemOfTab(const PanelTab* tab) const;

    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
    static void Register();

protected:
    void Start() override;
    // The keys reach only the top menu, which is the page's own while the focus is in a page: the
    // Back keys (Backspace, Tab, the pad's B and Back) are heard here, so that they leave the page as
    // Escape does.
    void Update() override;

private:
    // The tab bodies' pointer callbacks.
    void OnTabEnter(engine::Object& body);
    void OnTabOver(engine::Object& body);
    void OnTabExit(engine::Object& body);
    void OnTabClick(engine::Object& body);
    bool DirectionInputInUse() const;
    // A tab's name in the log: its descriptive name ("new game"), else its object's name; "" for none.
    static std::string TabName(const SetMenuItem* item);
    // Logs the chosen tab ("--- main menu: new game").
    void LogChoice() const;
    SetMenuItem* FirstItem() const;

    // The item highlighted last (deselected when another is).
    SetMenuItem* lastItem = nullptr;
};

} // namespace game
