// The scene's container object: holds what the scene's pieces share. For now the outline material
// that every sprite highlight draws with.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/resources/Asset.h"

#include <memory>

namespace game {

class ContainerObject : public engine::Component {
public:
    // The container of the scene, or null when the scene has none.
    static ContainerObject* singleton() { return instance.Get(); }

    // The outline material: the template's "HighlightMaterial" asset, else a plain material made on
    // first use.
    std::shared_ptr<engine::Material> HighlightMaterial();
    engine::Asset<engine::Material> highlightMaterialAsset;

    static void Register();

protected:
    void Awake() override { instance = engine::Ref<ContainerObject>(this); }

private:
    std::shared_ptr<engine::Material> highlightMaterial;
    static inline engine::Ref<ContainerObject> instance;
};

} // namespace game
