/*
 * Fills and empties the display that shows a save's set in small. When a piece is missing the
 * build returns null and does nothing more, and it leaves older children in place, so a rebuild
 * needs ClearSaveMiniature first.
 */
#include "src/menus/SaveMiniature.h"

#include "src/menus/LoadMenu.h"
#include "src/menus/MapMarker.h"
#include "src/menus/ScreenDirector.h"
#include "src/state/Installed.h"
#include "src/state/SaveDisplayInfo.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <vector>

namespace game {

void ClearSaveMiniature(engine::Object* setDisplay) {
    if (setDisplay == nullptr) {
        return;
    }
    // The list is copied first, because destroying children at once would change a live list while
    // the loop walks it.
    const std::vector<engine::Object*> children = setDisplay->Children();
    for (engine::Object* child : children) {
        setDisplay->GetScene().DestroyImmediate(child);
    }
}

engine::Object* BuildSaveMiniature(engine::Object* markerRoot, engine::Object* setDisplay,
                                   const engine::Vector3& displayOffset, const SaveDisplayInfo& info) {
    if (markerRoot == nullptr || setDisplay == nullptr || info.Set.empty()) {
        return nullptr;
    }
    const engine::Object* place = markerRoot->FindChild(info.Set);
    const MapMarker* marker = place != nullptr ? place->GetComponent<MapMarker>() : nullptr;
    if (marker == nullptr) {
        return nullptr;
    }
    engine::Object* copy = marker->PlaceMiniature(*setDisplay, displayOffset);
    if (copy != nullptr) {
        Installed<ScreenDirector>::Get().BuildSavePreviewLists(copy, LoadMenu::ActOfChapter(info.Chapter),
                                                               info.ActiveObjects);
    }
    return copy;
}

} // namespace game
