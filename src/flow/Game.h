// The game's entry points for the executable: what the engine must know of the game before it runs.
#pragma once

namespace engine {
class Scene;
}

namespace game {

// Registers every game component type with the engine's template factories and installs the scene
// director's side of the lower folders' interfaces. Call once, before the first template loads.
void RegisterComponents();

// Starts the game's services, each once, in layer order (sound, achievements, input, animation,
// the menu stack, dialogue, drinks, the shooting grid, then the scene director), under the scene's
// root "Managers", kept across scene loads. Tests call this for a scene of their own.
void StartManagers(engine::Scene& scene);

// How a run begins: the whole start-up (the platform script loader reads the setup scripts, starts
// the games-services sign-in and opens the scene "Main", whose start-up component goes on to the
// splash), or a scene that the caller opens itself (authors and tests), with the sign-in only.
enum class StartMode { StartUp, DirectScene };

// Sets up what lives for the whole run, before the first scene loads (its objects reach the
// services as they wake): the object pools (sound channels among them), the services
// (StartManagers), and the platform script loader's object, kept across scene loads, with the
// loader itself (StartUp) or only the games-services sign-in (DirectScene).
void StartServices(engine::Scene& scene, StartMode mode);

// Stops the services in the reverse order of their start, in one pass; the application calls it
// when the frame loop ends, before the scene goes, and so do the tests that started them.
void StopServices();

} // namespace game
