// The menu stack: pushes, pops, lifting, the top-only enabling, names, end-of-frame pushes.
#include "tests/ui/MenuFixture.h"

#include "src/state/Manager.h"

#include <gtest/gtest.h>

namespace {

using game::MenuManager;
using menutest::Names;

// Drives the static MenuManager with journal menus and checks three views of it after each step:
// the names on the stack from bottom to top, the menus that have input enabled, and the journal of
// push and pop notices. The journal is cleared just before the operation under test, so it holds
// that operation's notices alone. Work put off to the end of the frame, such as delayed pushes and
// destructions, shows only after a step of the stepper.
class MenuStackTest : public menutest::MenuFixture {};

TEST_F(MenuStackTest, OnlyTheTopIsEnabledAndAPopHandsInputBack) {
    auto* a = MakeMenu("A");
    auto* b = MakeMenu("B");
    EXPECT_EQ(EnabledMenus(), Names{}) << "menus start disabled";
    MenuManager::PushMenu(a);
    MenuManager::PushMenu(b);
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    EXPECT_EQ(EnabledMenus(), Names{"B"});
    EXPECT_EQ(MenuManager::ActiveMenu(), b);
    journal.clear();
    MenuManager::PopMenu();
    EXPECT_EQ(StackNames(), Names{"A"});
    EXPECT_EQ(EnabledMenus(), Names{"A"});
    // The order counts: the leaving menu is told first, then the uncovered one. A gets a push
    // notice although nobody pushed it again, so a menu must expect that notice each time it
    // returns to the top.
    EXPECT_EQ(journal, (Names{"B:pop", "A:push"}));
    MenuManager::PopMenu();
    MenuManager::PopMenu(); // an empty stack stays empty
    EXPECT_EQ(MenuManager::ActiveMenu(), nullptr);
    EXPECT_EQ(EnabledMenus(), Names{});
}

TEST_F(MenuStackTest, PushingAMenuFromTheMiddleLiftsItAndKeepsTheOthersInOrder) {
    auto* a = MakeMenu("A");
    auto* b = MakeMenu("B");
    auto* c = MakeMenu("C");
    for (auto* m : {a, b, c}) {
        MenuManager::PushMenu(m);
    }
    journal.clear();
    // A is already at the bottom of [A, B, C]. Its old entry is taken out and a new one goes on
    // top, giving [B, C, A] rather than [A, B, C, A].
    MenuManager::PushMenu(a);
    EXPECT_EQ(StackNames(), (Names{"B", "C", "A"}));
    EXPECT_EQ(EnabledMenus(), Names{"A"});
    // Only the old top and the new top hear of the change; B moves down a place without a notice.
    EXPECT_EQ(journal, (Names{"C:pop", "A:push"}));
}

TEST_F(MenuStackTest, PushingTheTopAgainPopsAndPushesItWithOneEntry) {
    auto* a = MakeMenu("A");
    auto* b = MakeMenu("B");
    MenuManager::PushMenu(a);
    MenuManager::PushMenu(b);
    journal.clear();
    MenuManager::PushMenu(b);
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    // The top is popped before it is pushed again, so it sees a full pop and push pair even though
    // the stack ends as it began. A itself hears nothing in between.
    EXPECT_EQ(journal, (Names{"B:pop", "B:push"}));
}

TEST_F(MenuStackTest, GoToMenuStacksASecondEntryAndOnePopRemovesBoth) {
    auto* a = MakeMenu("A");
    auto* b = MakeMenu("B");
    MenuManager::PushMenu(a);
    MenuManager::PushMenu(b);
    journal.clear();
    // Unlike PushMenu, this adds an entry without looking for an earlier one, so B now lies on the
    // stack twice.
    MenuManager::GoToMenu(b);
    EXPECT_EQ(StackNames(), (Names{"A", "B", "B"}));
    EXPECT_EQ(journal, Names{}) << "GoToMenu notifies nobody";
    EXPECT_EQ(EnabledMenus(), Names{"B"});
    // One pop takes [A, B, B] to [A]: the repeated entries of the popped menu go together, and B
    // is told once, not twice.
    MenuManager::PopMenu();
    EXPECT_EQ(StackNames(), Names{"A"});
    EXPECT_EQ(EnabledMenus(), Names{"A"});
    EXPECT_EQ(journal, (Names{"B:pop", "A:push"}));
    MenuManager::GoToMenu(nullptr); // nothing
    EXPECT_EQ(StackNames(), Names{"A"});
}

TEST_F(MenuStackTest, PopMenuIfOnALowerMenuOnlyDisablesIt) {
    auto* a = MakeMenu("A");
    auto* b = MakeMenu("B");
    auto* c = MakeMenu("C");
    for (auto* m : {a, b, c}) {
        MenuManager::PushMenu(m);
    }
    // B is not the top, so its entry stays and no other menu changes state. The same call with C,
    // which is the top, really pops.
    MenuManager::PopMenuIf(b);
    EXPECT_EQ(StackNames(), (Names{"A", "B", "C"}));
    EXPECT_EQ(EnabledMenus(), Names{"C"});
    MenuManager::PopMenuIf(c);
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    EXPECT_EQ(EnabledMenus(), Names{"B"}) << "it comes back when the menus above it are popped";
}

TEST_F(MenuStackTest, RemoveMenuTakesAMenuOutWhereverItLiesSoItNeverComesBack) {
    auto* a = MakeMenu("A");
    auto* b = MakeMenu("B");
    auto* c = MakeMenu("C");
    for (auto* m : {a, b, c}) {
        MenuManager::PushMenu(m);
    }
    // A finished screen (B) under a dialogue's choices (C): gone from the stack at once.
    MenuManager::RemoveMenu(b);
    EXPECT_EQ(StackNames(), (Names{"A", "C"}));
    EXPECT_EQ(EnabledMenus(), Names{"C"});
    // With B's entry gone the pop goes from [A, C] straight to A. PopMenuIf would have left B
    // there to be enabled again.
    MenuManager::PopMenu();
    EXPECT_EQ(EnabledMenus(), Names{"A"}) << "the menu below the choices takes input, not the finished screen";
    // On top it pops as PopMenu does.
    MenuManager::PushMenu(c);
    MenuManager::RemoveMenu(c);
    EXPECT_EQ(StackNames(), Names{"A"});
    EXPECT_EQ(EnabledMenus(), Names{"A"});
}

TEST_F(MenuStackTest, DestroyingMenusPopsTheTopAndSkipsDeadEntriesBelow) {
    auto* a = MakeMenu("A");
    auto* b = MakeMenu("B");
    auto* c = MakeMenu("C");
    for (auto* m : {a, b, c}) {
        MenuManager::PushMenu(m);
    }
    // B dies lower in the stack: its entry stays until a pop reaches it.
    stepper.Scene().Destroy(&b->GetObject());
    stepper.Step();
    // The fixture writes a dead entry as "-". The stack still has three entries while the registry
    // is down to two, so code that walks the stack has to expect entries without a menu.
    EXPECT_EQ(StackNames(), (Names{"A", "-", "C"}));
    EXPECT_EQ(MenuManager::RegisteredMenus().size(), 2u);
    // The top dies: popped, and the dead entry below is skipped on the way to A.
    stepper.Scene().Destroy(&c->GetObject());
    stepper.Step();
    // One destruction removes two entries here: C because it was the top, and the dead one because
    // a pop does not stop on an entry without a menu.
    EXPECT_EQ(StackNames(), Names{"A"});
    EXPECT_EQ(EnabledMenus(), Names{"A"});
}

TEST_F(MenuStackTest, PushingAnUnregisteredMenuChangesNothing) {
    auto* a = MakeMenu("A");
    auto* b = MakeMenu("B");
    MenuManager::PushMenu(a);
    // Registration is what PushMenu goes by: B still exists as an object, yet the push is ignored
    // and A keeps its input.
    MenuManager::UnregisterMenu(b);
    MenuManager::PushMenu(b);
    EXPECT_EQ(StackNames(), Names{"A"});
    EXPECT_EQ(EnabledMenus(), Names{"A"});
}

TEST_F(MenuStackTest, NamesAnswerTheLaterMenuAndEitherUnregistrationForgetsThem) {
    auto* first = MakeMenu("Panel");
    auto* second = MakeMenu("Panel");
    // Two menus share one name, and the lookup gives the one made later.
    EXPECT_EQ(MenuManager::NameToMenu("Panel"), second);
    EXPECT_EQ(MenuManager::NameToMenu("Nothing"), nullptr);
    // Unregistering the first menu drops the name itself, although the name had come to stand for
    // the second. The second stays registered and can still be used by pointer, but no longer
    // found by name.
    MenuManager::UnregisterMenu(first);
    EXPECT_EQ(MenuManager::NameToMenu("Panel"), nullptr);
    EXPECT_TRUE(second->registeredAsMenu);
}

TEST_F(MenuStackTest, ClearMenusUnregistersEveryMenuAndEmptiesTheStack) {
    std::vector<menutest::JournalMenu*> menus;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        menus.push_back(MakeMenu(name));
    }
    // The link gives ClearMenus something to take away; the emptied linkages are checked below.
    menus[2]->LinkMenu(menus[1], game::InputFlag::DOWN);
    MenuManager::PushMenu(menus[0]);
    MenuManager::PushMenu(menus[1]);
    MenuManager::ClearMenus();
    EXPECT_TRUE(MenuManager::RegisteredMenus().empty());
    EXPECT_EQ(StackNames(), Names{"A"}) << "the top was popped; lower entries go at the next tidy-up";
    EXPECT_TRUE(menus[2]->Linkages()->empty());
    for (auto* m : menus) {
        EXPECT_FALSE(m->registeredAsMenu);
        EXPECT_EQ(MenuManager::NameToMenu(m->GetObject().Name()), nullptr);
    }
    // A later destruction of an unregistered menu leaves the stack alone.
    stepper.Scene().Destroy(&menus[2]->GetObject());
    // The stack is compared again after the step because a registered menu's destruction can pop
    // entries; this one was unregistered by ClearMenus, so A's entry must still be there.
    stepper.Step();
    EXPECT_EQ(StackNames(), Names{"A"});
}

TEST_F(MenuStackTest, APushAskedForDuringTheFrameHappensAtItsEnd) {
    auto* a = MakeMenu("A");
    auto* b = MakeMenu("B");
    MenuManager::PushMenu(a);
    MenuManager::PushMenuNextFrame(b);
    EXPECT_EQ(StackNames(), Names{"A"}) << "not before the end of the frame";
    stepper.Step();
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    EXPECT_EQ(EnabledMenus(), Names{"B"});
}

TEST_F(MenuStackTest, AMenuDestroyedBeforeItsPushNeverReachesTheStack) {
    auto* a = MakeMenu("A");
    MenuManager::PushMenu(a);
    // Destroyed in the same frame: the destroy is still pending when the push would run.
    auto* sameFrame = MakeMenu("Gone");
    MenuManager::PushMenuNextFrame(sameFrame);
    stepper.Scene().Destroy(&sameFrame->GetObject());
    // Its parent destroyed: the child menu goes with it.
    engine::Object* parent = stepper.Scene().CreateObject("Parent");
    engine::Object* child = stepper.Scene().CreateObject("Child", parent);
    auto* underParent = child->AddComponent<menutest::JournalMenu>();
    MenuManager::PushMenuNextFrame(underParent);
    // Only the parent is destroyed by name. The queued push must notice that the child is going
    // too, though nobody called Destroy on the child.
    stepper.Scene().Destroy(parent);
    stepper.Step();
    EXPECT_EQ(StackNames(), Names{"A"});
    EXPECT_EQ(EnabledMenus(), Names{"A"});
}

TEST_F(MenuStackTest, AMenuWithPushOnAwakePushesItselfAtTheEndOfItsFirstFrame) {
    engine::Object* object = stepper.Scene().CreateObject("Title");
    // The object is kept inactive while the flag is set, so the menu wakes with pushOnAwake
    // already true.
    object->SetActive(false);
    auto* menu = object->AddComponent<menutest::JournalMenu>();
    menu->pushOnAwake = true;
    object->SetActive(true);
    // Waking only asks for the push; the stack is still empty until the frame ends.
    EXPECT_EQ(StackNames(), Names{});
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), menu);
}

TEST_F(MenuStackTest, WhileShuttingDownTheStackIsLeftAlone) {
    auto* a = MakeMenu("A");
    MenuManager::PushMenu(a);
    // While this switch is on, pushes and pops are ignored, a name lookup answers null even for a
    // registered menu, and a new menu does not register.
    game::Manager::SetShuttingDown(true);
    auto* b = MakeMenu("B");
    MenuManager::PushMenu(b);
    MenuManager::PopMenu();
    EXPECT_EQ(MenuManager::NameToMenu("A"), nullptr);
    // The switch is static, so it is turned off again before the test ends, or later tests would
    // run with it on. The checks are EXPECTs, which do not leave the test early and skip this
    // line.
    game::Manager::SetShuttingDown(false);
    EXPECT_FALSE(b->registeredAsMenu);
    EXPECT_EQ(StackNames(), Names{"A"});
}

} // namespace
