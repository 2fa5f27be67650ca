// Starts the drinks bar and the shooting grid for the tests' RunningServices, where their layer is linked.
#include "src/minigames/DrinkManager.h"
#include "src/minigames/TargetManager.h"
#include "tests/support/GameServices.h"

namespace {

const bool registered = [] {
    testsupport::ServiceStarters().push_back({6, [](engine::Scene& scene) {
        game::Manager::Start<game::DrinkManager>(scene);
        game::Manager::Start<game::TargetManager>(scene);
    }});
    return true;
}();

} // namespace
