/*
 * Tests a world point against the listed boxes, stopping at the first hit, and counts the live
 * ones; an entry whose box is gone is skipped in both.
 */
#include "src/ui/CursorCollider.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

bool CursorCollider::Contains(engine::Vector3 worldPoint) const {
    for (const auto& box : Colliders) {
        if (box && box->Contains(worldPoint)) {
            return true;
        }
    }
    return false;
}

void CursorCollider::Refresh() {
    refreshedBoxes_ = 0;
    for (const auto& box : Colliders) {
        refreshedBoxes_ += box ? 1 : 0;
    }
}

void CursorCollider::Register() {
    engine::RegisterComponent<CursorCollider>("CursorCollider");
}

} // namespace game
