// What the scene director does around a scroll of the set: the navigation arrows that the set's
// objects ask for, the scroll position a save resumes from, and the actions of the objects that a
// scroll brings into view.
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace game {

void GUIObjects::NavArrows::SetScrollValues(float leftScroll, float rightScroll, float upScroll,
                                            float downScroll) const {
    const std::tuple<const engine::Ref<SetTag>*, float, const char*> arrows[] = {{&left, leftScroll, "x"},
                                                                                 {&right, -rightScroll, "x"},
                                                                                 {&up, -upScroll, "y"},
                                                                                 {&down, downScroll, "y"}};
    for (const auto& [arrow, amount, axis] : arrows) {
        SetTag* tag = arrow->Get();
        if (tag == nullptr) {
            continue;
        }
        tag->GetObject().SetActive(amount != 0);
        if (amount != 0) {
            tag->ActionList = {
                {"scroll",
                 {"<scroll " + std::string(axis) + "=" + InvariantNumber::FormatFloat(amount) + ">"}}};
        }
    }
}

void SceneManager::SetScrolling(float left, float right, float up, float down) {
    if (const GUIObjects* gui = guiObjects.Get()) {
        gui->navigation.SetScrollValues(left, right, up, down);
    } else {
        engine::Log("--- setScrollValues: no GUI is loaded, so there are no navigation arrows to show");
    }
    RefreshSetMenu(false);
}

void SceneManager::SetScrollMemory() {
    if (Memory::Get("scrollMemoryLocked", false).ToBool()) {
        return;
    }
    engine::Vector3 position = _setRoot ? _setRoot->LocalPosition() : engine::Vector3{};
    if (const GUIObjects* gui = guiObjects.Get()) {
        position.x -= gui->offset.x;
        position.y -= gui->offset.y;
    }
    if (position.x == 0 && position.y == 0) {
        Memory::Set("scrollSet", false);
        Memory::Set("$scrollSet", false);
        return;
    }
    Memory::Set("scrollSet", true);
    Memory::Set("$scrollSet", true);
    for (const char* key : {"currX", "$currX"}) {
        Memory::Set(key, position.x);
    }
    for (const char* key : {"currY", "$currY"}) {
        Memory::Set(key, position.y);
    }
}

void SceneManager::CheckScrollComplete() {
    const SetMenu* menu = setMenu.Get();
    for (engine::Object* object : GetObjectsForAction("scrollComplete")) {
        SetTag* tag = object->GetComponent<SetTag>();
        if (tag != nullptr && (menu == nullptr || menu->InActiveRegion(object))) {
            tag->Trigger("scrollComplete");
        }
    }
}

void SceneManager::CheckScrollValues() {
    for (engine::Object* object : GetObjectsForAction("setScrolling")) {
        if (SetTag* tag = object->GetComponent<SetTag>()) {
            tag->SetScroll();
        }
    }
}

} // namespace game
