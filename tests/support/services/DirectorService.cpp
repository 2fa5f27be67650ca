// Starts the scene director, last as at start-up for the tests' RunningServices, in the binaries that link its layer.
#include "src/flow/SceneManager.h"
#include "tests/support/GameServices.h"

namespace {

const bool registered = [] {
    testsupport::ServiceStarters().push_back({7, [](engine::Scene& scene) {
        game::Manager::Start<game::SceneManager>(scene);
    }});
    return true;
}();

} // namespace
