// Registers the render module's asset kinds and component types with the resource loaders and the
// template factories. Call once at start-up, before the first load.
//
// Asset kinds: textures ("*.png"), materials ("*.mat", JSON, see docs/rendering.md) and shaders
// ("*.shader": the file only has to exist; its resource path is the shader's name).
// Components: MeshFilter, MeshRenderer, Camera, OverlayImage.
#pragma once

namespace engine {

void RegisterRenderTypes();

} // namespace engine
