// The scene director's registries of the set's tagged objects and its requests to the set menu.
#include "src/audio/AudioManager.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/menus/InventoryMenu.h"
#include "src/render/AnimationManager.h"
#include "src/render/TazzleSprite.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

constexpr std::string_view kAllActions = "ALL_ACTIONS";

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
    std::vector<TazzleSprite*> sprites;
    if (!inventoryMenu) {
        inventoryMenu = engine::Ref<InventoryMenu>(InventoryMenu::singleton());
    }
    // The GUI's arrows join the set menu on their own; they are not set objects.
    const engine::Object* gui = guiObjects ? &guiObjects->GetObject() : nullptr;
    // An object is registered after everything below it, so a parent's automatic action comes last.
    const auto walk = [&](auto& self, engine::Object& object) -> void {
        if (&object == gui || object.IsDestroyed()) {
            return;
        }
        for (engine::Object* child : object.Children()) {
            self(self, *child);
        }
        objectsByName[object.Name()].emplace_back(&object);
        if (auto* sprite = object.GetComponent<TazzleSprite>()) {
            sprites.push_back(sprite);
        }
        SetTag* tag = object.GetComponent<SetTag>();
        if (tag == nullptr || !object.ActiveInHierarchy()) {
            return;
        }
        for (const auto& [action, lines] : tag->ActionList) {
            (void)lines;
            objectsForAction[action].emplace_back(&object);
        }
        // The verb targets: not the objects that only react to scrolls or run on their own.
        const auto& actions = tag->ActionList;
        const bool helperOnly =
            actions.size() == 1 && (actions.contains("scrollComplete") || actions.contains("automatic") ||
                                    actions.contains("setScrolling"));
        if (!actions.empty() && !helperOnly) {
            objectsForAction[std::string(kAllActions)].emplace_back(&object);
        }
        tag->CheckAutomatic();
    };
    if (engine::Object* root = _setRoot.Get()) {
        walk(walk, *root);
    } else {
        for (engine::Object* root : GetScene().Roots()) {
            walk(walk, *root);
        }
    }
    AnimationManager::Instance().SetSprites(sprites);
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->SetObjects({objectsByName.begin(), objectsByName.end()});
    }
}

std::vector<engine::Object*> SceneManager::GetObject(std::string_view name) {
    if (!registriesBuilt) {
        BuildSetRegistries();
    }
    std::vector<engine::Object*> objects;
    const auto found = objectsByName.find(name);
    if (found == objectsByName.end()) {
        return objects;
    }
    for (const auto& ref : found->second) {
        if (engine::Object* object = ref.Get(); object != nullptr && !object->IsDestroyed()) {
            objects.push_back(object);
        }
    }
    return objects;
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
    if (!fromInventory && inventoryMenu) {
        inventoryMenu->Clear();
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
    setMenu->showInfo = false;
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
    // Copied: the objects' own calls (OnEnable, OnDisable) may rebuild the registry being walked.
    const ObjectList objects = found->second;
    bool changed = false;
    for (const auto& ref : objects) {
        engine::Object* object = ref.Get();
        if (object == nullptr || (object->Parent() != nullptr && !object->Parent()->ActiveInHierarchy())) {
            continue;
        }
        changed = true;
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
    }
    if (refresh && changed) {
        BuildSetRegistries();
    }
}

} // namespace game
