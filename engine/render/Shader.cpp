/*
 * Maps shader names to drawing behaviours by exact, case-sensitive comparison, so "shaders/clip"
 * finds none.
 */
#include "engine/render/Shader.h"

namespace engine {

std::optional<ShaderKind> FindShader(std::string_view name) {
    if (name.empty() || name == kDefaultShaderName) {
        return ShaderKind::Default;
    }
    if (name == kClipShaderName) {
        return ShaderKind::Clip;
    }
    return std::nullopt;
}

} // namespace engine
