// Makes sure an object draws a mesh of its own: sprites and texts both build their quads into it.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace game::detail {

// Finds or adds the object's mesh renderer and mesh filter, and answers the filter's mesh in `mesh`.
// A filter without a mesh, or any filter when `replaceMesh` is set, gets a fresh mesh. `renderer`
// caches the renderer between calls and is looked up again once that renderer was destroyed.
inline void EnsureMeshHolder(engine::Object& object, engine::MeshRenderer*& renderer,
                             std::shared_ptr<engine::Mesh>& mesh, bool replaceMesh) {
    if (!renderer || renderer->IsDestroyed()) {
        renderer = object.GetOrAddComponent<engine::MeshRenderer>();
    }
    auto* filter = object.GetOrAddComponent<engine::MeshFilter>();
    if (!filter->GetMesh() || replaceMesh) {
        mesh = std::make_shared<engine::Mesh>();
        filter->SetMesh(mesh);
    } else {
        mesh = filter->GetMesh();
    }
}

} // namespace game::detail
