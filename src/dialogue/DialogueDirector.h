// What the printer, the dialogue manager and the sidebar ask of the scene director. The director sits
// at the top of the game's layers and knows every screen; this folder knows only this interface, which
// the director installs at start-up (src/flow/ScreenLayerLinks.cpp) and tests replace with fakes:
//
//   Installed<DialogueDirector>::Get().LoadDialog(file, node, {}, true, false, false);
#pragma once

#include "src/state/SaveSlotType.h"

#include "engine/core/Vector3.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class InputEvent;
class ProfileBox;
class ScreenShaker;

class DialogueDirector {
public:
    virtual ~DialogueDirector() = default;

    // ---- What the director holds ----------------------------------------------------------------
    // The game is paused.
    virtual bool Paused() const = 0;
    // Dialogue text is word-wrapped.
    virtual bool WordwrapEnabled() const = 0;
    // The expo-demo mode.
    virtual bool ExpoDemo() const = 0;
    // The loaded GUI's portrait box; none while no GUI is loaded.
    virtual ProfileBox* PortraitBox() = 0;

    // ---- Dialogue and sets ------------------------------------------------------------------------
    // A dialogue request: the file, the node (empty means "Root"), text before the node, and whether
    // the dialogue menu is pushed, the node is left unrecorded, rollover is on.
    virtual void LoadDialog(const std::string& file, const std::string& node, const std::string& prepend,
                            bool pushMenu, bool noUpdate, bool rollover) = 0;
    // Loads the set "Sets/" + set shifted by (x, y), then the continuation dialogue when both are given.
    virtual void LoadSet(const std::string& set, bool fromTitleCard, bool clearLocals, float x, float y,
                         const std::string& setupPath, const std::string& setupNode,
                         const std::string& additionalSetup, bool skipFadeOut) = 0;
    // Runs the text's tags without printing.
    virtual void ParseString(const std::string& text) = 0;

    // ---- The set's objects ------------------------------------------------------------------------
    // The current set's objects registered under that name; empty for none.
    virtual std::vector<engine::Object*> SetObjects(std::string_view name) = 0;
    virtual void SetObjectActive(const std::string& objectName, bool active, bool refresh, bool noChildren,
                                 bool onlySelf) = 0;
    virtual void RefreshSetMenu(bool fromScroll) = 0;
    virtual void PushSetMenu() = 0;
    virtual void ScrollScene(engine::Vector3 scroll, bool instant, float time) = 0;
    virtual ScreenShaker* GetScreenShaker() = 0;

    // ---- Acts, cards, cutscenes, menus and saves ----------------------------------------------------
    virtual void AdvanceAct() = 0;
    virtual void LoadTitleCardThenSet(const std::string& set, const std::string& music,
                                      float musicVolume) = 0;
    virtual void ShowTimeCard(const std::string& timeCard) = 0;
    virtual void FadeToMainMenu(const std::string& menu, bool playTheme, bool unblock, bool clear,
                                bool titlescreen) = 0;
    virtual void FadeToSplashIntro() = 0;
    // While set, input during a cutscene does not start quitting it.
    virtual void SetCutsceneInputBlock(bool block) = 0;
    // Whether the block being printed may not be skipped.
    virtual void SetNoSkipPauseBlock(bool noSkip) = 0;
    // Runs the cutscene "Cutscenes/" + path, then callback.
    virtual void LaunchCutscene(const std::string& path, std::function<void()> callback) = 0;
    // A cutscene's finish action once: nothing when one is under way, else the credits skip into EX
    // mode (toEx) or the fade to the main menu.
    virtual void FinishCutscene(bool toEx) = 0;
    // The next cutscene starts with input unblocked.
    virtual void SetGameOver() = 0;
    virtual void SaveGame(SaveSlotType slotType, const std::string& saveDescriptiveName, int saveSlot) = 0;

    // ---- Pausing ----------------------------------------------------------------------------------
    // Whether a pause may be opened for this event now.
    virtual bool GameplayMenuActive(const InputEvent& inputEvent) = 0;
    virtual void PauseGame() = 0;
    // What a pause press does when no pause may open: completes the open interaction ring, or else
    // the visible inventory (clearing the dialogue text); nothing when neither is up.
    virtual void CloseRingOrInventory() = 0;
};

} // namespace game
