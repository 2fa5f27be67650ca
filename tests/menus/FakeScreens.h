// The scene director as the menus see it, for the tests of this folder, which do not link the
// director: the fake stage of the folders below (tests/dialogue/FakeStage.h) with the screens'
// director over it, whose GUI pieces a test sets and the screens set themselves, and set-object facts
// that know no set objects. The menus' printer tags are bound as start-up binds them.
#pragma once

#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/menus/MenuPrinterTags.h"
#include "src/menus/ScreenDirector.h"
#include "src/menus/SetObjectFacts.h"
#include "src/state/Installed.h"
#include "src/ui/SetMenu.h"
#include "tests/dialogue/FakeStage.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace menustest {

class FakeScreenDirector final : public game::ScreenDirector {
public:
    explicit FakeScreenDirector(dialoguetest::FakeStage& stage) : stage(stage) {}

    engine::Object* guiRoot = nullptr;
    engine::Vector2 guiOffset;
    bool keyboardActive = false;
    engine::Ref<game::BetterKeyboardMenu> keyboard;
    engine::Ref<game::InventoryPopup> popup;
    engine::Ref<game::InventoryMenu> inventory;
    engine::Ref<game::SetMenu> setMenu;
    std::vector<std::string> setMenuModes;

    engine::Object* GuiRoot() override { return guiRoot; }
    engine::Vector2 GuiOffset() override { return guiOffset; }
    bool GuiFlipped() const override { return false; }
    bool Paused() const override { return stage.dialogue.paused; }
    void SetPaused(bool paused) override { stage.dialogue.paused = paused; }
    game::BetterKeyboardMenu* Keyboard() override { return keyboard.Get(); }
    void SetKeyboard(game::BetterKeyboardMenu* value) override {
        keyboard = engine::Ref<game::BetterKeyboardMenu>(value);
    }
    void SetKeyboardActive(bool active) override { keyboardActive = active; }
    game::InventoryPopup* ItemPopup() override { return popup.Get(); }
    void SetItemPopup(game::InventoryPopup* value) override {
        popup = engine::Ref<game::InventoryPopup>(value);
    }
    game::InventoryMenu* Inventory() override { return inventory.Get(); }
    game::SetMenu* CurrentSetMenu() override { return setMenu.Get(); }
    // The slot saves asked for: "slot name"; the finish call runs when the test says so.
    std::vector<std::string> saves;
    std::function<void()> pendingSaveFinish;
    void SaveGame(game::SaveSlotType, const std::string& name, std::function<void()> finalizeCall,
                  int slot) override {
        saves.push_back(std::to_string(slot) + " " + name);
        pendingSaveFinish = std::move(finalizeCall);
    }
    bool SetMenuMode(const std::string& tag, bool fromInventory, bool push,
                     bool useInteractionMenu) override {
        setMenuModes.push_back(tag + (fromInventory ? " fromInventory" : "") + (push ? " push" : "") +
                               (useInteractionMenu ? " ring" : ""));
        return false;
    }
    void BuildPreviewLists(engine::Object* root) override { previewRoots.push_back(root); }
    // A save's miniature: "act: object object ..." for each walk (act -1 for none).
    void BuildSavePreviewLists(engine::Object* root, std::optional<int> act,
                               std::vector<std::string> activeObjects) override {
        previewRoots.push_back(root);
        std::string walk = std::to_string(act.value_or(-1)) + ":";
        for (const std::string& name : activeObjects) {
            walk += " " + name;
        }
        savePreviews.push_back(walk);
    }
    std::vector<std::string> savePreviews;
    std::vector<engine::Object*> previewRoots;

private:
    dialoguetest::FakeStage& stage;
};

// No component is a set object here: no actions, no prompts, its object's name.
class FakeSetObjectFacts final : public game::SetObjectFacts {
public:
    bool HasAction(const engine::Component&, const std::string&) override { return false; }
    std::optional<std::string> OwnPrompt(const engine::Component&, const std::string&) override {
        return std::nullopt;
    }
    std::string ShownName(const engine::Component& setObject) override {
        return setObject.GetObject().Name();
    }
    engine::Vector2 RingOffset(const engine::Component&, bool) override { return {}; }
};

class FakeScreens {
public:
    explicit FakeScreens(dialoguetest::FakeStage& stage) : director(stage) {
        static const bool bound = game::BindMenuPrinterTags();
        (void)bound;
    }

    FakeScreenDirector director;
    FakeSetObjectFacts facts;

private:
    game::ScopedInstall<game::ScreenDirector> directorInstalled{&director};
    game::ScopedInstall<game::SetObjectFacts> factsInstalled{&facts};
};

} // namespace menustest
