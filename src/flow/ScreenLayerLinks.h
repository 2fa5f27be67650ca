// The scene director's side of the interfaces that the printer, the dialogue manager and the screens
// below it declare (src/dialogue/DialogueDirector.h, src/menus/ScreenDirector.h,
// src/puzzles/TunnelDirector.h), and the binding of the screens' printer tags.
#pragma once

namespace game {

// Installs the director's implementations of those interfaces and binds every screen folder's
// handlers into the printer's tag table. Start-up (RegisterComponents) and the director's Init call
// it, so it has run before any scene object wakes or any dialogue runs. Each call installs the same
// adapters again, replacing whatever was installed: a test that installs a fake does so after the
// director exists.
void InstallScreenLayerLinks();

} // namespace game
