#include "src/menus/MapMarker.h"

#include "src/render/TazzleSprite.h"

#include "engine/core/Object.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

std::string MapMarker::SetName() const {
    const std::shared_ptr<const engine::Template> source = set.Get();
    return source ? source->Name() : std::string();
}

TazzleSprite* MapMarker::Sprite() const {
    if (auto* own = GetObject().GetComponent<TazzleSprite>()) {
        return own;
    }
    return GetObject().GetComponentInChildren<TazzleSprite>(true);
}

void MapMarker::Register() {
    engine::RegisterComponent<MapMarker>("MapMarker")
        .Field("set", &MapMarker::set)
        .Field("displayName", &MapMarker::displayName)
        .Field("displayOffset", &MapMarker::displayOffset);
}

} // namespace game
