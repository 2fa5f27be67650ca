// Runs the routines of one scene: starts them, resumes them in the routine and end-of-frame steps
// of the frame when their wait is over, stops them with their owner component.
#pragma once

#include "engine/core/FramePhase.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, const FramePhase& phase) : time(time), phase(phase) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine synchronously up to its first wait; a routine without waits ends in here.
    // The owner must be alive; its routines stop when StopAll(owner) is called.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    // Ends every routine (scene teardown).
    void StopEverything();

    // Frame step 3: routines whose next frame, time or condition has come.
    void ResumeDue();
    // Frame step 6: routines waiting for the end of this frame.
    void ResumeEndOfFrame();

    // Routines not yet finished.
    std::size_t RunningCount() const;

private:
    // A routine with the component it belongs to (null for none).
    struct Scheduled : detail::RoutineState {
        Component* owner = nullptr;
    };

    bool IsDue(RoutineWait& wait) const;
    void Arm(RoutineWait& wait) const;
    void Step(Scheduled& state);
    void Finish(Scheduled& state);
    void Compact();

    const Time& time;
    const FramePhase& phase;
    std::vector<std::shared_ptr<Scheduled>> routines;
    int passDepth = 0;
};

} // namespace engine
