// What the menus of this folder ask of the folders above them: the scene director's pause, story and
// front-end requests, the dialogue service's end of a dialogue and its node look-up, and the two
// screens that menu tags drive (the item pop-up and the drinks bar). The director implements it and
// installs it at start-up (`Installed<MenuDirector>`); tests install fakes.
#pragma once

#include "src/state/SaveSlotType.h"

#include <string>

namespace game {

class TagFieldResult;

class MenuDirector {
public:
    virtual ~MenuDirector() = default;

    // ---- Pause ------------------------------------------------------------------------------------
    virtual bool Paused() = 0;
    // Opens the pause menu unless one is open.
    virtual void PauseGame() = 0;
    virtual void UnpauseGame() = 0;

    // ---- The story --------------------------------------------------------------------------------
    // Starts the dialogue at node (empty: "Root") with the dialogue menu pushed.
    virtual void LoadDialog(const std::string& path, const std::string& node) = 0;
    // Pushes the set menu for the action (as chosen from the inventory when fromInventory), without
    // the interaction ring; true when the set has objects for the action.
    virtual bool SetMenuMode(const std::string& action, bool fromInventory) = 0;
    // Ends the dialogue shown now: the dialogue menu leaves the stack and the resume point
    // ("currDialog", "currNode") is emptied.
    virtual void FinishDialog() = 0;
    // Whether the dialogue file holds the node.
    virtual bool HasDialogNode(const std::string& file, const std::string& node) = 0;
    virtual void AdvanceAct() = 0;
    // Shows the act's title card, then loads the set.
    virtual void LoadTitleCardThenSet(const std::string& set) = 0;
    virtual void ShowTimeCard(const std::string& timeCard) = 0;
    // Loads the set with the set's locals cleared; skipFadeOut when a time card already covers it.
    virtual void LoadSet(const std::string& set, bool skipFadeOut) = 0;

    // ---- The front end ----------------------------------------------------------------------------
    // The main menu, its theme playing, input released, the stage cleared.
    virtual void FadeToMainMenu() = 0;
    virtual void LoadGame(SaveSlotType slotType, int slot) = 0;
    virtual void FadeToSplashIntro() = 0;
    virtual void CallAchievements() = 0;
    virtual void LoadWarp() = 0;

    // ---- Screens that menu tags drive -------------------------------------------------------------
    // Gives or takes the item of an item tag ("id", and "message" and "clip" when given) through the
    // loaded GUI's item pop-up.
    virtual void AddItem(const TagFieldResult& itemTag) = 0;
    virtual void RemoveItem(const TagFieldResult& itemTag) = 0;
    // Picks the drink at that position of the drinks menu.
    virtual void SetDrink(int index) = 0;
};

} // namespace game
