// The scene director's side of the interfaces that the printer, the dialogue manager and the screens
// below it declare (src/dialogue/DialogueDirector.h, src/menus/ScreenDirector.h,
// src/puzzles/TunnelDirector.h), and the binding of the screens' printer tags.
#pragma once

namespace game {

// Installs the director's implementations of those interfaces and binds every screen folder's
// handlers into the printer's tag table. The director's Init calls it, so it runs before any
// dialogue; running it again changes nothing.
void InstallScreenLayerLinks();

} // namespace game
