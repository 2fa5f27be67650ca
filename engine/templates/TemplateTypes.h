// Registers the templates module with the engine at start-up: the template asset kind ("*.json",
// see docs/templates.md) with the resource loaders, and the scene's template operations
// (Scene::LoadScene, Scene::Instantiate, registered component type names; engine/core/SceneTemplates.h).
// Call once at start-up, before the first load; calling it again changes nothing.
#pragma once

namespace engine {

void RegisterTemplateTypes();

} // namespace engine
