/*
 * Looks up and stores a material's named textures, floats and vectors, one map for each kind, so
 * the same name can exist in all three. The maps compare without converting, so a lookup builds no
 * string; storing does, because the map owns its keys.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    // A name stored with a null texture reads the same as a missing one.
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    textures_.insert_or_assign(std::string(name), std::move(texture));
}

bool Material::HasFloat(std::string_view name) const {
    return floats_.find(name) != floats_.end();
}

// A stored 0 looks like a missing property here; HasFloat tells them apart.
float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

bool Material::HasVector(std::string_view name) const {
    return vectors_.find(name) != vectors_.end();
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4{} : it->second;
}

void Material::SetVector(std::string_view name, Vector4 value) {
    vectors_.insert_or_assign(std::string(name), value);
}

} // namespace engine
