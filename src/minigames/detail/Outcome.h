// The mini-games' outcome slots: parameterless callbacks that the story's tags bind to dialogue
// requests and that a screen runs when it reports that outcome.
#pragma once

#include <functional>

namespace game {

using Outcome = std::function<void()>;

namespace minigames {

// Runs the slot when it is bound. The call runs on a copy: the dialogue it starts may clear or rebind
// the very slot (a tag that ends the game), which must not destroy the callback while it runs.
inline bool Fire(const Outcome& slot) {
    if (!slot) {
        return false;
    }
    const Outcome call = slot;
    call();
    return true;
}

} // namespace minigames
} // namespace game
