#include "src/flow/ContinuePanel.h"

#include "src/flow/PanelSteps.h"
#include "src/flow/SceneManager.h"
#include "src/menus/MapMarker.h"
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/templates/ComponentRegistry.h"

#include <string>
#include <vector>

namespace game {

namespace {

// The page's copies as the tabbed menu makes them, the main menu's first.
constexpr std::string_view kMainMenuCopy = "ContinuePanel(Clone)";
constexpr std::string_view kPauseMenuCopy = "ContinuePanelPause(Clone)";

} // namespace

void ContinuePanel::Register() {
    engine::RegisterComponent<ContinuePanel>("ContinuePanel")
        .Extends("Panel")
        .Field("markerRoot", &ContinuePanel::markerRoot)
        .Field("inGame", &ContinuePanel::inGame);
}

engine::Object* ContinuePanel::FindMarker() const {
    if (markerRoot == nullptr) {
        return nullptr;
    }
    std::string set;
    if (inGame) {
        set = Memory::Get("currentSet", "").Text();
    } else {
        const int slot = Memory::GetMostRecentSaveSlot();
        const SaveDisplayInfo* info = slot >= 0 ? SaveDisplayInfo::GetDisplayInfo(slot) : nullptr;
        if (info == nullptr) {
            return nullptr;
        }
        set = info->Set;
    }
    if (set.empty()) {
        return nullptr;
    }
    for (engine::Object* child : markerRoot->Children()) {
        if (child->Name() == set) {
            return child;
        }
    }
    return nullptr;
}

void ContinuePanel::BuildMiniature() {
    engine::Object* found = FindMarker();
    const MapMarker* marker = found != nullptr ? found->GetComponent<MapMarker>() : nullptr;
    if (marker == nullptr) {
        return;
    }
    engine::Object* miniature = marker->PlaceMiniature(GetObject());
    if (miniature == nullptr) {
        return;
    }
    _sceneDisplay = engine::Ref<engine::Object>(miniature);
    SceneManager& director = SceneManager::Instance();
    if (inGame) {
        // The live store decides: each object's own conditions, and the objects join the registries.
        director.BuildSetLists(&GetObject(), false, nullptr);
    } else {
        // The save decides what shows; the walk leaves the registries of the menu alone.
        const int slot = Memory::GetMostRecentSaveSlot();
        const SaveDisplayInfo* info = slot >= 0 ? SaveDisplayInfo::GetDisplayInfo(slot) : nullptr;
        std::vector<std::string> activeObjects =
            info != nullptr ? info->ActiveObjects : std::vector<std::string>{};
        director.BuildSetLists(&GetObject(), true, &activeObjects);
    }
    // The walk switched off every part that the list does not name, the page's own parts too.
    engine::Object* page = GetScene().Find(kMainMenuCopy);
    if (page == nullptr) {
        page = GetScene().Find(kPauseMenuCopy);
    }
    if (page != nullptr) {
        for (engine::Object* child : page->Children()) {
            child->SetActive(true);
        }
    }
}

void ContinuePanel::Run() {
    if (!_sceneDisplay) {
        BuildMiniature();
    }
    Panel::Run();
}

void ContinuePanel::Trigger() {
    RunIfNotRan(*this);
    SceneManager& director = SceneManager::Instance();
    if (inGame) {
        director.UnpauseGame();
    } else {
        director.Continue();
    }
}

} // namespace game
