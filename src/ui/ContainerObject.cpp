/*
 * Gives the scene one highlight material, made on the first HighlightMaterial call and handed to
 * later callers too. It is built from a copy, so renaming it leaves the asset alone.
 */
#include "src/ui/ContainerObject.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

std::shared_ptr<engine::Material> ContainerObject::HighlightMaterial() {
    if (!highlightMaterial) {
        const auto asset = highlightMaterialAsset.Get();
        highlightMaterial = asset ? asset->Copy() : std::make_shared<engine::Material>();
        highlightMaterial->SetName("HighlightMaterial");
    }
    return highlightMaterial;
}

void ContainerObject::Register() {
    engine::RegisterComponent<ContainerObject>("ContainerObject")
        .Field("HighlightMaterial", &ContainerObject::highlightMaterialAsset);
}

} // namespace game
