// The registries of the loaded set's objects (by name, by sprite, by action key), the walk that
// builds them or prepares a save's preview copy, the switching of set objects by name, and the lists
// of active objects that a save records.
#include "src/audio/AudioManager.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetConditions.h"
#include "src/flow/SetTag.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/render/AnimationManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Memory.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace game {

namespace {

// This key shares actionLists with the real action names, so GetObjectsForAction("ALL_ACTIONS")
// answers the verb targets.
constexpr std::string_view kAllActions = "ALL_ACTIONS";
constexpr std::string_view kPreviewVariable = "PREVIEW_FROM_MENU";
constexpr std::string_view kPreviewSuffix = "(PREVIEW_FROM_MENU)";

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The verb targets: not the objects that only react to scrolls or run on their own.
bool IsVerbTarget(const SetTag& tag) {
    // The three excluded actions count only when one of them is the object's sole entry:
    // "automatic" alone is no verb target, while "automatic" beside any second action is.
    const auto& actions = tag.ActionList;
    return actions.size() > 1 || (!actions.contains("scrollComplete") && !actions.contains("automatic") &&
                                  !actions.contains("setScrolling"));
}

// Parents come before their children, and an inactive object cuts off its whole branch. Names that
// occur twice are listed twice.
void CollectActive(const engine::Object& object, std::vector<std::string>& names) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    names.push_back(object.Name());
    for (const engine::Object* child : object.Children()) {
        CollectActive(*child, names);
    }
}

} // namespace

// Empties the registries only; the animation and audio managers keep the lists they were last
// given until BuildSetLists runs again.
void SceneManager::ClearSetLists() {
    objectList.clear();
    actionLists.clear();
    spriteList.clear();
}

// Adds to the registries without clearing them, so a caller that wants a fresh set calls
// ClearSetLists first. A null root walks nothing and just hands the current registries to the
// managers.
void SceneManager::BuildSetLists(engine::Object* root, bool fromMenu,
                                 std::vector<std::string>* activeObjects) {
    // The walk switches off whatever the list does not name; without its own name there the root
    // would go inactive and hide everything below it.
    if (root != nullptr && activeObjects != nullptr && !Holds(*activeObjects, root->Name())) {
        activeObjects->push_back(root->Name());
    }
    if (fromMenu) {
        // The variable is true for exactly the length of the walk, so whatever reads it meanwhile
        // can tell a preview from the real set.
        Memory::Set(std::string(kPreviewVariable), true);
        BuildSetListsRecurse(root, true, activeObjects);
        Memory::Set(std::string(kPreviewVariable), false);
    } else {
        BuildSetListsRecurse(root, false, activeObjects);
    }
    std::vector<TazzleSprite*> sprites;
    for (const auto& sprite : spriteList) {
        if (sprite) {
            sprites.push_back(sprite.Get());
        }
    }
    AnimationManager::Instance().SetSprites(sprites);
    if (AudioManager* audio = AudioManager::InstanceOrNull()) {
        audio->SetObjects({objectList.begin(), objectList.end()});
    }
}

// An object's own active state is settled before its children are visited, so the
// ActiveInHierarchy test further down already reflects every ancestor within the walk.
// Registration happens on the way back up: for a Room holding a Door, the Door is entered first.
void SceneManager::BuildSetListsRecurse(engine::Object* obj, bool fromMenu,
                                        const std::vector<std::string>* activeObjects) {
    if (obj == nullptr || obj->IsDestroyed()) {
        return;
    }
    // With a list, names alone decide, so objects of the same name switch together; without one,
    // the object's conditions are checked.
    if (activeObjects != nullptr) {
        obj->SetActive(Holds(*activeObjects, obj->Name()));
        ApplyPreviewConditions(*obj);
    } else {
        CheckConditions(*obj);
    }
    // Copied: an object's own wake-up calls may change its parent's children.
    const std::vector<engine::Object*> children = obj->Children();
    for (engine::Object* child : children) {
        BuildSetListsRecurse(child, fromMenu, activeObjects);
        // Renamed only after the child's own walk, which still has to match the plain name against
        // activeObjects. "Door" becomes "Door(PREVIEW_FROM_MENU)"; the root keeps its name.
        if (fromMenu) {
            // No look-up by name finds a preview copy.
            child->SetName(child->Name() + std::string(kPreviewSuffix));
        }
    }
    if (fromMenu) {
        return;
    }
    // Inactive objects are entered by name as well, otherwise SetObjectActive could never find
    // them to switch them on. The action lists below take active objects only.
    objectList[obj->Name()].emplace_back(obj);
    if (auto* sprite = obj->GetComponent<TazzleSprite>()) {
        spriteList.emplace_back(sprite);
    }
    SetTag* tag = obj->GetComponent<SetTag>();
    if (tag == nullptr || !obj->ActiveInHierarchy()) {
        return;
    }
    for (const auto& [action, lines] : tag->ActionList) {
        (void)lines;
        actionLists[action].emplace_back(obj);
    }
    ObjectList& verbTargets = actionLists[std::string(kAllActions)];
    if (IsVerbTarget(*tag)) {
        verbTargets.emplace_back(obj);
    }
    // Comes last, when this object and its children are registered; its parent and later siblings
    // are not yet.
    tag->CheckAutomatic();
}

void SceneManager::RebuildSetLists(bool fromScroll) {
    ClearSetLists();
    if (engine::Object* root = _setRoot.Get()) {
        BuildSetLists(root, false, nullptr);
    } else {
        // A hand-made scene (a demo set) has no set root: its top-level objects stand for the set,
        // but the GUI layout and the services are no set objects.
        const engine::Object* gui = guiObjects ? &guiObjects->GetObject() : nullptr;
        const engine::Object* services = &GetObject().Root();
        // Gathered before the walk, because walking an object may change the scene's top-level
        // objects.
        std::vector<engine::Object*> roots;
        for (engine::Object* root : GetScene().Roots()) {
            if (root != gui && root != services) {
                roots.push_back(root);
            }
        }
        for (engine::Object* root : roots) {
            BuildSetListsRecurse(root, false, nullptr);
        }
        // The loop above only fills the registries; this call with no root passes them to the
        // managers once, after all roots are in.
        BuildSetLists(nullptr, false, nullptr);
    }
    if (setMenu) {
        setMenu->Reload(fromScroll);
    }
}

// Inactive objects are included. An unknown name and a name whose objects are all gone both give
// an empty list.
std::vector<engine::Object*> SceneManager::GetObject(std::string_view name) {
    std::vector<engine::Object*> objects;
    const auto found = objectList.find(name);
    if (found == objectList.end()) {
        return objects;
    }
    for (const auto& ref : found->second) {
        if (engine::Object* object = ref.Get(); object != nullptr && !object->IsDestroyed()) {
            objects.push_back(object);
        }
    }
    return objects;
}

// No value means the name is unknown. Otherwise there is one entry per registered object, null
// where it is gone or has no sprite: three objects with a spriteless second give sprite, null,
// sprite. Callers must test each entry.
std::optional<std::vector<TazzleSprite*>> SceneManager::GetSpriteObject(std::string_view name) {
    const auto found = objectList.find(name);
    if (found == objectList.end()) {
        return std::nullopt;
    }
    std::vector<TazzleSprite*> sprites;
    for (const auto& ref : found->second) {
        engine::Object* object = ref.Get();
        sprites.push_back(object != nullptr ? object->GetComponent<TazzleSprite>() : nullptr);
    }
    return sprites;
}

std::vector<engine::Object*> SceneManager::GetObjectsForAction(const std::string& action) {
    std::vector<engine::Object*> objects;
    if (const auto found = actionLists.find(action); found != actionLists.end()) {
        for (const auto& object : found->second) {
            if (object) {
                objects.push_back(object.Get());
            }
        }
    }
    return objects;
}

// Sets the own flag of every descendant, not just the top one, and switches both kinds of collider
// along with it.
void SceneManager::SetObjectRecurse(engine::Object& root, bool active) {
    for (engine::Object* child : root.Children()) {
        SetObjectRecurse(*child, active);
    }
    root.SetActive(active);
    if (auto* box = root.GetComponent<BoxCollider2D>()) {
        box->SetEnabled(active);
    }
    if (auto* pointer = root.GetComponent<CursorCollider>()) {
        pointer->SetActive(active);
    }
}

void SceneManager::SetObjectActive(const std::string& objectName, bool active, bool refresh, bool noChildren,
                                   bool onlySelf) {
    const auto found = objectList.find(objectName);
    if (found == objectList.end()) {
        return;
    }
    // Copied: a refresh rebuilds the registry being walked.
    const ObjectList objects = found->second;
    for (const auto& ref : objects) {
        // Tested anew for each entry, since a refresh after an earlier one may have destroyed or
        // hidden it. Objects under an inactive parent are left alone; top-level objects have no
        // parent to check.
        engine::Object* object = ref.Get();
        if (object == nullptr || object->IsDestroyed() ||
            (object->Parent() != nullptr && !object->Parent()->ActiveInHierarchy())) {
            continue;
        }
        if (onlySelf) {
            object->SetActive(active);
        } else {
            SetObjectRecurse(*object, active);
        }
        // Runs after the recursive switch, so with active true the children are turned on and then
        // off again, leaving only the object itself showing.
        if (noChildren) {
            for (engine::Object* child : object->Children()) {
                child->SetActive(false);
            }
        }
        if (refresh) {
            RebuildSetLists(false);
        }
    }
}

// Covers every top-level object of the scene, unlike GetActiveObjectString, which starts at the
// set root.
std::vector<std::string> SceneManager::GetActiveObjects() const {
    std::vector<std::string> names;
    for (const engine::Object* root : GetScene().Roots()) {
        CollectActive(*root, names);
    }
    return names;
}

// An active Room with an active Door and an inactive Key gives "Room,Door". The first flag only
// drops the leading comma.
std::string SceneManager::RecurseGetActiveObjectString(const engine::Object& obj, bool first) const {
    if (!obj.ActiveInHierarchy()) {
        return {};
    }
    std::string text = first ? obj.Name() : "," + obj.Name();
    for (const engine::Object* child : obj.Children()) {
        text += RecurseGetActiveObjectString(*child, false);
    }
    return text;
}

// Without a set root the last recorded string is answered again and the stored variable stays
// untouched.
std::string SceneManager::GetActiveObjectString() {
    if (const engine::Object* root = _setRoot.Get()) {
        LastActiveObjectString = RecurseGetActiveObjectString(*root, true);
        Memory::Set("LAST_ACTIVE_OBJECT_STRING", LastActiveObjectString);
    }
    return LastActiveObjectString;
}

} // namespace game
