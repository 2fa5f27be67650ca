// The game's services on a test's scene, started as start-up starts them (lowest layer first) and
// stopped in reverse order, in one pass, when the holder goes. Services are never made on first
// use, so a test that reaches one (directly, or through a menu, handler or printer waking) holds
// one of these, declared after whatever owns its scene.
//
// A test binary starts only the services of the layers it links: each layer's starter is a file of
// tests/support/services/ that vyn_test_binary adds where that layer is linked, so a binary of a
// low folder never references a higher one.
#pragma once

#include "src/state/Manager.h"
#include "tests/support/FrameStepper.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace testsupport {

// A layer's rank (lowest first, as start-up orders them) and what it starts.
using ServiceStarter = std::pair<int, void (*)(engine::Scene&)>;

inline std::vector<ServiceStarter>& ServiceStarters() {
    static std::vector<ServiceStarter> starters;
    return starters;
}

class RunningServices {
public:
    explicit RunningServices(engine::Scene& scene) {
        std::vector<ServiceStarter> starters = ServiceStarters();
        std::stable_sort(starters.begin(), starters.end(),
                         [](const ServiceStarter& a, const ServiceStarter& b) { return a.first < b.first; });
        for (const ServiceStarter& starter : starters) {
            starter.second(scene);
        }
    }
    RunningServices(const RunningServices&) = delete;
    RunningServices& operator=(const RunningServices&) = delete;
    ~RunningServices() { game::Manager::StopAll(); }
};

// A stepped scene (test::FrameStepper) with the game's services running on it from the start.
class ServiceFrames : public test::FrameStepper {
public:
    explicit ServiceFrames(double step = 1.0 / 60.0) : test::FrameStepper(step), services(Scene()) {}

private:
    RunningServices services;
};

} // namespace testsupport
