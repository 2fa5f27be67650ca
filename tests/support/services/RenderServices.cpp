// Starts the scripted animations for the tests' RunningServices, in the binaries that link its layer.
#include "src/render/AnimationManager.h"
#include "tests/support/GameServices.h"

namespace {

const bool registered = [] {
    testsupport::ServiceStarters().push_back({3, [](engine::Scene& scene) {
        game::Manager::Start<game::AnimationManager>(scene);
    }});
    return true;
}();

} // namespace
