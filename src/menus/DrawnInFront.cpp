/*
 * Shifts a screen in world depth but remembers its local depth, read before the shift, so
 * restoring works even if the parent has moved.
 */
#include "src/menus/DrawnInFront.h"

#include "engine/core/Object.h"

namespace game {

DrawnInFront::DrawnInFront(engine::Object& shown_, const engine::Object& opener, float nearer)
    : shown(&shown_), localZ(shown_.LocalPosition().z), moved(true) {
    engine::Vector3 at = shown_.Position();
    at.z = opener.Position().z - nearer;
    shown_.SetPosition(at);
}

void DrawnInFront::Restore() {
    if (!moved) {
        return;
    }
    // Cleared first, so a second call does nothing.
    moved = false;
    if (engine::Object* object = shown.Get()) {
        engine::Vector3 at = object->LocalPosition();
        at.z = localZ;
        object->SetLocalPosition(at);
    }
}

} // namespace game
