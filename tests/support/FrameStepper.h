// Test double: a scene with its frame loop, stepped one frame or a fixed time at a time on a fake
// clock (1/60 s per frame unless changed). The scene is current while the stepper lives, and has the
// object templates installed as the game's start-up installs them.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/templates/TemplateTypes.h"

#include <cmath>

namespace test {

class FrameStepper {
public:
    explicit FrameStepper(double step = 1.0 / 60.0) : step(step), previous(engine::Scene::CurrentOrNull()) {
        engine::Scene::SetCurrent(&scene);
        engine::RegisterTemplateTypes();
    }
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;
    ~FrameStepper() { engine::Scene::SetCurrent(previous); }

    // Runs whole frames of `step` real seconds each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(step);
        }
    }
    // Runs frames until `seconds` of real time have passed (rounded to whole frames).
    void StepSeconds(double seconds) { Step(static_cast<int>(std::llround(seconds / step))); }
    void SetStep(double seconds) { step = seconds; }

    engine::Scene& Scene() { return scene; }
    engine::Engine& Engine() { return engine; }
    engine::Time& Time() { return scene.GetTime(); }

private:
    engine::Scene scene;
    engine::Engine engine{scene};
    double step;
    engine::Scene* previous;
};

} // namespace test
