#include "src/flow/GUIObjects.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void GUIObjects::Register() {
    engine::RegisterComponent<GUIObjects>("GUIObjects").Field("offset", &GUIObjects::offset);
}

} // namespace game
