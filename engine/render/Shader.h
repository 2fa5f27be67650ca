// The shaders the renderer knows: a fixed set of named drawing behaviours, not programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class ShaderKind {
    // Texture x vertex colour x material colour, alpha blended.
    Default,
    // As Default, but hides everything outside the material's "_clipping" (left, bottom, right, top,
    // world units).
    Clip,
};

// Shader names as materials and templates carry them. An empty name is the default shader.
inline constexpr std::string_view kDefaultShaderName = "Shaders/Default";
inline constexpr std::string_view kClipShaderName = "Shaders/Clip";

// The behaviour of a shader name, or none for a name the renderer does not know.
std::optional<ShaderKind> FindShader(std::string_view name);

// A shader asset ("Shaders/Clip.shader"): templates name shaders by resource path, and the asset's
// name is that path, which is what a material's shader is set to.
class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

} // namespace engine
