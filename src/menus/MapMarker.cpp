/*
 * Gives the map what it needs of one location: the set's name and miniature, both read from the
 * template afresh on each call, and the sprite that draws the location itself.
 */
#include "src/menus/MapMarker.h"

#include "src/render/ScreenFitting.h"
#include "src/render/TazzleSprite.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

std::string MapMarker::SetName() const {
    const std::shared_ptr<const engine::Template> source = set.Get();
    return source ? source->Name() : std::string();
}

TazzleSprite* MapMarker::Sprite() const {
    // A sprite on the object itself wins over one on a child.
    if (auto* own = GetObject().GetComponent<TazzleSprite>()) {
        return own;
    }
    return GetObject().GetComponentInChildren<TazzleSprite>(true);
}

engine::Object* MapMarker::PlaceMiniature(engine::Object& parent) const {
    engine::Object* miniature = nullptr;
    if (const std::shared_ptr<const engine::Template> source = set.Get()) {
        miniature = GetScene().Instantiate(*source, &parent);
        miniature->SetLocalPosition(displayOffset - engine::Vector3{0, 0, 40});
    }
    // Comes after the miniature is attached, so that the window clips it too.
    if (auto* clipping = parent.GetComponent<ClippingWidget>()) {
        clipping->ApplyClipping();
    }
    return miniature;
}

void MapMarker::Register() {
    // isGoal and marker are not registered, since each build of the map sets them.
    engine::RegisterComponent<MapMarker>("MapMarker")
        .Field("set", &MapMarker::set)
        .Field("displayName", &MapMarker::displayName)
        .Field("displayOffset", &MapMarker::displayOffset);
}

} // namespace game
