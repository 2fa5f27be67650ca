// The game's services on a test's scene, started as start-up starts them (game::StartManagers) and
// stopped in reverse order, in one pass, when the holder goes. Services are never made on first
// use, so a test that reaches one (directly, or through a menu, handler or printer waking) holds
// one of these, declared after whatever owns its scene.
#pragma once

#include "engine/core/Scene.h"
#include "src/flow/Game.h"
#include "tests/support/FrameStepper.h"

namespace testsupport {

class RunningServices {
public:
    explicit RunningServices(engine::Scene& scene) { game::StartManagers(scene); }
    RunningServices(const RunningServices&) = delete;
    RunningServices& operator=(const RunningServices&) = delete;
    ~RunningServices() { game::StopServices(); }
};

// A stepped scene (test::FrameStepper) with the game's services running on it from the start.
class ServiceFrames : public test::FrameStepper {
public:
    explicit ServiceFrames(double step = 1.0 / 60.0) : test::FrameStepper(step), services(Scene()) {}

private:
    RunningServices services;
};

} // namespace testsupport
