// Starts the dialogue manager for the tests' RunningServices, in the binaries that link its layer.
#include "src/dialogue/DialogManager.h"
#include "tests/support/GameServices.h"

namespace {

const bool registered = [] {
    testsupport::ServiceStarters().push_back({5, [](engine::Scene& scene) {
        game::Manager::Start<game::DialogManager>(scene);
    }});
    return true;
}();

} // namespace
