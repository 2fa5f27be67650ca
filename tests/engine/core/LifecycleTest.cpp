/*
 * Steps a scene through frames and compares the callbacks its components receive with an exact
 * expected sequence. Recorder components append lines such as "P.Update" to a Journal,
 * FrameStepper supplies the engine and scene and advances them, and tests clear the journal
 * between phases so that an expectation covers just what happened since. Hooks run inside calls
 * such as AddComponent and SetActive are checked before any step, and those of the frame loop
 * after one. Locals are destroyed in reverse order, so the journal is declared ahead of the scene
 * that writes to it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "tests/engine/core/Journal.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using test::Journal;
using ::testing::ElementsAre;

// Adds two endless routines to the recorder, one resumed by the next frame and one at the end of
// the frame, so that their places among the ordinary callbacks show up in the journal. Neither
// loop returns; they stop when the object is destroyed.
class FrameOrderProbe : public test::Recorder {
public:
    void Start() override {
        // This override replaces the recorder's own Start, so it has to write the line itself.
        Write("Start");
        StartRoutine(EachFrame());
        StartRoutine(AtEndOfFrame());
    }
    engine::Routine EachFrame() {
        for (;;) {
            // The wait comes before the write, so the first "Routine" line belongs to the frame
            // after the one that started the routine.
            co_await engine::NextFrame();
            Write("Routine");
        }
    }
    engine::Routine AtEndOfFrame() {
        for (;;) {
            co_await engine::EndOfFrame();
            Write("EndOfFrame");
        }
    }
};

TEST(LifecycleTest, OneFrameRunsItsStepsInOrder) {
    Journal journal; // outlives the scene, which journals its teardown
    test::FrameStepper stepper;
    auto& engine = stepper.Engine();
    // Hook lines carry no object prefix, which sets them apart from component callbacks in the
    // expected lists.
    engine.AddHook(engine::FrameHook::Events, [&](engine::Engine&) { journal.push_back("Events"); });
    engine.AddHook(engine::FrameHook::Draw, [&](engine::Engine&) { journal.push_back("Draw"); });
    engine.AddHook(engine::FrameHook::AfterDraw, [&](engine::Engine&) { journal.push_back("AfterDraw"); });

    auto* object = engine::Object::Create("P");
    auto probe = std::make_unique<FrameOrderProbe>();
    // The journal has to be set before AddComponent, because Awake and OnEnable run inside that
    // call and are journaled at once.
    probe->journal = &journal;
    object->AddComponent(std::move(probe));
    EXPECT_THAT(journal, ElementsAre("P.Awake", "P.OnEnable"));

    journal.clear();
    stepper.Step();
    // The first frame: Start, then Update; the routine started in Start waits for the next frame, the
    // end-of-frame wait reached in Start fires in this frame.
    EXPECT_THAT(journal, ElementsAre("Events", "P.Start", "P.Update", "P.LateUpdate", "Draw", "AfterDraw",
                                     "P.EndOfFrame"));

    journal.clear();
    // Destroy only marks the object here. It still gets one whole frame, including both routines,
    // and its teardown lines come after the end-of-frame wait has fired.
    stepper.Scene().Destroy(object);
    stepper.Step();
    EXPECT_THAT(journal, ElementsAre("Events", "P.Update", "P.Routine", "P.LateUpdate", "Draw", "AfterDraw",
                                     "P.EndOfFrame", "P.OnDisable", "P.OnDestroy"));
}

TEST(LifecycleTest, ComponentMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Journal journal; // outlives the scene, which journals its teardown
    test::FrameStepper stepper;
    auto* maker = test::AddRecorder(*engine::Object::Create("Maker"), journal);
    bool made = false;
    maker->onUpdate = [&](test::Recorder& self) {
        // Without this flag the maker would add another component in each later Update, and the
        // second frame's list would not match.
        if (!made) {
            made = true;
            // The last argument replaces the object's name as the prefix, since both recorders sit
            // on the same object.
            test::AddRecorder(self.GetObject(), journal, "New");
        }
    };
    stepper.Step();
    // Awake and OnEnable run inside the maker's Update. The new component gets no Start, Update or
    // LateUpdate in this frame, although LateUpdate has not yet run when it is added.
    EXPECT_THAT(journal, ElementsAre("Maker.Awake", "Maker.OnEnable", "Maker.Start", "Maker.Update",
                                     "New.Awake", "New.OnEnable", "Maker.LateUpdate"));
    journal.clear();
    stepper.Step();
    // Pending Starts run ahead of the whole Update pass, so New.Start comes even before the Update
    // of the older component.
    EXPECT_THAT(journal,
                ElementsAre("New.Start", "Maker.Update", "New.Update", "Maker.LateUpdate", "New.LateUpdate"));
}

TEST(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
    Journal journal; // outlives the scene, which journals its teardown
    test::FrameStepper stepper;
    auto* object = engine::Object::Create("Late");
    // Deactivated before the recorder is added, so that adding it does not run Awake.
    object->SetActive(false);
    test::AddRecorder(*object, journal);
    stepper.Step();
    EXPECT_TRUE(journal.empty());

    object->SetActive(true);
    // Activation runs both hooks inside SetActive, with no step needed.
    EXPECT_THAT(journal, ElementsAre("Late.Awake", "Late.OnEnable"));
    stepper.Step();
    // The journal was not cleared, so the first two lines are those from the activation; the step
    // adds the other three, and Awake is not repeated.
    EXPECT_THAT(journal,
                ElementsAre("Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update", "Late.LateUpdate"));
}

TEST(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    Journal journal; // outlives the scene, which journals its teardown
    test::FrameStepper stepper;
    auto* parent = engine::Object::Create("Parent");
    auto* child = stepper.Scene().CreateObject("Child", parent);
    auto* hidden = stepper.Scene().CreateObject("Hidden", parent);
    // Hidden is off by its own flag, so its recorder stays silent whatever the parent does.
    hidden->SetActive(false);
    test::AddRecorder(*parent, journal);
    test::AddRecorder(*child, journal);
    test::AddRecorder(*hidden, journal);
    stepper.Step();
    journal.clear();

    parent->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Parent.OnDisable", "Child.OnDisable"));
    // ActiveSelf is the object's own flag, which the parent leaves alone; ActiveInHierarchy also
    // depends on the ancestors. Keeping the two apart lets reactivation bring back Child but not
    // Hidden.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    journal.clear();
    stepper.Step();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Parent.OnEnable", "Child.OnEnable"));
    EXPECT_FALSE(hidden->ActiveInHierarchy());
}

TEST(LifecycleTest, DisabledComponentGetsNoFrameCallsButItsRoutinesRun) {
    Journal journal; // outlives the scene, which journals its teardown
    test::FrameStepper stepper;
    auto* recorder = test::AddRecorder(*engine::Object::Create("R"), journal);
    int ticks = 0;
    // A coroutine made from a lambda reaches its captures through the closure object, so the
    // closure is kept in a named variable for as long as the routine may resume. A temporary
    // lambda would leave it dangling.
    auto counter = [&]() -> engine::Routine {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    };
    stepper.Step();
    recorder->StartRoutine(counter());
    journal.clear();
    recorder->SetEnabled(false);
    stepper.Step(3);
    EXPECT_THAT(journal, ElementsAre("R.OnDisable"));
    // StartRoutine runs the body up to its first wait, which gives one tick, and the three steps
    // add one each: 1 + 3 = 4.
    EXPECT_EQ(ticks, 4);

    recorder->GetObject().SetActive(false);
    stepper.Step(3);
    EXPECT_EQ(ticks, 4) << "deactivating the object stops its routines";
}

TEST(LifecycleTest, DeferredDestroyTakesEffectAtTheEndOfTheFrame) {
    Journal journal; // outlives the scene, which journals its teardown
    test::FrameStepper stepper;
    auto* doomed = engine::Object::Create("Doomed");
    auto* child = stepper.Scene().CreateObject("Kid", doomed);
    test::AddRecorder(*child, journal);
    // The refs are taken while the objects live. After the step that destroys them, the raw
    // pointers must no longer be followed and just the refs can be asked.
    engine::Ref<engine::Object> ref(doomed);
    engine::Ref<test::Recorder> childRef(child->GetComponent<test::Recorder>());
    stepper.Step();

    stepper.Scene().Destroy(doomed);
    EXPECT_EQ(stepper.Scene().Find("Kid"), child) << "still there until the frame ends";
    EXPECT_TRUE(doomed->IsDestroyPending());
    EXPECT_FALSE(ref.IsDestroyed());
    stepper.Step();
    EXPECT_TRUE(ref.IsDestroyed());
    // The component on the child goes with the parent, though Destroy was called on the parent
    // alone.
    EXPECT_TRUE(childRef.IsDestroyed());
    EXPECT_EQ(stepper.Scene().Find("Kid"), nullptr);
    EXPECT_EQ(journal.back(), "Kid.OnDestroy");
}

TEST(LifecycleTest, DestroyImmediateRunsTheHooksAtOnce) {
    Journal journal; // outlives the scene, which journals its teardown
    test::FrameStepper stepper;
    auto* object = engine::Object::Create("Now");
    test::AddRecorder(*object, journal);
    engine::Ref<engine::Object> ref(object);
    journal.clear();
    stepper.Scene().DestroyImmediate(object);
    EXPECT_THAT(journal, ElementsAre("Now.OnDisable", "Now.OnDestroy"));
    EXPECT_TRUE(ref.IsDestroyed());
    EXPECT_TRUE(stepper.Scene().Roots().empty());
    // The object was destroyed before its first frame, so its Start was still due; the step has to
    // run without it.
    stepper.Step();
}

class Thrower : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number tells how often Update was called, not how often
        // it finished.
        ++updates;
        throw std::runtime_error("broken on purpose");
    }
};

TEST(LifecycleTest, ExceptionOutOfAComponentIsLoggedAndTheFrameGoesOn) {
    Journal journal;
    test::FrameStepper stepper;
    test::LogCapture log;
    // Created before "Good", so it comes first in the update order and an escaping exception would
    // cut off the other object's frame.
    auto* thrower = engine::Object::Create("Bad")->AddComponent<Thrower>();
    test::AddRecorder(*engine::Object::Create("Good"), journal);
    stepper.Step(2);
    // Two steps give two calls: a component that throws is not switched off.
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(log.Count("exception in Update of Bad/Thrower: broken on purpose"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Good.LateUpdate"), 2);
}

TEST(LifecycleTest, ApplicationEventsReachEveryComponentOfActiveObjects) {
    Journal journal; // outlives the scene, which journals its teardown
    test::FrameStepper stepper;
    test::AddRecorder(*engine::Object::Create("On"), journal);
    auto* disabled = test::AddRecorder(*engine::Object::Create("Off"), journal);
    disabled->SetEnabled(false);
    auto* inactive = engine::Object::Create("Hidden");
    test::AddRecorder(*inactive, journal);
    // Deactivated after its recorder was added, so the component has already awoken and its
    // silence below comes from the inactive object alone.
    inactive->SetActive(false);
    stepper.Step();
    journal.clear();

    auto& engine = stepper.Engine();
    engine.SendApplicationEvent(engine::ApplicationEvent::FocusLost);
    // Resume arrives through the pause callback with false, hence "Pause(false)" below.
    engine.SendApplicationEvent(engine::ApplicationEvent::Resume);
    engine.SendApplicationEvent(engine::ApplicationEvent::Quit);
    EXPECT_TRUE(engine.QuitRequested());
    engine.Shutdown();
    // A second Shutdown must add nothing: the list holds a single Quit line for each of the two
    // components.
    engine.Shutdown();
    EXPECT_THAT(journal, ElementsAre("On.Focus(false)", "Off.Focus(false)", "On.Pause(false)",
                                     "Off.Pause(false)", "On.Quit", "Off.Quit"));
}

TEST(LifecycleTest, RunEndsAfterTheFrameLimitAndQuitsLikeAPlayer) {
    Journal journal;
    engine::Scene scene;
    // No stepper is used here, so the test registers its own scene as the current one, and clears
    // it at the end before the local scene goes out of scope and the pointer would dangle.
    engine::Scene::SetCurrent(&scene);
    engine::EngineSettings settings;
    settings.maxFrames = 5;
    engine::Engine engine(scene, settings);
    test::AddRecorder(*scene.CreateObject("Game"), journal);
    engine.Run();
    EXPECT_EQ(engine.FramesRun(), 5);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Game.Update"), 5);
    EXPECT_EQ(journal.back(), "Game.Quit");
    // Five frames of 1/60 s make about 0.0833 s. The narrow tolerance holds because game time
    // advances by a fixed step, not by the wall clock.
    EXPECT_NEAR(scene.GetTime().Now(), 5.0 / 60.0, 1e-9);
    engine::Scene::SetCurrent(nullptr);
}

} // namespace

namespace {

TEST(LifecycleTest, UpdateOrderFollowsTheTreeAsItChanges) {
    Journal journal;
    test::FrameStepper stepper;
    auto* a = engine::Object::Create("A");
    auto* b = engine::Object::Create("B");
    auto* c = stepper.Scene().CreateObject("C", a);
    for (engine::Object* o : {a, b, c}) {
        test::AddRecorder(*o, journal)->onUpdate = {};
    }
    stepper.Step();
    // Reduces the journal to the names of the objects updated, in order, and clears it for the
    // next phase. "A.Update" gives "A", while "A.LateUpdate" is passed over because the suffix
    // includes the dot.
    auto updates = [&] {
        std::vector<std::string> order;
        for (const auto& line : journal) {
            if (line.ends_with(".Update")) {
                order.push_back(line.substr(0, line.find('.')));
            }
        }
        journal.clear();
        return order;
    };
    // C was created last but is A's child, so it comes before the root B: the order is depth
    // first, not by creation.
    EXPECT_THAT(updates(), ElementsAre("A", "C", "B"));

    b->SetSiblingIndex(0);
    stepper.Step();
    EXPECT_THAT(updates(), ElementsAre("B", "A", "C"));

    c->SetParent(b);
    stepper.Step();
    EXPECT_THAT(updates(), ElementsAre("B", "C", "A"));

    // A change made by an earlier Update holds for the rest of the same pass.
    b->GetComponent<test::Recorder>()->onUpdate = [&](test::Recorder&) {
        // B is first in the pass, so C and A, which come after it, both lose their Update in this
        // same frame.
        c->GetComponent<test::Recorder>()->SetEnabled(false);
        a->SetActive(false);
    };
    stepper.Step();
    EXPECT_THAT(updates(), ElementsAre("B"));
}

} // namespace

namespace {

TEST(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    Journal journal;
    test::FrameStepper stepper;
    auto* hiddenParent = engine::Object::Create("HiddenParent");
    hiddenParent->SetActive(false);
    auto* object = engine::Object::Create("Moved");
    test::AddRecorder(*object, journal);
    journal.clear();
    // The object's own active flag is not touched; the change of parent alone runs OnDisable, and
    // the move back to the root runs OnEnable.
    object->SetParent(hiddenParent);
    EXPECT_THAT(journal, ElementsAre("Moved.OnDisable"));
    object->SetParent(nullptr);
    EXPECT_THAT(journal, ElementsAre("Moved.OnDisable", "Moved.OnEnable"));
}

TEST(LifecycleTest, DontDestroyOnLoadKeepsTheRootOfAChild) {
    test::FrameStepper stepper;
    test::LogCapture log;
    auto* root = engine::Object::Create("Pools");
    auto* child = stepper.Scene().CreateObject("Pool", root);
    stepper.Scene().DontDestroyOnLoad(child);
    // The log line names both the object passed in and the root kept in its place; this message is
    // all the test checks.
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad: Pool is not a root object; keeping its root Pools"));
}

} // namespace
