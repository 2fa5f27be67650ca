// Registers the pixel renderer with the engine: the sprite-sheet loader and the component types that
// templates may hold (sprites, texts and their hit areas, the pixel camera, screen fitting, clip
// windows, movers, screen shakes and flicker). Call once at start-up, after the engine's own render
// types (engine::RegisterRenderTypes), before the first load.
#pragma once

namespace game {

void RegisterRenderComponents();

} // namespace game
