// Steps a test scene frame by frame with its background loads finished before each frame, so a
// routine that loads content takes as many frames however fast the machine decodes.
#pragma once

#include "tests/support/FrameStepper.h"

#include "engine/resources/Resources.h"

namespace test {

// One frame, after every background load in flight has finished.
inline void StepAfterLoads(FrameStepper& frames, engine::Resources& resources) {
    resources.WaitForPending();
    frames.Step();
}

// Steps until the condition holds (looked at before each frame), at most `limit` frames; whether it
// holds in the end.
template <class Condition>
bool StepUntil(FrameStepper& frames, engine::Resources& resources, Condition condition, int limit = 3000) {
    for (int i = 0; i < limit && !condition(); ++i) {
        StepAfterLoads(frames, resources);
    }
    return condition();
}

} // namespace test
