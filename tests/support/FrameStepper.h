// Runs the frames of a scene by hand with a fixed step, in the engine's frame order, for tests of
// components and routines.
#pragma once

#include "engine/core/FramePhase.h"
#include "engine/core/Scene.h"

namespace testsupport {

class FrameStepper {
public:
    explicit FrameStepper(engine::Scene& scene, double step = 1.0 / 60.0) : scene(scene), step(step) {}

    // One whole frame: starts, updates, routines, late updates, end-of-frame routines, destroys.
    void Frame() {
        scene.GetTime().BeginFrame(step);
        Run(engine::FramePhase::Start, [&] { scene.RunStarts(); });
        Run(engine::FramePhase::Update, [&] { scene.RunUpdates(); });
        Run(engine::FramePhase::Routines, [&] { scene.ResumeRoutines(); });
        Run(engine::FramePhase::LateUpdate, [&] { scene.RunLateUpdates(); });
        Run(engine::FramePhase::EndOfFrame, [&] { scene.ResumeEndOfFrameRoutines(); });
        Run(engine::FramePhase::Destroy, [&] { scene.FlushDestroys(); });
        scene.SetPhase(engine::FramePhase::Idle);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Frames until the scaled game time has gone on by at least `seconds`.
    void Seconds(double seconds) {
        const double end = scene.GetTime().Now() + seconds;
        while (scene.GetTime().Now() < end) {
            Frame();
        }
    }

private:
    template <class F>
    void Run(engine::FramePhase phase, F&& pass) {
        scene.SetPhase(phase);
        pass();
    }

    engine::Scene& scene;
    double step;
};

} // namespace testsupport
