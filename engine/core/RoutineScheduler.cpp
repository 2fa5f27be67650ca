/*
 * Steps the scene's routines. Start wraps each one in a shared Scheduled record and runs it to its
 * first wait; from then on ResumeDue and ResumeEndOfFrame walk the list, ask IsDue about the
 * current wait and Step those that are due, while Arm stamps each fresh wait with its frame and
 * time. Finish only marks a record, and Compact drops it once no pass is walking the list. An
 * unfinished record with an owner counts one in the owner's routineCount.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {

// Game time is a sum of frame deltas; a wait due at exactly a frame boundary must not slip a frame
// over rounding.
constexpr double timeTolerance = 1e-6;

} // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid() || routine.IsDone()) {
        return {};
    }
    auto state = std::make_shared<Scheduled>();
    state->routine = std::move(routine);
    state->owner = owner;
    // Counted before the first step, because a routine without waits finishes inside Step and
    // lowers the count again there.
    if (owner) {
        ++owner->routineCount;
    }
    routines.push_back(state);
    Step(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    // Every handle's state was made by Start, as a Scheduled.
    if (handle.state && !handle.state->finished) {
        Finish(static_cast<Scheduled&>(*handle.state));
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner || owner->routineCount == 0) {
        return;
    }
    for (std::size_t i = 0; i < routines.size() && owner->routineCount > 0; ++i) {
        auto& state = *routines[i];
        if (!state.finished && state.owner == owner) {
            Finish(state);
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (!routines[i]->finished) {
            Finish(*routines[i]);
        }
    }
    // During a pass the records must stay: ResumeDue and ResumeEndOfFrame hold a raw pointer into
    // the list across Step. Compact removes them when the pass ends.
    if (passDepth == 0) {
        routines.clear();
    }
}

// Must run once per routine, as a second call would lower the owner's count twice.
void RoutineScheduler::Finish(Scheduled& state) {
    state.finished = true;
    if (state.owner) {
        --state.owner->routineCount;
    }
    // A routine that stops itself (or its owner) is still on the stack; its frame goes when the
    // step returns.
    if (!state.running) {
        state.routine = Routine();
    }
}

void RoutineScheduler::Arm(RoutineWait& wait) const {
    wait.armed = true;
    wait.frame = time.FrameCount();
    switch (wait.kind) {
    case RoutineWait::Kind::Seconds:
        // Kept as a point in time: a wait of 2 seconds armed at 10 is due at 12.
        wait.due = time.Now() + wait.seconds;
        break;
    case RoutineWait::Kind::RealSeconds:
        wait.due = time.RealNow() + wait.seconds;
        break;
    case RoutineWait::Kind::EndOfFrame:
        // Reached before this frame's end-of-frame step: fires in it; else in the next frame's.
        if (phase == FramePhase::Idle || phase == FramePhase::EndOfFrame || phase == FramePhase::Destroy) {
            // Without the extra frame, a routine started during the end-of-frame pass of frame 7
            // would be resumed again by that same pass.
            wait.frame = time.FrameCount() + 1;
        }
        break;
    default:
        break;
    }
}

bool RoutineScheduler::IsDue(RoutineWait& wait) const {
    const std::int64_t frame = time.FrameCount();
    if (phase == FramePhase::EndOfFrame) {
        return wait.kind == RoutineWait::Kind::EndOfFrame && frame >= wait.frame;
    }
    switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return frame > wait.frame;
    case RoutineWait::Kind::Seconds:
        // The frame test makes even a wait of zero seconds last until a later frame.
        return frame > wait.frame && time.Now() + timeTolerance >= wait.due;
    case RoutineWait::Kind::RealSeconds:
        return frame > wait.frame && time.RealNow() + timeTolerance >= wait.due;
    case RoutineWait::Kind::Until:
        return !wait.predicate || wait.predicate();
    case RoutineWait::Kind::While:
        return !wait.predicate || !wait.predicate();
    case RoutineWait::Kind::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::Step(Scheduled& state) {
    state.running = true;
    bool alive = false;
    try {
        // After an exception `alive` is still false, so the routine is logged and then finished
        // like one that ran to its end.
        alive = state.routine.MoveNext();
    } catch (...) {
        Scene::LogException(state.owner, "routine");
    }
    state.running = false;
    if (state.finished) {
        state.routine = Routine(); // stopped from inside its own step
        return;
    }
    if (!alive) {
        Finish(state);
        return;
    }
    RoutineWait& wait = state.routine.CurrentWait();
    if (!wait.armed) {
        Arm(wait);
    }
}

void RoutineScheduler::ResumeDue() {
    ++passDepth;
    // Routines started during the pass are appended and seen too; their fresh waits are not due.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        Scheduled* state = routines[i].get();
        if (state->finished || state->running) {
            continue;
        }
        bool due = false;
        try {
            due = IsDue(state->routine.CurrentWait());
        } catch (...) {
            Scene::LogException(state->owner, "routine wait condition");
            // A condition that throws ends its routine; left waiting, it would be asked again on
            // the next pass.
            Finish(*state);
            continue;
        }
        if (due) {
            Step(*state);
        }
    }
    --passDepth;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++passDepth;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        Scheduled* state = routines[i].get();
        if (state->finished || state->running) {
            continue;
        }
        // Needs the phase to read EndOfFrame, since IsDue refuses these waits in other phases. In
        // that phase it calls no predicate, hence no guard against exceptions here.
        if (IsDue(state->routine.CurrentWait())) {
            Step(*state);
        }
    }
    --passDepth;
    Compact();
}

void RoutineScheduler::Compact() {
    if (passDepth == 0) {
        std::erase_if(routines, [](const auto& state) { return state->finished; });
    }
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines.begin(), routines.end(), [](const auto& state) { return !state->finished; }));
}

} // namespace engine
