// Adapters that answer the lower folders' interfaces by forwarding to the scene director. Each reads
// SceneManager::Instance() at the call, so an adapter never outlives the director it speaks for.
#include "src/flow/ScreenLayerLinks.h"

#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/SidebarScreens.h"
#include "src/flow/FlowPrinterTags.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/KeyboardMenu.h"
#include "src/menus/InteractionMenu.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/menus/MenuPrinterTags.h"
#include "src/menus/ScreenDirector.h"
#include "src/menus/SetObjectFacts.h"
#include "src/minigames/MiniGamePrinterTags.h"
#include "src/minigames/TargetManager.h"
#include "src/puzzles/MapMazeWidget.h"
#include "src/puzzles/MazeGenerator.h"
#include "src/puzzles/PuzzlePrinterTags.h"
#include "src/puzzles/TunnelDirector.h"
#include "src/state/Installed.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace game {
namespace {

SceneManager& Director() {
    return SceneManager::Instance();
}

class DialogueDirectorLink final : public DialogueDirector {
public:
    bool Paused() const override { return Director().Paused; }
    bool WordwrapEnabled() const override { return Director().WordwrapEnabled; }
    bool ExpoDemo() const override { return Director().ExpoDemo; }
    ProfileBox* PortraitBox() override { return Director().profileBox.Get(); }

    void LoadDialog(const std::string& file, const std::string& node, const std::string& prepend,
                    bool pushMenu, bool noUpdate, bool rollover) override {
        Director().LoadDialog(file, node, prepend, pushMenu, noUpdate, rollover);
    }
    void LoadSet(const std::string& set, bool fromTitleCard, bool clearLocals, float x, float y,
                 const std::string& setupPath, const std::string& setupNode,
                 const std::string& additionalSetup, bool skipFadeOut) override {
        Director().LoadSet(set, fromTitleCard, clearLocals, {}, {}, x, y, setupPath, setupNode,
                           additionalSetup, skipFadeOut);
    }
    void ParseString(const std::string& text) override { Director().ParseString(text); }

    std::vector<engine::Object*> SetObjects(std::string_view name) override {
        return Director().GetObject(name);
    }
    void SetObjectActive(const std::string& objectName, bool active, bool refresh, bool noChildren,
                         bool onlySelf) override {
        Director().SetObjectActive(objectName, active, refresh, noChildren, onlySelf);
    }
    void RefreshSetMenu(bool fromScroll) override { Director().RefreshSetMenu(fromScroll); }
    void PushSetMenu() override { Director().PushSetMenu(); }
    void ScrollScene(engine::Vector3 scroll, bool instant, float time) override {
        Director().ScrollScene(scroll, instant, time);
    }
    ScreenShaker* GetScreenShaker() override { return Director().GetScreenShaker(); }

    void AdvanceAct() override { Director().AdvanceAct(); }
    void LoadTitleCardThenSet(const std::string& set, const std::string& music, float musicVolume) override {
        Director().LoadTitleCardThenSet(set, music, musicVolume);
    }
    void ShowTimeCard(const std::string& timeCard) override { Director().ShowTimeCard(timeCard); }
    void FadeToMainMenu(const std::string& menu, bool playTheme, bool unblock, bool clear,
                        bool titlescreen) override {
        Director().FadeToMainMenu(menu, playTheme, unblock, clear, titlescreen);
    }
    void FadeToSplashIntro() override { Director().FadeToSplashIntro(); }
    void SetCutsceneInputBlock(bool block) override { Director().cutsceneInputBlock = block; }
    void SetNoSkipPauseBlock(bool noSkip) override { Director().noSkipPauseBlock = noSkip; }
    void LaunchCutscene(const std::string& path, std::function<void()> callback) override {
        Director().LaunchCutscene(path, std::move(callback));
    }
    void FinishCutscene(bool toEx) override {
        SceneManager& director = Director();
        if (director.cutsceneSkipping) {
            return;
        }
        director.cutsceneSkipping = true;
        if (toEx) {
            engine::Log("======CREDITS SKIP TO EX");
            director.StartCreditsEXSkip();
        } else {
            engine::Log("======CREDITS SKIP TO MAINMENU");
            director.FadeToMainMenu("MainMenu", true, true, true, false);
        }
    }
    void SetGameOver() override { Director().gameOver = true; }
    void SaveGame(SaveSlotType slotType, const std::string& saveDescriptiveName, int saveSlot) override {
        Director().SaveGame(slotType, saveDescriptiveName, {}, saveSlot);
    }

    bool GameplayMenuActive(const InputEvent& inputEvent) override {
        return Director().GameplayMenuActive(inputEvent);
    }
    void PauseGame() override { Director().PauseGame(); }
    void CloseRingOrInventory() override {
        if (InteractionMenu* ring = InteractionMenu::singleton();
            ring != nullptr && InteractionMenu::MenuIsOpen) {
            ring->Complete();
            return;
        }
        if (InventoryMenu* inventory = Director().inventoryMenu.Get();
            inventory != nullptr && inventory->isVisible) {
            inventory->Complete(true);
        }
    }
};

class SidebarScreensLink final : public SidebarScreens {
public:
    bool InventoryShown() override {
        const InventoryMenu* inventory = Director().inventoryMenu.Get();
        return inventory != nullptr && inventory->isVisible;
    }
    bool IsItemsScreen(const engine::Component* menu) override {
        SceneManager& director = Director();
        const engine::Component* inventory = director.inventoryMenu.Get();
        const engine::Component* popup = director.inventoryPopup.Get();
        return menu != nullptr && (menu == inventory || menu == popup);
    }
    bool ShootingGridOpen() override { return static_cast<bool>(TargetManager::Instance().zapWidget); }
};

class ScreenDirectorLink final : public ScreenDirector {
public:
    engine::Object* GuiRoot() override {
        GUIObjects* gui = Director().guiObjects.Get();
        return gui ? &gui->GetObject() : nullptr;
    }
    engine::Vector2 GuiOffset() override {
        const GUIObjects* gui = Director().guiObjects.Get();
        return gui ? gui->offset : engine::Vector2{};
    }
    bool GuiFlipped() const override { return Director().flipGUI; }

    bool Paused() const override { return Director().Paused; }
    void SetPaused(bool paused) override { Director().Paused = paused; }

    // The director keeps the loaded layout's pieces; a keyboard that a tag loaded for a layout
    // without one is kept here beside them and is gone with the stage at the next set load.
    BetterKeyboardMenu* Keyboard() override {
        BetterKeyboardMenu* own = Director().JPKeyboard.Get();
        return own != nullptr ? own : loadedKeyboard.Get();
    }
    void SetKeyboard(BetterKeyboardMenu* keyboard) override { loadedKeyboard = keyboard; }
    void SetKeyboardActive(bool active) override { Director().KeyboardActive = active; }
    KeyboardMenu* GridKeyboard() override { return Director().keyboard.Get(); }
    void SaveGame(SaveSlotType slotType, const std::string& saveDescriptiveName, std::function<void()> finalizeCall,
                  int saveSlot) override {
        Director().SaveGame(slotType, saveDescriptiveName, std::move(finalizeCall), saveSlot);
    }
    InventoryPopup* ItemPopup() override { return Director().inventoryPopup.Get(); }
    // A pop-up's own announcement is not taken: the director takes the layout's at each set load.
    void SetItemPopup(InventoryPopup*) override {}
    InventoryMenu* Inventory() override { return Director().inventoryMenu.Get(); }
    SetMenu* CurrentSetMenu() override { return Director().setMenu.Get(); }
    bool SetMenuMode(const std::string& tag, bool fromInventory, bool push,
                     bool useInteractionMenu) override {
        return Director().SetMenuMode(tag, fromInventory, push, useInteractionMenu);
    }
    void BuildPreviewLists(engine::Object* root) override { Director().BuildSetLists(root, true, nullptr); }
    void BuildSavePreviewLists(engine::Object* root, std::optional<int> act,
                               std::vector<std::string> activeObjects) override {
        const int current = SceneManager::Act();
        if (act) {
            SceneManager::SetAct(*act);
        }
        Director().BuildSetLists(root, true, &activeObjects);
        if (act) {
            SceneManager::SetAct(current);
        }
    }

private:
    engine::Ref<BetterKeyboardMenu> loadedKeyboard;
};

class SetObjectFactsLink final : public SetObjectFacts {
public:
    bool HasAction(const engine::Component& setObject, const std::string& action) override {
        const SetTag* setTag = dynamic_cast<const SetTag*>(&setObject);
        return setTag != nullptr && setTag->HasAction(action);
    }
    std::optional<std::string> OwnPrompt(const engine::Component& setObject,
                                         const std::string& verb) override {
        const SetTag* setTag = dynamic_cast<const SetTag*>(&setObject);
        if (setTag == nullptr) {
            return std::nullopt;
        }
        const auto own = setTag->RolloverText.find(verb);
        return own != setTag->RolloverText.end() ? std::optional<std::string>(own->second) : std::nullopt;
    }
    engine::Vector2 RingOffset(const engine::Component& setObject, bool fromDirections) override {
        const SetTag* setTag = dynamic_cast<const SetTag*>(&setObject);
        if (setTag == nullptr) {
            return {};
        }
        return fromDirections ? setTag->interactionMenuOffset : setTag->interactionMenuMouseOffset;
    }
    std::string ShownName(const engine::Component& setObject) override {
        const SetTag* setTag = dynamic_cast<const SetTag*>(&setObject);
        return setTag != nullptr && !setTag->descriptiveName.empty() ? setTag->descriptiveName
                                                                     : setObject.GetObject().Name();
    }
};

class TunnelDirectorLink final : public TunnelDirector {
public:
    engine::Ref<MapMazeWidget>& MazeMap() override { return Director().mazeMap; }
    std::shared_ptr<MazeGenerator>& Maze() override { return Director().mg; }
};

} // namespace

void InstallScreenLayerLinks() {
    static DialogueDirectorLink dialogue;
    static SidebarScreensLink sidebar;
    static ScreenDirectorLink screens;
    static SetObjectFactsLink setObjects;
    static TunnelDirectorLink tunnels;
    Installed<DialogueDirector>::Install(&dialogue);
    Installed<SidebarScreens>::Install(&sidebar);
    Installed<ScreenDirector>::Install(&screens);
    Installed<SetObjectFacts>::Install(&setObjects);
    Installed<TunnelDirector>::Install(&tunnels);

    // A refused name is a slip in a folder's list: logged by the dispatcher, and that tag then runs
    // nothing, as a tag without a handler does.
    BindMenuPrinterTags();
    BindPuzzlePrinterTags();
    BindMiniGamePrinterTags();
    BindFlowPrinterTags();
}

} // namespace game
