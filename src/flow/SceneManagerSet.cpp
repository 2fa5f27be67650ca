// The scene director's requests to the set menu, the in-game text menu and the inventory.
#include "src/audio/AudioManager.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/menus/InventoryMenu.h"
#include "src/render/AnimationManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Memory.h"
#include "src/ui/SetMenu.h"
#include "src/ui/TextMenu.h"

#include "engine/platform/Log.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {

std::vector<SetTag*> SceneManager::Arrows() const {
    std::vector<SetTag*> arrows;
    if (const GUIObjects* gui = guiObjects.Get()) {
        for (const auto& arrow : gui->arrows) {
            arrows.push_back(arrow.Get());
        }
    }
    return arrows;
}

bool SceneManager::SetMenuMode(const std::string& tag, bool fromInventory, bool push,
                               bool useInteractionMenu) {
    if (!fromInventory && inventoryMenu) {
        inventoryMenu->Clear();
    }
    const engine::Color color = setMenu ? setMenu->highlightColor : engine::Color{1, 1, 1, 1};
    return SetMenuMode(tag, color, false, push, useInteractionMenu);
}

bool SceneManager::SetMenuMode(const std::string& tag, engine::Color color, bool showInfo, bool push,
                               bool useInteractionMenu) {
    if (!setMenu) {
        engine::Object* object = GetScene().CreateObject("SetMenu", rootObject.Get());
        auto* made = object->AddComponent<SetMenu>();
        made->useInteractionMenu = useInteractionMenu;
        made->rollover = setMenuRollover;
        setMenu = engine::Ref<SetMenu>(made);
    }
    setMenu->showInfo = showInfo;
    setMenu->highlightColor = color;
    return setMenu->BuildSetMenu(tag, push);
}

void SceneManager::SetDefaultMenuText() {
    std::string lines =
        "@ITEMS@<sendMessage target=SceneManager message=LoadInventory><deselect>\n@MENU@<pause>";
    if (Memory::Get("$show_vyn", false).ToBool()) {
        lines =
            "@MAP@<playSound name=PhonePickup persist><sendMessage target=SceneManager message=LoadMap>\n" +
            lines;
    }
    SetMenuText(lines);
    Memory::Set("currTextMenu", Memory::EMPTY_VALUE_STRING);
    if (setMenu) {
        setMenu->interactions = {"look", "item", "use", "talk"};
    }
}

void SceneManager::AddMenuItem(const std::string& text) {
    std::string lines = text;
    if (const TextMenu* menu = _mainMenu.Get(); menu != nullptr && !menu->textOptions.empty()) {
        lines = menu->textOptions + "\n" + text;
    }
    SetMenuText(lines);
}

void SceneManager::PushSetMenu() {
    SetMenuMode("", false, true, false);
}

void SceneManager::SetHighlightColor(engine::Color color) {
    if (setMenu) {
        setMenu->highlightColor = color;
    }
}

void SceneManager::LoadInventory() {
    LoadInventoryWithSetTag(nullptr);
}

void SceneManager::LoadInventoryWithSetTag(SetTag* setTag) {
    // A hand-made scene (a demo) may place an inventory of its own without a GUI layout; it serves
    // until the next set load takes the layout's.
    if (!inventoryMenu) {
        inventoryMenu = InventoryMenu::singleton();
    }
    InventoryMenu* inventory = inventoryMenu.Get();
    if (inventory == nullptr) {
        engine::LogWarning("--- the GUI has no inventory to open");
        return;
    }
    inventory->confirmSound = "text";
    inventory->toggleSound = "toggle";
    inventory->Create(setTag);
}

void SceneManager::SetArrows(const std::string& value) {
    engine::LogError("Cannot set Arrows. (" + value + ")");
}

void SceneManager::CheckNavigationForInput(const InputEvent& inputEvent) {
    if (const GUIObjects* gui = guiObjects.Get()) {
        gui->navigation.CheckInput(inputEvent);
    }
}

} // namespace game
