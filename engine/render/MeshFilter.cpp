#include "engine/render/MeshFilter.h"

#include "engine/templates/ComponentRegistry.h"

namespace engine {

void MeshFilter::Register() {
    RegisterComponent<MeshFilter>("MeshFilter")
        .Field("vertices", &MeshFilter::vertices_)
        .Field("uvs", &MeshFilter::uvs_)
        .Field("colors", &MeshFilter::colors_)
        .Field("triangles", &MeshFilter::triangles_);
}

void MeshFilter::Awake() {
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
