/*
 * Registers the marker's offset so that templates can set it by name.
 */
#include "src/flow/WebAnchor.h"

#include "engine/templates/ComponentRegistry.h"

namespace game {

void WebAnchor::Register() {
    engine::RegisterComponent<WebAnchor>("WebAnchor").Field("offset", &WebAnchor::offset);
}

} // namespace game
