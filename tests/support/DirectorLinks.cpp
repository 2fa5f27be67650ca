// Installs the scene director's links around each game-state test, as start-up installs them, in
// the binaries that link the director.
#include "src/flow/LowerLayerLinks.h"
#include "tests/support/GameState.h"

namespace {

const bool registered = [] {
    testsupport::UpperLayerResets().push_back(&game::InstallLowerLayerLinks);
    return true;
}();

} // namespace
