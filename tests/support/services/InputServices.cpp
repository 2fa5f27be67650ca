// Starts input dispatch for the tests' RunningServices, in the binaries that link its layer.
#include "src/input/InputManager.h"
#include "tests/support/GameServices.h"

namespace {

const bool registered = [] {
    testsupport::ServiceStarters().push_back({2, [](engine::Scene& scene) {
        game::Manager::Start<game::InputManager>(scene);
    }});
    return true;
}();

} // namespace
