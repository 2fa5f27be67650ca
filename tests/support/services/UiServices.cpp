// Starts the menu stack for the tests' RunningServices, in the binaries that link its layer.
#include "src/ui/MenuManager.h"
#include "tests/support/GameServices.h"

namespace {

const bool registered = [] {
    testsupport::ServiceStarters().push_back({4, [](engine::Scene& scene) {
        game::Manager::Start<game::MenuManager>(scene);
    }});
    return true;
}();

} // namespace
