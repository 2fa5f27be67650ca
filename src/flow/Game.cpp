#include "src/flow/Game.h"

namespace game {

void RegisterComponents() {
    // Each subsystem adds its component types here as it lands.
}

} // namespace game
