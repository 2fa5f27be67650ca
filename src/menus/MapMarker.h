// One location of the overworld map: the set it stands for (its template is the preview, its name
// the key the map and the character markers use), the name shown under the preview and where the
// preview sits in the window. Each build of the map marks it as a goal or not and records the goal
// sign or character marker it placed here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/resources/Asset.h"
#include "engine/templates/Template.h"

#include <string>

namespace engine {
class Object;
}

namespace game {

class TazzleSprite;

class MapMarker : public engine::Component {
public:
    engine::Asset<engine::Template> set;
    std::string displayName;
    engine::Vector3 displayOffset;
    bool isGoal = false;
    engine::Ref<engine::Object> marker;

    // The set's name: the name of its template's root; empty without a template.
    std::string SetName() const;
    // The location's own sprite (its marker drawing), or none.
    TazzleSprite* Sprite() const;
    // The set's miniature: a copy of `set` made under parent at `displayOffset` - (0, 0, 40), behind
    // the parent's own parts, and the parent's clipping window (when it has a ClippingWidget) applied
    // to it. None without a template. The map's preview window and the continue and load panels
    // show their set this way.
    engine::Object* PlaceMiniature(engine::Object& parent) const;

    static void Register();
};

} // namespace game
