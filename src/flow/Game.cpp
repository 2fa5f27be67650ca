#include "src/flow/Game.h"

#include "src/flow/GUIObjects.h"
#include "src/render/RenderComponents.h"

namespace game {

void RegisterComponents() {
    // Each subsystem adds its component types here as it lands.
    RegisterRenderComponents();
    GUIObjects::Register();
}

} // namespace game
