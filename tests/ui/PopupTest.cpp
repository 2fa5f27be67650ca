// The pop-up: closed by SELECT or TAP only after its first second, only while it is enabled.
#include "tests/ui/MenuFixture.h"

#include "src/input/InputEvent.h"
#include "src/ui/MenuManager.h"
#include "src/ui/Popup.h"

#include <gtest/gtest.h>

namespace {

using game::InputFlag;
using game::MenuManager;
using game::Popup;
using menutest::Names;

// Pushes a pop-up on the menu stack, lets game time pass and hands it input events directly.
// Whether it closed is read from its object's active flag, from the stack's names and from the
// journal of the menu below. The parameterised suite varies the time and the kind of input, while
// the plain tests cover the flags, a pop-up that is not on top, and removal on pop. Pushing comes
// before any input, since a pop-up is disabled until then.
struct CloseCase {
    const char* name;
    double after; // seconds of game time from its creation
    InputFlag flags;
    bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

using PopupTest = menutest::MenuFixture;

class PopupCloseTest : public menutest::MenuFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PopupCloseTest, ClosesOnlyAfterItsFirstSecond) {
    menutest::JournalMenu* below = MakeMenu("Options");
    MenuManager::PushMenu(below);
    auto* popup = stepper.Scene().CreateObject("Popup")->AddComponent<Popup>();
    MenuManager::PushMenu(popup);
    journal.clear();

    // With steps of 0.05 s, 0.9 s is 18 steps and 1.1 s is 22. Both lie two steps away from the
    // one-second limit, so rounding in the summed time cannot change the outcome.
    stepper.SetStep(0.05);
    Seconds(GetParam().after);
    game::InputEvent event;
    event.Flags = GetParam().flags;
    popup->HandleInput(event);

    const bool closed = !popup->GetObject().ActiveSelf();
    EXPECT_EQ(closed, GetParam().closes);
    EXPECT_EQ(StackNames(), GetParam().closes ? Names{"Options"} : (Names{"Options", "Popup"}));
    // Only journal menus write here, so closing shows as the single push notice of the uncovered
    // menu, with no entry for the pop-up itself.
    EXPECT_EQ(journal, GetParam().closes ? Names{"Options:push"} : Names{});
}

// Both BACK rows are at 1.1 s, when SELECT and TAP already close, so it is the kind of input that
// keeps the pop-up open and not the timing.
INSTANTIATE_TEST_SUITE_P(Timing, PopupCloseTest,
                         ::testing::Values(CloseCase{"select at 0.9 s", 0.9, InputFlag::SELECT, false},
                                           CloseCase{"select at 1.1 s", 1.1, InputFlag::SELECT, true},
                                           CloseCase{"tap at 0.9 s", 0.9, InputFlag::TAP, false},
                                           CloseCase{"tap at 1.1 s", 1.1, InputFlag::TAP, true},
                                           CloseCase{"back at 1.1 s", 1.1, InputFlag::BACK, false},
                                           CloseCase{"back without keyboard at 1.1 s", 1.1,
                                                     InputFlag::BACK_NO_KB, false}));

TEST_F(PopupTest, APopupTakesSelectTapAndBackOnly) {
    auto* popup = stepper.Scene().CreateObject("Popup")->AddComponent<Popup>();
    EXPECT_EQ(popup->InputFlags(),
              InputFlag::SELECT | InputFlag::TAP | InputFlag::BACK | InputFlag::BACK_NO_KB);
    EXPECT_EQ(popup->GetInputFlags(), InputFlag::NONE) << "disabled until pushed";
}

TEST_F(PopupTest, APopupBelowTheTopIsNotClosed) {
    auto* popup = stepper.Scene().CreateObject("Popup")->AddComponent<Popup>();
    MenuManager::PushMenu(popup);
    MenuManager::PushMenu(MakeMenu("Over"));
    // Well past the first second, so the tap is refused only because another menu lies on top.
    Seconds(1.5);
    game::InputEvent tap;
    tap.Flags = InputFlag::TAP;
    popup->HandleInput(tap);
    EXPECT_TRUE(popup->GetObject().ActiveSelf());
    EXPECT_EQ(StackNames(), (Names{"Popup", "Over"}));
}

TEST_F(PopupTest, DestroyOnPopRemovesThePopupAndLeavesItsHiddenObject) {
    engine::Object* object = stepper.Scene().CreateObject("Popup");
    auto* popup = object->AddComponent<Popup>();
    popup->destroyOnPop = true;
    MenuManager::PushMenu(popup);
    Seconds(1.5);
    game::InputEvent select;
    select.Flags = InputFlag::SELECT;
    popup->HandleInput(select);
    // The removal is complete only after a frame, so the component is looked up after this one.
    Frames(1);
    // Only the component goes. The object remains in the scene, inactive, and whoever made it
    // still has to dispose of it.
    EXPECT_EQ(object->GetComponent<Popup>(), nullptr);
    EXPECT_FALSE(object->IsDestroyed());
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(StackNames().empty());
}

} // namespace
