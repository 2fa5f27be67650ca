// When each kind of wait resumes, by the frame step in which it was reached.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "tests/support/FrameStepper.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace {

using engine::FramePhase;

// One row of the table: where the wait is reached, how fast time runs, and the frame and step in
// which the code after it must go on.
struct WaitCase {
    const char* name;
    // The wait to test, built when the routine reaches it.
    std::function<engine::Routine(engine::Scene&)> body;
    FramePhase startIn; // Idle: before the first frame; else that step of frame 1
    float timeScale;
    std::int64_t resumeFrame; // 0: not within 200 frames
    FramePhase resumePhase;
};

// gtest uses this to print the parameter by its name; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const WaitCase& c) {
    return out << c.name;
}

struct Resumed {
    std::int64_t frame = 0;
    FramePhase phase = FramePhase::Idle;
};

// Runs the case body, then notes where it went on.
engine::Routine Probe(engine::Scene& scene, const WaitCase& c, std::optional<Resumed>& resumed) {
    // A body that ends without suspending lets this routine go on at once, so the same frame and
    // step are noted. The references to the case and the result must stay valid across the wait.
    co_await c.body(scene);
    resumed = Resumed{scene.GetTime().FrameCount(), scene.Phase()};
}

// Wraps a single wait in a routine, so that cases with one wait and cases with a whole routine
// share one body type. The wait is taken by value and so lives in the coroutine's own frame.
engine::Routine Wait(engine::WaitFor wait) {
    co_await std::move(wait);
}

// Starts the probe in the frame step that the case names. Update and LateUpdate have a callback
// for it; the routine step and the end of the frame have none, so Start launches a helper routine
// that waits its way there.
class Starter : public engine::Component {
public:
    // Both pointers are set by the test after the component is added and before the first step,
    // since the callbacks follow them without a null check.
    const WaitCase* testCase = nullptr;
    std::optional<Resumed>* resumed = nullptr;
    bool done = false;

    // Update and LateUpdate come round every frame, so the flag keeps a second probe from
    // starting. StartRoutine runs up to the first wait at once, which means the tested wait is
    // reached in the very step that called Begin.
    void Begin() {
        if (!done) {
            done = true;
            StartRoutine(Probe(GetScene(), *testCase, *resumed));
        }
    }
    void Update() override {
        if (testCase->startIn == FramePhase::Update) {
            Begin();
        }
    }
    void LateUpdate() override {
        if (testCase->startIn == FramePhase::LateUpdate) {
            Begin();
        }
    }
    void Start() override {
        if (testCase->startIn == FramePhase::Routines || testCase->startIn == FramePhase::EndOfFrame) {
            StartRoutine(BeginLater());
        }
    }
    engine::Routine BeginLater() {
        if (testCase->startIn == FramePhase::Routines) {
            // Already true in Start of frame 1, so it passes without a wait and the next line
            // decides the frame.
            co_await engine::Until([this] { return GetTime().FrameCount() >= 1; });
            co_await engine::NextFrame(); // armed in Start of frame 1: resumes in frame 2's routine step
        } else {
            // Reached in Start of frame 1, so it resumes at the end of that same frame. A further
            // end-of-frame wait reached there then belongs to frame 2.
            co_await engine::EndOfFrame();
        }
        Begin();
    }
};

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheExpectedFrameStep) {
    const WaitCase& c = GetParam();
    test::FrameStepper stepper;
    // Set before anything starts, so the whole wait runs at the scale of the case.
    stepper.Time().SetTimeScale(c.timeScale);
    std::optional<Resumed> resumed;
    auto* starter = engine::Object::Create("Starter")->AddComponent<Starter>();
    starter->testCase = &c;
    starter->resumed = &resumed;
    // No callback runs before the first frame, so the test starts the probe itself.
    if (c.startIn == FramePhase::Idle) {
        starter->Begin();
    }
    // Stops as soon as the probe has noted something. The frame comes from that note and not from
    // the loop counter; 200 leaves room for the longest wait, which ends in frame 61.
    for (int i = 0; i < 200 && !resumed; ++i) {
        stepper.Step();
    }
    // For these cases success means still waiting after all 200 frames. The result is read for the
    // message only when the check fails, and then it has a value.
    if (c.resumeFrame == 0) {
        EXPECT_FALSE(resumed.has_value()) << "resumed in frame " << resumed->frame;
        return;
    }
    ASSERT_TRUE(resumed.has_value());
    // Cases started in the routine step begin in frame 2 (see Starter::BeginLater).
    EXPECT_EQ(resumed->frame, c.resumeFrame);
    // Compared as integers, so a mismatch prints two plain numbers.
    EXPECT_EQ(static_cast<int>(resumed->phase), static_cast<int>(c.resumePhase));
}

// Reached in Update of frame 1, the two waits end in frames 2 and 3, and the caller goes on within
// that same routine step of frame 3.
engine::Routine TwoFrames() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
}

// Ends without suspending, so the caller goes on in the step where it began.
engine::Routine NoWait() {
    co_return;
}

// Half a second from frame 1 ends in frame 31, which is 30 frames at 60 a second; at half speed it
// takes 60 and ends in frame 61. With time standing still, scaled seconds never end while real
// seconds still do.
const WaitCase cases[] = {
    {"NextFrameBeforeTheFirstFrame", [](engine::Scene&) { return Wait(engine::NextFrame()); },
     FramePhase::Idle, 1, 1, FramePhase::Routines},
    {"NextFrameFromUpdate", [](engine::Scene&) { return Wait(engine::NextFrame()); }, FramePhase::Update, 1,
     2, FramePhase::Routines},
    {"NextFrameFromLateUpdate", [](engine::Scene&) { return Wait(engine::NextFrame()); },
     FramePhase::LateUpdate, 1, 2, FramePhase::Routines},
    {"NextFrameFromARoutineStep", [](engine::Scene&) { return Wait(engine::NextFrame()); },
     FramePhase::Routines, 1, 3, FramePhase::Routines},
    {"NextFrameWhileTimeStandsStill", [](engine::Scene&) { return Wait(engine::NextFrame()); },
     FramePhase::Update, 0, 2, FramePhase::Routines},
    {"EndOfFrameBeforeTheFirstFrame", [](engine::Scene&) { return Wait(engine::EndOfFrame()); },
     FramePhase::Idle, 1, 1, FramePhase::EndOfFrame},
    {"EndOfFrameFromUpdateFiresThisFrame", [](engine::Scene&) { return Wait(engine::EndOfFrame()); },
     FramePhase::Update, 1, 1, FramePhase::EndOfFrame},
    {"EndOfFrameFromARoutineStepFiresThisFrame", [](engine::Scene&) { return Wait(engine::EndOfFrame()); },
     FramePhase::Routines, 1, 2, FramePhase::EndOfFrame},
    {"EndOfFrameFromLateUpdateFiresThisFrame", [](engine::Scene&) { return Wait(engine::EndOfFrame()); },
     FramePhase::LateUpdate, 1, 1, FramePhase::EndOfFrame},
    {"EndOfFrameFromTheEndOfFrameFiresNextFrame", [](engine::Scene&) { return Wait(engine::EndOfFrame()); },
     FramePhase::EndOfFrame, 1, 2, FramePhase::EndOfFrame},
    {"ZeroSecondsIsTheNextFrame", [](engine::Scene&) { return Wait(engine::Seconds(0)); }, FramePhase::Update,
     1, 2, FramePhase::Routines},
    {"LessThanAFrameIsAtLeastOneFrame", [](engine::Scene&) { return Wait(engine::Seconds(0.001)); },
     FramePhase::Update, 1, 2, FramePhase::Routines},
    {"HalfASecond", [](engine::Scene&) { return Wait(engine::Seconds(0.5)); }, FramePhase::Update, 1, 31,
     FramePhase::Routines},
    {"HalfASecondAtHalfSpeed", [](engine::Scene&) { return Wait(engine::Seconds(0.5)); }, FramePhase::Update,
     0.5f, 61, FramePhase::Routines},
    {"SecondsFreezeAtTimeScaleZero", [](engine::Scene&) { return Wait(engine::Seconds(0.5)); },
     FramePhase::Update, 0, 0, FramePhase::Routines},
    {"RealSecondsIgnoreTheTimeScale", [](engine::Scene&) { return Wait(engine::RealSeconds(0.5)); },
     FramePhase::Update, 0, 31, FramePhase::Routines},
    {"UntilAlreadyTrueGoesOnAtOnce", [](engine::Scene&) { return Wait(engine::Until([] { return true; })); },
     FramePhase::Update, 1, 1, FramePhase::Update},
    {"UntilBecomesTrue",
     [](engine::Scene& s) { return Wait(engine::Until([&s] { return s.GetTime().FrameCount() >= 4; })); },
     FramePhase::Update, 1, 4, FramePhase::Routines},
    {"WhileStaysTrue",
     [](engine::Scene& s) { return Wait(engine::While([&s] { return s.GetTime().FrameCount() < 4; })); },
     FramePhase::Update, 1, 4, FramePhase::Routines},
    {"InnerRoutineRunsToItsEnd", [](engine::Scene&) { return TwoFrames(); }, FramePhase::Update, 1, 3,
     FramePhase::Routines},
    {"InnerRoutineWithoutWaitsGoesOnAtOnce", [](engine::Scene&) { return NoWait(); }, FramePhase::LateUpdate,
     1, 1, FramePhase::LateUpdate},
};

// Names each test after its case, such as
// Waits/RoutineWaitTest.ResumesInTheExpectedFrameStep/HalfASecond. gtest accepts only letters,
// digits and underscores here and needs each name to be unique, so new rows must follow that.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
