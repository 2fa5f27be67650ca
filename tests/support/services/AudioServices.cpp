// Starts the sound service and the achievements for the tests' RunningServices, in the binaries that link its layer.
#include "src/audio/AchievementManager.h"
#include "src/audio/AudioManager.h"
#include "tests/support/GameServices.h"

namespace {

const bool registered = [] {
    testsupport::ServiceStarters().push_back({1, [](engine::Scene& scene) {
        game::Manager::Start<game::AudioManager>(scene);
        game::Manager::Start<game::AchievementManager>(scene);
    }});
    return true;
}();

} // namespace
