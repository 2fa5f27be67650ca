// The scene director as the folders up to the dialogue see it, for the tests that do not link the
// director: a recording dialogue director over a set root of the test's own, the sidebar's screens,
// and menu and set-menu directors that record what they are asked. Each is installed while the stage
// lives; a test sets the answers it needs (paused, the portrait box, the set root...).
#pragma once

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/SidebarScreens.h"
#include "src/state/Installed.h"
#include "src/state/Manager.h"
#include "src/state/StoreDirector.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/SetMenuDirector.h"
#include "tests/dialogue/RecordingDialogueDirector.h"
#include "tests/support/FakeStoreDirector.h"

#include "engine/core/Ref.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dialoguetest {

class FakeSidebarScreens final : public game::SidebarScreens {
public:
    bool inventoryShown = false;
    const engine::Component* itemsScreen = nullptr;
    bool gridOpen = false;

    bool InventoryShown() override { return inventoryShown; }
    bool IsItemsScreen(const engine::Component* menu) override {
        return menu != nullptr && menu == itemsScreen;
    }
    bool ShootingGridOpen() override { return gridOpen; }
};

// The menus' requests; pausing and dialogue go to the stage's dialogue director, so that both
// interfaces see one pause and one list of dialogue loads.
class FakeMenuDirector final : public game::MenuDirector {
public:
    explicit FakeMenuDirector(RecordingDialogueDirector& dialogue) : dialogue(dialogue) {}

    std::vector<std::string> requests;

    bool Paused() override { return dialogue.paused; }
    void PauseGame() override { dialogue.paused = true; }
    void UnpauseGame() override { dialogue.paused = false; }
    void LoadDialog(const std::string& path, const std::string& node) override {
        dialogue.LoadDialog(path, node, "", true, false, false);
    }
    bool SetMenuMode(const std::string& action, bool fromInventory) override {
        requests.push_back("SetMenuMode " + action + (fromInventory ? " fromInventory" : ""));
        return false;
    }
    void FinishDialog() override { requests.push_back("FinishDialog"); }
    bool HasDialogNode(const std::string&, const std::string&) override { return false; }
    void AdvanceAct() override { requests.push_back("AdvanceAct"); }
    void LoadTitleCardThenSet(const std::string& set) override {
        requests.push_back("LoadTitleCardThenSet " + set);
    }
    void ShowTimeCard(const std::string& timeCard) override {
        requests.push_back("ShowTimeCard " + timeCard);
    }
    void LoadSet(const std::string& set, bool skipFadeOut) override {
        requests.push_back("LoadSet " + set + (skipFadeOut ? " skipFadeOut" : ""));
    }
    void FadeToMainMenu() override { requests.push_back("FadeToMainMenu"); }
    void LoadGame(game::SaveSlotType slotType, int slot) override {
        requests.push_back("LoadGame " + std::to_string(static_cast<int>(slotType)) + " " +
                           std::to_string(slot));
    }
    void FadeToSplashIntro() override { requests.push_back("FadeToSplashIntro"); }
    void CallAchievements() override { requests.push_back("CallAchievements"); }
    void LoadWarp() override { requests.push_back("LoadWarp"); }
    void AddItem(const game::TagFieldResult&) override { requests.push_back("AddItem"); }
    void RemoveItem(const game::TagFieldResult&) override { requests.push_back("RemoveItem"); }
    void SetDrink(int index) override { requests.push_back("SetDrink " + std::to_string(index)); }

private:
    RecordingDialogueDirector& dialogue;
};

// A set menu's director with no set objects, no GUI and no inventory.
class FakeSetMenuDirector final : public game::SetMenuDirector {
public:
    std::vector<std::string> requests;

    std::vector<engine::Object*> ObjectsForAction(const std::string&) override { return {}; }
    std::vector<game::SetObject*> Arrows() override { return {}; }
    game::SetObject* NavigationArrow(game::InputFlag) override { return nullptr; }
    bool FlipGUI() override { return false; }
    void CheckNavigationForInput(const game::InputEvent&) override {}
    bool InventoryVisible() override { return false; }
    void OpenInventoryFor(game::SetObject&, std::function<void(const std::string&)>,
                          std::function<void()>) override {
        requests.push_back("OpenInventoryFor");
    }
    void CompleteInventory() override { requests.push_back("CompleteInventory"); }
    engine::Ref<game::InteractionMenu> MakeInteractionRing(game::SetMenu&) override { return {}; }
    void LaunchInteractionRing(game::InteractionMenu&, game::SetObject&, const std::vector<std::string>&,
                               bool, engine::Color, std::function<void()>,
                               std::function<void(const std::string&)>) override {
        requests.push_back("LaunchInteractionRing");
    }
    void CompleteInteractionRing(game::InteractionMenu&) override {
        requests.push_back("CompleteInteractionRing");
    }
};

class FakeStage {
public:
    // A dialogue request starts the dialogue manager, when it runs, as the director's does.
    FakeStage() {
        dialogue.onLoadDialog = [](const RecordedDialogLoad& load) {
            const auto running = game::Manager::RunningNames();
            if (std::find(running.begin(), running.end(), game::DialogManager::ObjectName) != running.end()) {
                game::DialogManager::Instance().LoadDialog(
                    load.file, load.node.empty() ? std::nullopt : std::optional<std::string>(load.node), true,
                    load.prepend.empty() ? std::nullopt : std::optional<std::string>(load.prepend),
                    load.pushMenu, load.noUpdate, load.rollover);
            }
        };
    }

    RecordingDialogueDirector dialogue;
    FakeSidebarScreens sidebar;
    FakeMenuDirector menus{dialogue};
    FakeSetMenuDirector setMenus;
    testsupport::FakeStoreDirector store;

private:
    game::ScopedInstall<game::DialogueDirector> dialogueInstalled{&dialogue};
    game::ScopedInstall<game::SidebarScreens> sidebarInstalled{&sidebar};
    game::ScopedInstall<game::MenuDirector> menusInstalled{&menus};
    game::ScopedInstall<game::SetMenuDirector> setMenusInstalled{&setMenus};
    game::ScopedInstall<game::StoreDirector> storeInstalled{&store};
};

} // namespace dialoguetest
