// The scene's frame list follows each change to the tree as it comes (a component enabled, disabled,
// added or destroyed, an object switched on or off, moved or destroyed) instead of walking the
// scene every frame. Whatever the changes, the frame must call exactly the components a walk of the
// tree finds, in tree order.
#include "tests/support/FrameStepper.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Records its own address on each update, so a missing, doubled or misplaced call shows when lists
// are compared. The list must be set before the first frame, since Update uses it unchecked.
class Ticker : public engine::Component {
public:
    std::vector<const engine::Component*>* calls = nullptr;
    void Update() override { calls->push_back(this); }
};

// What a walk of the tree answers: the enabled components of active objects, in tree order.
void Walk(const engine::Object& object, std::vector<const engine::Component*>& out) {
    // An inactive object ends the walk here, because everything below it is inactive in the
    // hierarchy too.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (component->Enabled() && !component->IsDestroyed()) {
            out.push_back(component.get());
        }
    }
    for (const engine::Object* child : object.Children()) {
        Walk(*child, out);
    }
}

// Parents come before children, and unlike Walk this takes inactive objects as well, so that later
// changes can reach them and switch them on again.
void Collect(engine::Object& object, std::vector<engine::Object*>& out) {
    out.push_back(&object);
    for (engine::Object* child : object.Children()) {
        Collect(*child, out);
    }
}

class FrameListTest : public ::testing::Test {
protected:
    Ticker* AddTicker(engine::Object& object) {
        Ticker* ticker = object.AddComponent<Ticker>();
        // Setting the list after attaching is early enough, as updates come only with a step.
        ticker->calls = &calls;
        return ticker;
    }
    // A null parent makes a root. Each object starts with one ticker, so it shows up in the calls
    // while active.
    engine::Object* Make(engine::Object* parent) {
        engine::Object* object = stepper.Scene().CreateObject("O" + std::to_string(++made), parent);
        AddTicker(*object);
        return object;
    }
    std::vector<engine::Object*> Objects() {
        std::vector<engine::Object*> out;
        for (engine::Object* root : stepper.Scene().Roots()) {
            Collect(*root, out);
        }
        return out;
    }
    std::vector<const engine::Component*> Expected() {
        std::vector<const engine::Component*> out;
        for (const engine::Object* root : stepper.Scene().Roots()) {
            Walk(*root, out);
        }
        return out;
    }

    test::FrameStepper stepper;
    std::vector<const engine::Component*> calls;
    int made = 0;
};

TEST_F(FrameListTest, EveryFrameCallsWhatAWalkOfTheTreeFindsWhateverChanged) {
    // The fixed seed repeats the same changes on every run of a build, so a failing round can be
    // reproduced.
    std::mt19937 random(18);
    auto pick = [&](std::size_t count) {
        // Answers 0 to count - 1. The count must not be 0, or the subtraction would wrap around.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int i = 0; i < 300; ++i) {
        // The first ten objects and every tenth after them are roots, 39 in all; the others hang
        // under a random earlier object, which gives uneven depths.
        Make(i % 10 == 0 || made < 10 ? nullptr : Objects()[pick(Objects().size())]);
    }
    for (int round = 0; round < 400; ++round) {
        const int changes = 1 + static_cast<int>(pick(4));
        for (int change = 0; change < changes; ++change) {
            // Gathered anew for each change, because the change before may have destroyed objects
            // and left old pointers dangling.
            const std::vector<engine::Object*> objects = Objects();
            engine::Object* object = objects[pick(objects.size())];
            engine::Object* other = objects[pick(objects.size())];
            switch (pick(10)) {
            case 0:
                Make(pick(3) == 0 ? nullptr : object);
                break;
            case 1:
                AddTicker(*object);
                break;
            case 2:
                object->SetActive(!object->ActiveSelf());
                break;
            case 3:
            case 4:
                for (const auto& component : object->Components()) {
                    if (!component->IsDestroyed()) {
                        component->SetEnabled(!component->Enabled());
                    }
                }
                break;
            case 5:
                // An object cannot go under itself or its own descendant, as that would close a
                // loop in the tree. One time in four the move is to the root level instead.
                if (other != object && !other->IsChildOf(*object)) {
                    object->SetParent(pick(4) == 0 ? nullptr : other);
                }
                break;
            case 6:
                // Only the order changes here, not which components run. The index may lie past
                // the last sibling.
                object->SetSiblingIndex(static_cast<int>(pick(4)));
                break;
            case 7:
                // Many at once, as a set or a menu made from a template.
                if (round % 40 == 0) {
                    // Happens only in rounds 0, 40, 80 and so on that draw this case; it adds 101
                    // objects before the next frame.
                    engine::Object* group = Make(object);
                    for (int i = 0; i < 100; ++i) {
                        Make(group);
                    }
                }
                break;
            case 8:
                // Destroying is skipped at 50 objects or fewer, so that the tree does not dwindle
                // over the rounds. The object itself stays, perhaps without any component.
                if (objects.size() > 50 && !object->Components().empty()) {
                    stepper.Scene().DestroyImmediate(object->Components().front().get());
                }
                break;
            default:
                if (objects.size() > 50) {
                    stepper.Scene().DestroyImmediate(object);
                }
                break;
            }
        }
        // Taken after all changes of the round and just before the step, so both lists describe
        // the same tree. Comparing whole vectors checks the order and the number of calls too.
        const std::vector<const engine::Component*> expected = Expected();
        calls.clear();
        stepper.Step();
        ASSERT_EQ(calls, expected) << "round " << round;
    }
}

TEST_F(FrameListTest, AnObjectDestroyedAtTheEndOfTheFrameUpdatesInItAndNeverAfter) {
    engine::Object* first = Make(nullptr);
    engine::Object* doomed = Make(nullptr);
    engine::Object* last = Make(nullptr);
    // This frame puts all three tickers in use before one of them is destroyed.
    stepper.Step();
    // Unlike DestroyImmediate, this waits for the end of the frame, so the walk below still finds
    // the doomed ticker.
    stepper.Scene().Destroy(doomed);
    const std::vector<const engine::Component*> all = Expected();
    calls.clear();
    stepper.Step();
    // Only addresses are compared, as the doomed ticker is already gone after the step.
    EXPECT_EQ(calls, all);
    calls.clear();
    stepper.Step();
    EXPECT_EQ(calls, (std::vector<const engine::Component*>{first->Components().front().get(),
                                                            last->Components().front().get()}));
}

} // namespace
