// The game's entry points for the executable: what the engine must know of the game before it runs.
#pragma once

namespace game {

// Registers every game component type with the engine's template factories. Call once, before the
// first template loads.
void RegisterComponents();

} // namespace game
