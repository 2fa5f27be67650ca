#include "src/ui/PlainSetObject.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void PlainSetObject::Register() {
    // No template fields: screens add it in code; copies of their objects (outlines) carry it along.
    engine::RegisterComponent<PlainSetObject>("PlainSetObject");
}

} // namespace game
