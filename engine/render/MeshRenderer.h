// Draws its object's mesh (MeshFilter) with a material, at the object's world transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/resources/Asset.h"

#include <memory>

namespace engine {

class Mesh;

// Depth: a smaller world z is nearer and drawn on top; renderers at equal z draw in creation order.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    // OnDisable has always given up the renderer's slot by now; this only makes sure of it.
    ~MeshRenderer() override;

    // The material as shared with every renderer that uses it (a material asset is shared by all its
    // users, as is a material handed to several renderers). Null draws nothing.
    const std::shared_ptr<Material>& SharedMaterial() const {
        return material_ || materialAsset_.Empty() ? material_ : LoadAssetMaterial();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first call, so changes stay on this object.
    const std::shared_ptr<Material>& OwnMaterial();

    // The mesh to draw: the object's MeshFilter's, or null.
    const Mesh* DrawnMesh() const;

    static void Register();

protected:
    // A renderer draws while it is enabled on an active object: it holds a DrawList slot so long.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawList;
    const std::shared_ptr<Material>& LoadAssetMaterial() const;

    mutable std::shared_ptr<Material> material_;
    bool ownCopy_ = false;
    // The template's "material" field: a material asset path, taken up on first use.
    Asset<Material> materialAsset_;
    // This renderer's place in DrawList::Entries(), -1 while it is not drawing.
    int drawSlot_ = -1;
};

} // namespace engine
