// Input dispatch reaches the folders above it only through the InputDirector installed for it: a
// fake one stands in here for the scene director and the interaction ring.
#include "tests/input/InputFixture.h"

#include "src/input/InputDirector.h"
#include "src/state/Installed.h"

#include "engine/input/Key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::InputManager;
using uitest::Recorder;

// Keeps the flags of blocked events and places a handler in the ring by walking up its object's
// parents. The tests below send Escape through a frame, then compare what this fake received with
// what the recorders heard.
class FakeInputDirector : public game::InputDirector {
public:
    std::vector<game::InputFlag> blocked;
    const engine::Object* ring = nullptr;

    void SendBlockedInput(const game::InputEvent& inputEvent) override {
        blocked.push_back(inputEvent.Flags);
    }
    bool InInteractionMenu(const game::InputHandler& handler) override {
        // The walk starts at the handler's own object, so a handler on the ring itself counts too.
        // While `ring` is null nothing matches, as the loop ends before comparing null.
        for (const engine::Object* at = &handler.GetObject(); at != nullptr; at = at->Parent()) {
            if (at == ring) {
                return true;
            }
        }
        return false;
    }
};

class InputDirectorTest : public uitest::InputFixture {
protected:
    void Escape() {
        Frame([](engine::InputCollector& p) {
            // Released first, so that a repeated call presses the key anew.
            p.ReleaseKey(engine::keys::Escape());
            p.PressKey(engine::keys::Escape());
        });
    }

    FakeInputDirector director;
    // Declared after `director` so that it is destroyed first, while its pointer is still valid.
    game::ScopedInstall<game::InputDirector> installed{&director};
};

TEST_F(InputDirectorTest, BlockedEventsGoToTheDirectorAndNotToTheHandlers) {
    Recorder* recorder = AddRecorder("Recorder");
    InputManager::SetBlocked(true);
    Escape();
    EXPECT_TRUE(recorder->seen.empty());
    // Asserted, since indexing an empty vector below would be undefined.
    ASSERT_EQ(director.blocked.size(), 1u);
    EXPECT_EQ(director.blocked[0], game::InputFlag::PAUSE);
}

TEST_F(InputDirectorTest, TheHandlersTheDirectorPutsInTheRingHearLast) {
    // Shared by both handlers, because each recorder's own list cannot show which heard first.
    std::vector<std::string> order;
    engine::Object* ringObject = stepper.Scene().CreateObject("Ring");
    director.ring = ringObject;
    Recorder* inRing = AddRecorder("InRing", ringObject);
    Recorder* plain = AddRecorder("Plain");
    inRing->onInput = [&](const game::InputEvent&) {
        order.push_back("InRing");
    };
    plain->onInput = [&](const game::InputEvent&) {
        order.push_back("Plain");
    };
    // Found on the second step of the walk: InRing, then its parent Ring.
    EXPECT_TRUE(InputManager::IsInteractionMenuHandler(*inRing));
    Escape();
    EXPECT_EQ(order, (std::vector<std::string>{"Plain", "InRing"})) << "made first, heard last";
}

} // namespace
