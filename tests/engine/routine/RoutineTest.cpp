/*
 * Checks how routines start, wait, stop, fail and nest. Most tests start a routine on a Host
 * component, step frames through the stepper and compare the component's log with the order
 * expected. The manual tests have no scene and drive a routine with MoveNext, where waits are
 * stepped past and exceptions reach the caller.
 */
#include "engine/routine/Routine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ::testing::ElementsAre;

// The routines write to the log member, so it shows how far each one came and, when several run,
// in which order.
class Host : public engine::Component {
public:
    std::vector<std::string> log;

    // Uses one frame for each step. With count 2, "step 0" comes at the start, "step 1" in the
    // first frame after it and "done" in the second.
    engine::Routine Steps(int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back("step " + std::to_string(i));
            co_await engine::NextFrame();
        }
        log.push_back("done");
    }
    engine::Routine Immediate() {
        log.push_back("ran");
        // Makes the function a coroutine although it never waits.
        co_return;
    }
    engine::Routine Throws() {
        // With this wait first, the exception comes out of a later frame step and not out of
        // StartRoutine.
        co_await engine::NextFrame();
        throw std::runtime_error("bad step");
    }
    engine::Routine CatchesInner() {
        try {
            co_await Throws();
        } catch (const std::runtime_error& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
    engine::Routine HidesItself() {
        co_await engine::NextFrame();
        // Deactivating does not cut off the code that is running. The routine goes on to its next
        // wait and is ended there, so the last line is not reached.
        GetObject().SetActive(false);
        log.push_back("still running to the next wait");
        co_await engine::NextFrame();
        log.push_back("never");
    }
    engine::Routine WaitsFor(engine::RoutineHandle other) {
        co_await other;
        log.push_back("other ended at frame " + std::to_string(GetTime().FrameCount()));
    }
};

// Members are initialised in the order declared, so the stepper exists before the host's object is
// created. Host is a plain pointer that the fixture does not own.
struct RoutineTest : ::testing::Test {
    test::FrameStepper stepper;
    Host* host = engine::Object::Create("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, StartRunsSynchronouslyUpToTheFirstWait) {
    auto handle = host->StartRoutine(host->Steps(2));
    EXPECT_THAT(host->log, ElementsAre("step 0"));
    EXPECT_TRUE(handle.IsRunning());
    stepper.Step(2);
    EXPECT_THAT(host->log, ElementsAre("step 0", "step 1", "done"));
    EXPECT_TRUE(handle.IsDone());

    auto immediate = host->StartRoutine(host->Immediate());
    EXPECT_TRUE(immediate.IsDone()) << "a routine without waits completes inside StartRoutine";
    EXPECT_EQ(host->log.back(), "ran");
}

TEST_F(RoutineTest, StopRoutineAndStopAllRoutines) {
    auto first = host->StartRoutine(host->Steps(5));
    auto second = host->StartRoutine(host->Steps(5));
    // Stopped before any frame has passed, so the first routine leaves just its "step 0" and the
    // second one goes on alone.
    host->StopRoutine(first);
    stepper.Step();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    host->StopAllRoutines();
    EXPECT_FALSE(second.IsRunning());
    const auto before = host->log.size();
    stepper.Step(3);
    EXPECT_EQ(host->log.size(), before);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObject) {
    auto running = host->StartRoutine(host->Steps(10));
    stepper.Scene().Destroy(&host->GetObject());
    stepper.Step();
    // After the destroy, the handle is all that is asked; the host pointer must not be used any
    // more.
    EXPECT_FALSE(running.IsRunning());
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectStopsAtItsNextWait) {
    auto handle = host->StartRoutine(host->HidesItself());
    stepper.Step(3);
    EXPECT_THAT(host->log, ElementsAre("still running to the next wait"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineIsLoggedAndTheFrameGoesOn) {
    test::LogCapture log;
    auto failing = host->StartRoutine(host->Throws());
    // Started after the failing routine. It has to reach "done" in frame 3, which shows that the
    // exception in frame 1 did not keep the others from running.
    auto other = host->StartRoutine(host->Steps(3));
    stepper.Step(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(log.Count("exception in routine of Host/Host: bad step"), 1);
    EXPECT_EQ(host->log.back(), "done");
}

TEST_F(RoutineTest, AnOuterRoutineCanCatchWhatItsInnerRoutineThrew) {
    test::LogCapture log;
    // The handle is dropped here, and the routine runs on without it.
    host->StartRoutine(host->CatchesInner());
    stepper.Step();
    EXPECT_THAT(host->log, ElementsAre("caught bad step"));
    // An exception caught by the outer routine is not reported, as it never leaves the routine
    // that was started.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(RoutineTest, AwaitingAHandleResumesInTheFrameTheOtherEnded) {
    auto other = host->StartRoutine(host->Steps(2)); // ends in frame 2's routine step
    host->StartRoutine(host->WaitsFor(other));
    stepper.Step(3);
    // Three frames are stepped, so a waiter that resumed one frame late would show up here as
    // "frame 3".
    EXPECT_THAT(host->log, ElementsAre("step 0", "step 1", "done", "other ended at frame 2"));
}

// Holds a reference to the log across its wait, so the vector must outlive the routine.
engine::Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner 1");
    co_await engine::Seconds(100);
    log.push_back("inner 2");
}

engine::Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer 1");
    co_await engine::Seconds(1000);
    co_await Inner(log);
    log.push_back("outer 2");
}

TEST(RoutineManualTest, MoveNextStepsPastEachWaitWithoutHonouringIt) {
    std::vector<std::string> log;
    engine::Routine routine = Outer(log);
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_THAT(log, ElementsAre("outer 1"));
    // This call skips the 1000 seconds, enters the inner routine and stops at its wait of 100
    // seconds.
    EXPECT_TRUE(routine.MoveNext()) << "the inner routine's wait counts as a step of its own";
    EXPECT_THAT(log, ElementsAre("outer 1", "inner 1"));
    // Ends the inner routine and, in the same call, the rest of the outer one. No wait is left to
    // stop at, so the answer is false.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_THAT(log, ElementsAre("outer 1", "inner 1", "inner 2", "outer 2"));
    EXPECT_TRUE(routine.IsDone());
    // Calling it again on an ended routine is allowed and answers false.
    EXPECT_FALSE(routine.MoveNext());
}

engine::Routine FailsAtOnce() {
    throw std::logic_error("from the first step");
    // Never reached, but without it the function would be no coroutine and would throw when
    // called, before there was a routine to step.
    co_return;
}

TEST(RoutineManualTest, MoveNextPassesExceptionsToTheCaller) {
    engine::Routine routine = FailsAtOnce();
    // Creating the routine runs none of its body, so the exception first appears here. The routine
    // counts as done afterwards.
    EXPECT_THROW(routine.MoveNext(), std::logic_error);
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothing) {
    test::LogCapture log;
    host->GetObject().SetActive(false);
    auto handle = host->StartRoutine(host->Steps(1));
    EXPECT_FALSE(handle.IsRunning());
    // A start runs up to the first wait at once, so an empty log proves that not even "step 0"
    // ran.
    EXPECT_TRUE(host->log.empty());
    EXPECT_TRUE(log.Contains("routine not started"));
}

} // namespace
