/*
 * Registers the loaders for texture, material and shader assets, and the render components that
 * templates can name. A material loads in two steps: DecodeMaterial turns JSON into a
 * MaterialRecipe, then FinishMaterial makes the Material and looks up its textures. The steps hand
 * their result on as a shared_ptr<void>, so both must agree on the type behind it. Textures and
 * shaders are complete after decoding and have no finish step.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayImage.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/templates/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {
namespace {

// A material file as read on the loading thread; its textures are looked up on the game thread.
struct MaterialRecipe {
    Material material;
    // Texture name to asset path. "mainTexture" and an entry under "textures" with the name
    // kMainTexture share one slot; the JSON object iterates in key order, so the entry under
    // "textures" comes later and wins.
    std::map<std::string, std::string> texturePaths;
};

// Names the source in failure messages: path "fx/glow" with a file ending in ".mat" gives
// "fx/glow.mat".
std::string FileName(const AssetSource& source) {
    return source.path + source.file.extension().string();
}

Result<std::shared_ptr<void>> DecodeMaterial(const AssetSource& source) {
    const std::string file = FileName(source);
    // With exceptions turned off by the last argument, malformed text comes back as a discarded
    // value, which the check below turns into a failure.
    nlohmann::json json = nlohmann::json::parse(source.bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return Fail(file + ": not a JSON object");
    }
    FieldParseContext context(file, source.resources);
    auto recipe = std::make_shared<MaterialRecipe>();
    recipe->material.SetName(source.path);
    for (const auto& [key, value] : json.items()) {
        // Each key, and each name inside a group, is pushed before its value is read and popped
        // after it. The failing returns may skip Pop because the context is local to this call.
        context.Push(key);
        if (key == "shader" || key == "mainTexture") {
            if (!value.is_string()) {
                return context.Fail("expected a text");
            }
            if (key == "shader") {
                recipe->material.SetShader(value.get<std::string>());
            } else {
                // Only the path is kept here, since textures are looked up later, on the game
                // thread.
                recipe->texturePaths[std::string(Material::kMainTexture)] = value.get<std::string>();
            }
        } else if (key == "color") {
            auto color = FieldCodec<Color>::Parse(value, context);
            if (!color) {
                return std::move(color).TakeFailure();
            }
            recipe->material.SetColor(color.Value());
        } else if (key == "floats" || key == "vectors" || key == "textures") {
            if (!value.is_object()) {
                return context.Fail("expected an object of named values");
            }
            for (const auto& [name, item] : value.items()) {
                context.Push(name);
                if (key == "floats") {
                    if (!item.is_number()) {
                        return context.Fail("expected a number");
                    }
                    recipe->material.SetFloat(name, item.get<float>());
                } else if (key == "vectors") {
                    auto vector = FieldCodec<Vector4>::Parse(item, context);
                    if (!vector) {
                        return std::move(vector).TakeFailure();
                    }
                    recipe->material.SetVector(name, vector.Value());
                } else {
                    if (!item.is_string()) {
                        return context.Fail("expected a texture path");
                    }
                    recipe->texturePaths[name] = item.get<std::string>();
                }
                context.Pop();
            }
        } else {
            // An unknown key fails the whole material, so a misspelt "colour" is reported instead
            // of being ignored.
            return context.Fail("unknown material key");
        }
        context.Pop();
    }
    // The void pointer keeps the recipe's own deleter, so the recipe is still destroyed as a
    // MaterialRecipe.
    return std::shared_ptr<void>(std::move(recipe));
}

Result<std::shared_ptr<void>> FinishMaterial(std::shared_ptr<void> decoded, const AssetSource&) {
    // This cast is unchecked: it holds only because the material loader pairs this function with
    // DecodeMaterial.
    auto recipe = std::static_pointer_cast<MaterialRecipe>(decoded);
    auto material = std::make_shared<Material>(recipe->material);
    // Without a current Resources every named texture is set to null, and the material is still
    // returned.
    Resources* resources = Resources::CurrentOrNull();
    for (const auto& [name, path] : recipe->texturePaths) {
        // A missing texture is logged by the loader; the material then draws nothing.
        auto texture = resources ? resources->Load<Texture>(path) : nullptr;
        material->SetTexture(name, std::const_pointer_cast<Texture>(texture));
    }
    return std::shared_ptr<void>(std::move(material));
}

} // namespace

void RegisterRenderTypes() {
    AssetLoaders::Register<Texture>({
        .kind = "texture",
        .extensions = {".png"},
        .decode = [](const AssetSource& source) -> Result<std::shared_ptr<void>> {
            auto texture = Texture::FromPng(std::as_bytes(std::span(source.bytes)), FileName(source));
            if (!texture) {
                return std::move(texture).TakeFailure();
            }
            // The name must be set before the next line moves the texture out of the result.
            texture.Value()->SetName(source.path);
            return std::shared_ptr<void>(std::move(texture).Value());
        },
        .finish = {},
    });
    AssetLoaders::Register<Material>({
        .kind = "material",
        .extensions = {".mat"},
        .decode = DecodeMaterial,
        .finish = FinishMaterial,
    });
    AssetLoaders::Register<Shader>({
        .kind = "shader",
        .extensions = {".shader"},
        .decode = [](const AssetSource& source) -> Result<std::shared_ptr<void>> {
            // A shader is made from its path alone; the bytes of the file are not read here.
            return std::shared_ptr<void>(std::make_shared<Shader>(source.path));
        },
        .finish = {},
    });
    MeshFilter::Register();
    MeshRenderer::Register();
    Camera::Register();
    OverlayImage::Register();
    ParticleEffect::Register();
}

} // namespace engine
