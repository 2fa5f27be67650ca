// The game's entry points for the executable: what the engine must know of the game before it runs.
#pragma once

namespace engine {
class Scene;
}

namespace game {

// Registers every game component type with the engine's template factories and installs the scene
// director's side of the lower folders' interfaces. Call once, before the first template loads.
void RegisterComponents();

// Sets up the services that live for the whole run in the freshly loaded scene "Main": the object
// pools (sound channels among them), the achievement service, and the platform
// script loader's object with the games-services sign-in, then the scene director.
void StartServices(engine::Scene& scene);

} // namespace game
