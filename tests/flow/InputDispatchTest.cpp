// Dispatch: registration order, masks, the interaction menu's second list, handlers that come and go
// during the dispatch, blocked input, the virtual pointer and the place of input in the frame.
#include "tests/input/InputFixture.h"

#include "src/flow/SceneManager.h"
#include "src/menus/InteractionMenu.h"

#include "engine/core/Scene.h"
#include "engine/input/Key.h"

#include <gtest/gtest.h>

namespace {

using game::InputFlag;
using game::InputManager;
using uitest::Recorder;

class DispatchTest : public uitest::InputFixture {
protected:
    // Press and release take a frame each, so one call causes two dispatches: MOUSE_DOWN in the
    // first frame and TAP in the second.
    void Tap(engine::Vector2 at = {50, 50}) {
        Frame([&](engine::InputCollector& p) { p.PressButton(engine::MouseButton::Left, at); });
        Frame([&](engine::InputCollector& p) { p.ReleaseButton(engine::MouseButton::Left, at); });
    }
    // The key is left held at the end, so the release comes first to make each further call a
    // fresh press.
    void Escape() {
        Frame([](engine::InputCollector& p) {
            p.ReleaseKey(engine::keys::Escape());
            p.PressKey(engine::keys::Escape());
        });
    }
    void MoveTo(engine::Vector2 at) {
        Frame([&](engine::InputCollector& p) { p.MoveMouse(at); });
    }
    // Records into `order` the names of the handlers as they are called.
    Recorder* Named(const std::string& name, InputFlag mask = InputFlag::ALL) {
        Recorder* r = AddRecorder(name);
        r->mask = mask;
        // The name is captured by value because the handler runs long after the parameter is gone.
        r->onInput = [this, name](const game::InputEvent&) {
            order.push_back(name);
        };
        return r;
    }
    std::vector<std::string> order;
};

TEST_F(DispatchTest, HandlersWhoseMaskSharesABitAreCalledInRegistrationOrder) {
    Named("A");
    Named("TapOnly", InputFlag::TAP);
    Named("PauseOnly", InputFlag::PAUSE);
    Recorder* disabled = Named("Disabled");
    disabled->SetInputEnabled(false);
    // Sharing a single bit is enough: Escape raises PAUSE, which B hears although its mask also
    // names SKIP. The tap's two events miss B altogether.
    Named("B", InputFlag::PAUSE | InputFlag::SKIP);

    Escape();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "PauseOnly", "B"}));
    order.clear();
    Tap();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A", "TapOnly"})) << "MOUSE_DOWN, then TAP";
    EXPECT_EQ(disabled->GetInputFlags(), InputFlag::NONE);
    EXPECT_TRUE(disabled->registered) << "being disabled changes the mask, not the membership";
}

TEST_F(DispatchTest, TheInteractionMenuAndEverythingBelowItHearAfterTheOthers) {
    engine::Object* ring = stepper.Scene().CreateObject("Ring");
    ring->AddComponent<game::InteractionMenu>();
    // Hidden when made; open, as it is while its icons take input.
    ring->SetActive(true);
    // Being created under the ring is what puts this recorder in the second list, at index 1
    // behind the menu's own entry.
    Recorder* icon = AddRecorder("Icon", stepper.Scene().CreateObject("Icons", ring));
    icon->onInput = [this](const game::InputEvent&) {
        order.push_back("Icon");
    };
    // Registered after the icon yet heard before it, since the second list is walked once the
    // ordinary handlers are done.
    Named("Late");

    const InputManager& manager = InputManager::Instance();
    ASSERT_EQ(manager.InteractionMenuHandlers().size(), 2u);
    EXPECT_EQ(manager.InteractionMenuHandlers()[1].Get(), icon);
    EXPECT_TRUE(InputManager::IsInteractionMenuHandler(*icon));
    Escape();
    EXPECT_EQ(order, (std::vector<std::string>{"Late", "Icon"}));
}

TEST_F(DispatchTest, AHandlerRegisteredDuringTheDispatchIsReachedInTheSameFrame) {
    Recorder* first = Named("First");
    first->onInput = [this](const game::InputEvent&) {
        order.push_back("First");
        // The size is 1 only on the very first call, so a single newcomer is made. It is appended
        // while the walk is under way and is still reached by it.
        if (order.size() == 1) {
            Named("Newcomer");
        }
    };
    Escape();
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Newcomer"}));
}

// Removal closes the gap in the list while the walk's position moves on. Leaving is at 0, and once
// it goes Skipped slides from 1 to 0 and Third from 2 to 1, so the walk's next index, 1, finds
// Third. The second Escape starts again from 0 and reaches Skipped.
TEST_F(DispatchTest, WhenAnEarlierHandlerLeavesDuringTheDispatchTheNextOneIsSkippedThatFrame) {
    Recorder* leaving = Named("Leaving");
    Named("Skipped");
    Named("Third");
    leaving->onInput = [&](const game::InputEvent&) {
        order.push_back("Leaving");
        // This comes last in the handler because the lambda belongs to the recorder being
        // destroyed, so its captures must not be used afterwards.
        stepper.Scene().DestroyImmediate(&leaving->GetObject());
    };
    Escape();
    EXPECT_EQ(order, (std::vector<std::string>{"Leaving", "Third"}));
    order.clear();
    Escape();
    EXPECT_EQ(order, (std::vector<std::string>{"Skipped", "Third"}));
}

TEST_F(DispatchTest, DestroyedHandlersLeaveTheListsAndQuittingLeavesThemAlone) {
    Recorder* gone = Named("Gone");
    Recorder* kept = Named("Kept");
    stepper.Scene().DestroyImmediate(&gone->GetObject());
    ASSERT_EQ(InputManager::Instance().Handlers().size(), 1u);
    EXPECT_EQ(InputManager::Instance().Handlers()[0].Get(), kept);

    stepper.Engine().Shutdown();
    // Shutdown clears the handler's own flag but not the manager's list. The entry therefore
    // outlives the destroyed object, and AfterQuit is not added either, which keeps the size at 1
    // throughout.
    EXPECT_FALSE(kept->registered);
    stepper.Scene().DestroyImmediate(&kept->GetObject());
    EXPECT_EQ(InputManager::Instance().Handlers().size(), 1u) << "no bookkeeping while shutting down";
    Named("AfterQuit");
    EXPECT_EQ(InputManager::Instance().Handlers().size(), 1u);
}

TEST_F(DispatchTest, BlockedInputPassesOnlyMovementAndSendsTheRestToTheDirector) {
    Recorder* recorder = AddRecorder("Recorder");
    game::SceneManager& director = game::SceneManager::Instance();
    // The director answers blocked input only during a cutscene, so this must be set for the taps
    // to count.
    director.SetPlayingCutscene(true);
    InputManager::SetBlocked(true);

    MoveTo({80, 80});
    Tap();
    EXPECT_EQ(uitest::Runs(recorder->seen), (std::vector<std::string>{"MOVE"}))
        << "the press reached no handler; its movement did, as MOVE alone";
    EXPECT_GT(director.CutsceneQuitTimeLeft(), 2.9f) << "the tap showed the cutscene's quit prompt";
    EXPECT_FALSE(director._killCutscene);

    // The prompt is still showing after these frames, so the next tap counts as the second one.
    // The 100 idle frames further down are enough to run its time to zero.
    Frames(8);
    Tap();
    EXPECT_TRUE(director._killCutscene) << "a second tap while the prompt shows ends the cutscene";
    Frames(100);
    EXPECT_EQ(director.CutsceneQuitTimeLeft(), 0.0f) << "the prompt hides after its window";
}

TEST_F(DispatchTest, ADraggedPressWhileBlockedReachesHandlersAsMovementOnly) {
    Recorder* recorder = AddRecorder("Recorder");
    InputManager::SetBlocked(true);
    Frame([](engine::InputCollector& p) { p.PressButton(engine::MouseButton::Left, {50, 50}); });
    Frame([](engine::InputCollector& p) { p.MoveMouse({70, 50}); });
    // Input is unblocked while the button is still held. The release is then delivered as a TAP
    // although handlers never heard the press, and the drag before it arrived as MOVE.
    InputManager::SetBlocked(false);
    Frame([](engine::InputCollector& p) { p.ReleaseButton(engine::MouseButton::Left, {70, 50}); });
    EXPECT_EQ(uitest::Runs(recorder->seen), (std::vector<std::string>{"MOVE", "TAP"}));
}

TEST_F(DispatchTest, TheDirectorIgnoresBlockedInputOutsideACutscene) {
    InputManager::SetBlocked(true);
    Tap();
    EXPECT_EQ(game::SceneManager::Instance().CutsceneQuitTimeLeft(), 0.0f);
    game::SceneManager::Instance().SetPlayingCutscene(true);
    // With a cutscene now playing, this flag alone keeps the tap from bringing up the quit prompt.
    game::SceneManager::Instance().cutsceneInputBlock = true;
    Tap();
    EXPECT_EQ(game::SceneManager::Instance().CutsceneQuitTimeLeft(), 0.0f);
}

TEST_F(DispatchTest, TheVirtualPointerHoldsUntilTheRealPointerMoves) {
    Recorder* recorder = AddRecorder("Recorder");
    // Gives the real pointer a known place first, which accounts for the one MOVE in seen[0]. The
    // real pointer then rests through the Escape frame, so the virtual position holds.
    MoveTo({10, 10});
    InputManager::Instance().SetVirtualMousePosition({200, 150, 0});
    Escape();
    ASSERT_EQ(recorder->seen.size(), 2u);
    EXPECT_EQ(recorder->seen[1], InputFlag::PAUSE) << "the jump gives no MOVE";
    EXPECT_EQ(recorder->positions[1], (engine::Vector2{200, 150}));
    EXPECT_EQ(InputManager::Instance().MousePosition, (engine::Vector3{200, 150, 0}));

    // Two pixels of real movement are enough to take over: the event carries the real position,
    // and the virtual one goes back to zero.
    MoveTo({12, 10});
    EXPECT_EQ(recorder->seen.back(), InputFlag::MOVE);
    EXPECT_EQ(recorder->positions.back(), (engine::Vector2{12, 10}));
    EXPECT_EQ(InputManager::Instance().VirtualMousePosition, (engine::Vector2{0, 0}));
}

// Input is the last work of the frame: what Update and the routines did is in place when handlers
// hear the frame's event, and a handler made during Update hears that same frame.
class FrameOrderProbe : public engine::Component {
public:
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // frame runs Update.
    std::vector<std::string>* order = nullptr;
    bool makeHandler = false;
    // Doubles as the guard that lets Update make its handler only once.
    Recorder* made = nullptr;

protected:
    void Start() override { StartRoutine(Tick()); }
    void Update() override {
        order->push_back("Update");
        if (makeHandler && made == nullptr) {
            made = GetScene().CreateObject("Made")->AddComponent<Recorder>();
            made->onInput = [this](const game::InputEvent&) {
                order->push_back("Input");
            };
        }
    }
    engine::Routine Tick() {
        for (;;) {
            // The wait comes before the push, so the routine adds nothing at the moment it is
            // started and one entry each time it resumes after that.
            co_await engine::NextFrame();
            order->push_back("Routine");
        }
    }
};

TEST_F(DispatchTest, InputIsDispatchedAfterUpdatesAndRoutines) {
    // The probe comes after the input manager in the scene's tree; the dispatch still sees its work.
    InputManager::Instance();
    auto* probe = stepper.Scene().CreateObject("Probe")->AddComponent<FrameOrderProbe>();
    probe->order = &order;
    // This frame lets Start run and the routine reach its wait. Its entries are cleared so that
    // the next frame is recorded whole and by itself.
    Frame();
    order.clear();
    // Set just before the measured frame, so the handler is made in that frame's Update and
    // "Input" can appear only if the dispatch comes later in the same frame.
    probe->makeHandler = true;
    Escape();
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "Routine", "Input"}));
}

} // namespace
