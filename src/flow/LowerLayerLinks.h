// The director's side of the interfaces that the folders below it declare (the store's
// StoreDirector, input's InputDirector, render's RenderDirector, ui's MenuDirector and
// SetMenuDirector): one adapter each, forwarding to the scene director.
#pragma once

namespace game {

// Installs every adapter; the director calls it when it starts. The adapters live for the whole
// run, so a later director (after a scene load) is reached the same way.
void InstallLowerLayerLinks();

} // namespace game
