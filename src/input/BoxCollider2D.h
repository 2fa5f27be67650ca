// A rectangular 2D hit box on its object: `size` around the centre `offset`, in the object's local
// units (the pixel camera makes them art pixels).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Object;
}

namespace game {

class BoxCollider2D : public engine::Component {
public:
    engine::Vector2 size{1, 1};
    engine::Vector2 offset;

    // Whether a world point lies in the box (edges included).
    bool Contains(engine::Vector3 worldPoint) const;

    // Adds a box over the object's drawn mesh (one art pixel at its origin when it draws nothing), for
    // the hit areas that menus give objects without one.
    static BoxCollider2D* AddOverMesh(engine::Object& object);

    static void Register();
};

} // namespace game
