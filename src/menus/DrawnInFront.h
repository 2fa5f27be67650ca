// A screen that a menu opens over itself (a keyboard kept on the GUI, say) may sit behind that menu
// and its backdrop. While it is open it is moved nearer than the opener by a fixed depth, and put
// back where it was when it closes, so the GUI's other screens keep their own order.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class DrawnInFront {
public:
    DrawnInFront() = default;
    // Moves `shown` to the world depth of `opener` minus `nearer` (more negative is nearer).
    DrawnInFront(engine::Object& shown, const engine::Object& opener, float nearer);
    // Puts it back at the local depth it had (nothing when it is gone or was never moved).
    void Restore();

private:
    engine::Ref<engine::Object> shown;
    float localZ = 0;
    bool moved = false;
};

} // namespace game
