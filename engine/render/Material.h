// A material: the shader a mesh draws with, its main texture, colour and named properties.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Materials are shared: every renderer holding the same pointer draws with the same state, so a
// change made for one sprite shows on all of them. `Copy` makes a run-time copy that changes alone.
class Material {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";

    Material() = default;
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    // A new material with this one's shader, colour, textures and properties; textures are shared.
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // A shader name from Shader.h; unknown names draw as the default shader.
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // A float or 4-vector property exists once the material asset or a SetFloat/SetVector gave it;
    // reading one that does not exist answers 0.
    bool HasFloat(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasVector(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);

private:
    std::string name_;
    std::string shader_;
    Color color_ = Color{1, 1, 1, 1};
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

} // namespace engine
