/*
 * Tests world points against a box held in local units, and fits such a box to a mesh.
 */
#include "src/input/BoxCollider2D.h"

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/templates/ComponentRegistry.h"

#include <cmath>

namespace game {

bool BoxCollider2D::Contains(engine::Vector3 worldPoint) const {
    // The inverse transform makes this test follow the object's rotation and scale, unlike
    // CursorCollider's rectangles.
    const engine::Vector3 local = GetObject().InverseTransformPoint(worldPoint);
    return std::fabs(local.x - offset.x) <= size.x / 2 && std::fabs(local.y - offset.y) <= size.y / 2;
}

BoxCollider2D* BoxCollider2D::AddOverMesh(engine::Object& object) {
    auto* box = object.AddComponent<BoxCollider2D>();
    if (const auto* filter = object.GetComponent<engine::MeshFilter>(); filter && filter->GetMesh()) {
        const engine::Rect bounds = filter->GetMesh()->Bounds();
        box->size = {bounds.width, bounds.height};
        // Bounds give a corner but offset is a centre: x 2 with width 6 gives an offset x of 5.
        box->offset = {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
    return box;
}

void BoxCollider2D::Register() {
    engine::RegisterComponent<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size)
        .Field("offset", &BoxCollider2D::offset);
}

} // namespace game
