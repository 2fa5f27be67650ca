// Releases held input around each game-state test, in the binaries that link the input layer.
#include "src/input/InputManager.h"
#include "tests/support/GameState.h"

namespace {

const bool registered = [] {
    testsupport::UpperLayerResets().push_back([] { game::InputManager::SetBlocked(false); });
    return true;
}();

} // namespace
