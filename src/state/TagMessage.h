// The one way a markup tag sends a by-name message to a scene object, shared by the printer's, the
// menus' and the set objects' sendMessage tags.
#pragma once

#include "src/state/TagFieldResult.h"

namespace engine {
class Scene;
}

namespace game {

// Sends the operation named by "message" (with the optional "messageString" as its argument) to the
// scene object named by "target". Script text reaches only the operations components publish for
// messages. False, and logged, when a key is missing or no object has that name.
bool SendTagMessage(engine::Scene& scene, const TagFieldResult& fields);

} // namespace game
