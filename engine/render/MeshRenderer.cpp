/*
 * Ties a renderer's DrawList slot to its enabled state and works out what it draws. The material
 * is the one set or copied here, else the template's asset; the mesh is looked up on the object's
 * filter at each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

// Fills the mutable cache from a const getter. If the asset gives null, the cache stays null and
// the next SharedMaterial call asks again.
const std::shared_ptr<Material>& MeshRenderer::LoadAssetMaterial() const {
    // Asset materials are shared by all their users, so a change made through one shows on all.
    material_ = std::const_pointer_cast<Material>(materialAsset_.Get());
    return material_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    DrawList::Instance().MarkStale(*this);
}

const std::shared_ptr<Material>& MeshRenderer::OwnMaterial() {
    // SharedMaterial also loads the asset into material_, which the copy below dereferences. With
    // no material, ownCopy_ stays false, so a later call can still copy.
    if (!ownCopy_ && SharedMaterial()) {
        material_ = material_->Copy();
        ownCopy_ = true;
        DrawList::Instance().MarkStale(*this);
    }
    return material_;
}

MeshRenderer::~MeshRenderer() {
    DrawList::Instance().Forget(*this);
}

void MeshRenderer::OnEnable() {
    DrawList::Instance().Add(*this);
}

void MeshRenderer::OnDisable() {
    DrawList::Instance().Remove(*this);
}

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = GetObject().GetComponent<MeshFilter>();
    return filter ? filter->GetMesh().get() : nullptr;
}

void MeshRenderer::Register() {
    RegisterComponent<MeshRenderer>("MeshRenderer").Field("material", &MeshRenderer::materialAsset_);
}

} // namespace engine
