/*
 * Supplies an object's mesh from either of two sources: one handed to SetMesh, or template arrays
 * that Awake builds into a Mesh. Setting a mesh on an awake filter, waking and destruction each
 * mark the object stale in the DrawList.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

void MeshFilter::Register() {
    RegisterComponent<MeshFilter>("MeshFilter")
        .Field("vertices", &MeshFilter::vertices_)
        .Field("uvs", &MeshFilter::uvs_)
        .Field("colors", &MeshFilter::colors_)
        .Field("triangles", &MeshFilter::triangles_);
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Before Awake no renderer of the object draws yet (and the filter may be on no object).
    if (awake_) {
        DrawList::Instance().MarkObjectStale(GetObject());
    }
}

void MeshFilter::OnDestroy() {
    DrawList::Instance().MarkObjectStale(GetObject());
}

void MeshFilter::Awake() {
    awake_ = true;
    DrawList::Instance().MarkObjectStale(GetObject());
    // A mesh set before waking wins over the template's arrays. Without vertices nothing is built,
    // even if triangles were given, and GetMesh stays null.
    if (mesh_ || vertices_.empty()) {
        return;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices_));
    mesh->SetUvs(std::move(uvs_));
    mesh->SetColors(std::move(colors_));
    mesh->SetTriangles(std::move(triangles_));
    mesh->RecalculateBounds();
    mesh_ = std::move(mesh);
}

} // namespace engine
