// The scene director's registries of the set's tagged objects and its requests to the set menu.
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/menus/InventoryMenu.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

constexpr std::string_view kAllActions = "ALL_ACTIONS";

void CollectSetTags(engine::Object& object, const engine::Object* skip, std::vector<SetTag*>& found) {
    if (&object == skip) {
        return;
    }
    for (SetTag* tag : object.GetComponents<SetTag>()) {
        found.push_back(tag);
    }
    for (engine::Object* child : object.Children()) {
        CollectSetTags(*child, skip, found);
    }
}

void SetActiveDeep(engine::Object& object, bool active) {
    object.SetActive(active);
    for (engine::Object* child : object.Children()) {
        SetActiveDeep(*child, active);
    }
}

} // namespace

void SceneManager::BuildSetRegistries() {
    registriesBuilt = true;
    objectsForAction.clear();
    objectsByName.clear();
    if (!inventoryMenu) {
        inventoryMenu = engine::Ref<InventoryMenu>(InventoryMenu::singleton());
    }
    // The GUI's arrows join the set menu on their own; they are not set objects.
    const engine::Object* gui = guiObjects ? &guiObjects->GetObject() : nullptr;
    std::vector<SetTag*> tags;
    if (engine::Object* root = _setRoot.Get()) {
        CollectSetTags(*root, gui, tags);
    } else {
        for (engine::Object* root : GetScene().Roots()) {
            CollectSetTags(*root, gui, tags);
        }
    }
    for (SetTag* tag : tags) {
        engine::Object& object = tag->GetObject();
        objectsByName[object.Name()].emplace_back(&object);
        if (!object.ActiveInHierarchy() || tag->ActionList.empty()) {
            continue;
        }
        objectsForAction[std::string(kAllActions)].emplace_back(&object);
        for (const auto& [action, lines] : tag->ActionList) {
            (void)lines;
            objectsForAction[action].emplace_back(&object);
        }
    }
}

std::vector<engine::Object*> SceneManager::GetObjectsForAction(const std::string& action) {
    if (!registriesBuilt) {
        BuildSetRegistries();
    }
    std::vector<engine::Object*> objects;
    if (const auto found = objectsForAction.find(action); found != objectsForAction.end()) {
        for (const auto& object : found->second) {
            if (object) {
                objects.push_back(object.Get());
            }
        }
    }
    return objects;
}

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
    if (!fromInventory && inventoryMenu && inventoryMenu->isVisible) {
        inventoryMenu->Complete(false);
    }
    engine::Color color{1, 1, 1, 1};
    if (setMenu) {
        color = setMenu->highlightColor;
    } else {
        engine::Object* object = GetScene().CreateObject("SetMenu", rootObject.Get());
        auto* made = object->AddComponent<SetMenu>();
        made->useInteractionMenu = useInteractionMenu;
        made->rollover = setMenuRollover;
        setMenu = engine::Ref<SetMenu>(made);
    }
    setMenu->highlightColor = color;
    return setMenu->BuildSetMenu(tag, push);
}

void SceneManager::RefreshSetMenu(bool fromScroll) {
    BuildSetRegistries();
    if (setMenu) {
        setMenu->Reload(fromScroll);
    }
}

void SceneManager::PushSetMenu() {
    SetMenuMode("", false, true, setMenu ? setMenu->useInteractionMenu : true);
}

void SceneManager::SetHighlightColor(engine::Color color) {
    if (setMenu) {
        setMenu->highlightColor = color;
    }
}

void SceneManager::LoadInventoryWithSetTag(SetTag* setTag) {
    if (!inventoryMenu) {
        inventoryMenu = engine::Ref<InventoryMenu>(InventoryMenu::singleton());
    }
    if (InventoryMenu* inventory = inventoryMenu.Get()) {
        inventory->confirmSound = "text";
        inventory->toggleSound = "toggle";
        inventory->Create(setTag);
    }
}

void SceneManager::CheckNavigationForInput(const InputEvent& inputEvent) {
    if (const GUIObjects* gui = guiObjects.Get()) {
        gui->navigation.CheckInput(inputEvent);
    }
}

void SceneManager::SetObjectActive(const std::string& objectName, bool active, bool refresh, bool noChildren,
                                   bool onlySelf) {
    if (!registriesBuilt) {
        BuildSetRegistries();
    }
    const auto found = objectsByName.find(objectName);
    if (found == objectsByName.end()) {
        return;
    }
    // Copied: a refresh rebuilds the registry being walked.
    const ObjectList objects = found->second;
    for (const auto& ref : objects) {
        engine::Object* object = ref.Get();
        if (object == nullptr || (object->Parent() != nullptr && !object->Parent()->ActiveInHierarchy())) {
            continue;
        }
        if (onlySelf) {
            object->SetActive(active);
        } else {
            SetActiveDeep(*object, active);
        }
        if (noChildren) {
            for (engine::Object* child : object->Children()) {
                child->SetActive(false);
            }
        }
        if (refresh) {
            BuildSetRegistries();
        }
    }
}

} // namespace game
