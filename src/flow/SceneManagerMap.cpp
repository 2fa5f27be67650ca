// The overworld map screen and the two ways to it: the in-game map line (LoadMap) and the chapter
// select (the warp). The map replaces the stage; a location's "map" action replaces it again with
// the chosen set.
#include "src/flow/SceneManager.h"

#include "src/input/InputManager.h"
#include "src/menus/MapMenu.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace game {

std::string SceneManager::MapTemplatePath() {
    // There is no editor build of this game, so the TRELL map of the editor never applies.
    return LanguageManager::IsJapanese() ? "Menus/JPOverworldMap" : "Menus/OverworldMap";
}

void SceneManager::LoadMap() {
    if (ExpoDemo) {
        engine::Log("--- map: not in the exhibition build");
        return;
    }
    InputManager::SetBlocked(true);
    StartRoutine(LoadMapRoutine());
}

engine::Routine SceneManager::LoadMapRoutine() {
    engine::Routine cover = FadeOverlay(TransitionsFadeTime, false);
    co_await std::move(cover);
    ClearSceneRootObjects();
    // The stage was emptied: what the registries held is gone with it.
    ClearSetLists();
    engine::Routine load = LoadObjectToSceneRoot(MapTemplatePath());
    co_await std::move(load);
    engine::Object* map = _loadedGo.Get();
    MapMenu* menu = map != nullptr ? map->GetComponentInChildren<MapMenu>() : nullptr;
    if (map == nullptr || menu == nullptr) {
        // A content fault: the stage stays empty and the error names the screen that is missing.
        engine::LogError("--- map: no map screen with a map menu at " + MapTemplatePath());
    } else {
        BuildSetLists(map, false, nullptr);
        menu->BuildMap(true);
    }
    engine::Routine reveal = FadeOverlay(TransitionsFadeTime, true);
    co_await std::move(reveal);
    InputManager::SetBlocked(false);
    if (menu != nullptr) {
        engine::Log("--- map shown");
    }
}

void SceneManager::SetupWarp() {
    Memory::ClearAll(false);
    // Side by side: the warp finds the act undefined after the clear and reads the defaults itself too.
    StartRoutine(LoadDefaultOptions(-1, false));
    StartRoutine(LoadWarpRoutine());
}

} // namespace game
