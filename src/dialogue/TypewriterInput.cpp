// The printer's input: skip presses, the press lock-out and pausing.
#include "src/dialogue/Typewriter.h"

namespace game {

std::int64_t Typewriter::InputFlags() const {
    // SELECT | PAUSE | TAP | SKIP
    return 0x800061;
}

void Typewriter::HandleInput(const InputEvent&) {}

} // namespace game
