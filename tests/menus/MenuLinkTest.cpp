// The menu base: list navigation and the links that move the focus to neighbouring menus.
#include "tests/ui/MenuFixture.h"

#include "src/input/InputFlag.h"
#include "src/menus/InventoryMenu.h"

#include "engine/core/Messages.h"
#include "engine/templates/Template.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using game::InputEvent;
using game::InputFlag;
using game::MenuManager;
using menutest::Names;

// Sends input events to menus and checks which index is highlighted, which sounds play and which
// menu ends up with the focus. The constructor makes A and B and pushes only A; tests join menus
// with LinkMenu, then call Send or CheckMenuLinks. A followed link pops the giving menu at once,
// but its target becomes active on the next step, so tests step before they read ActiveMenu. A's
// own toggleSound, "step", tells a followed link from the base's "toggle". The menu stack is held
// by MenuManager and shared by all menus.
class MenuLinkTest : public menutest::MenuFixture {
protected:
    MenuLinkTest() {
        a = MakeMenu("A");
        b = MakeMenu("B");
        a->toggleSound = "step";
        MenuManager::PushMenu(a);
    }
    // Hands the event straight to the given menu, whether or not it is the active one.
    void Send(game::Menu* menu, InputFlag flags) {
        InputEvent event(flags);
        menu->HandleInput(event);
    }
    menutest::JournalMenu* a = nullptr;
    menutest::JournalMenu* b = nullptr;
};

struct NavigationCase {
    const char* name;
    bool wrap;
    int start;
    InputFlag flags;
    int index;
    bool toggle;      // the base's "toggle" step sound
    bool followsLink; // the DOWN link to B took the focus
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of NavigationCase. It
// makes a failing case print its name instead of its raw bytes.
void PrintTo(const NavigationCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuNavigationTest : public MenuLinkTest, public ::testing::WithParamInterface<NavigationCase> {};

// maxIndex is a count: with 3 the highlight runs from 0 to 2. The link to B is there in each case,
// so a step inside the list, or an UP event, must be seen to leave it alone.
TEST_P(MenuNavigationTest, MovesTheHighlightAndFollowsLinksPastTheEnds) {
    const NavigationCase& c = GetParam();
    a->maxIndex = 3;
    a->wrap = c.wrap;
    a->highlightedIndex = c.start;
    a->LinkMenu(b, InputFlag::DOWN);
    Send(a, c.flags);
    stepper.Step();
    EXPECT_EQ(a->highlightedIndex, c.index);
    const Names sounds = Playing();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "toggle") == 1, c.toggle);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "step") == 1, c.followsLink);
    EXPECT_EQ(MenuManager::ActiveMenu(), c.followsLink ? b : a);
}

// Moving past an end is told apart from a plain step by the sound: from 2 with wrap, DOWN goes to
// 0 without "toggle" and still follows the link. UP from 0 wraps to 2, but the link faces DOWN, so
// A keeps the focus. UP and DOWN together cancel out, 1 to 1, yet "toggle" plays.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuNavigationTest,
    ::testing::Values(
        NavigationCase{"StepDown", false, 0, InputFlag::DOWN, 1, true, false},
        NavigationCase{"StepUp", false, 2, InputFlag::UP, 1, true, false},
        NavigationCase{"DownOnLastStaysAndFollowsTheLink", false, 2, InputFlag::DOWN, 2, false, true},
        NavigationCase{"DownOnLastWrapsAndStillAsksTheLinks", true, 2, InputFlag::DOWN, 0, false, true},
        NavigationCase{"UpOnFirstWraps", true, 0, InputFlag::UP, 2, false, false},
        NavigationCase{"UpOnFirstWithoutWrapStays", false, 0, InputFlag::UP, 0, false, false},
        NavigationCase{"UpAndDownTogetherStayAndStep", false, 1, InputFlag::UP | InputFlag::DOWN, 1, true,
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuLinkTest, SelectCopiesTheHighlightAndAnEmptyMenuIgnoresInput) {
    a->maxIndex = 3;
    a->highlightedIndex = 2;
    Send(a, InputFlag::SELECT);
    EXPECT_EQ(a->selectedIndex, 2);
    a->maxIndex = 0;
    // The highlight is set to differ from the earlier selection, so a SELECT that got through
    // would show as selectedIndex 1 instead of 2.
    a->highlightedIndex = 1;
    Send(a, InputFlag::DOWN | InputFlag::SELECT);
    EXPECT_EQ(a->highlightedIndex, 1);
    EXPECT_EQ(a->selectedIndex, 2);
}

// The links are tried in the order they were added. The first menu refuses to be pushed, the
// second is destroyed, the third faces the wrong way, and only C fits.
TEST_F(MenuLinkTest, LinksThatCannotTakeTheFocusAreSkippedForTheNextThatFits) {
    auto* refuses = MakeMenu("Refuses");
    refuses->canPush = false;
    auto* gone = MakeMenu("Gone");
    auto* c = MakeMenu("C");
    a->LinkMenu(refuses, InputFlag::RIGHT);
    a->LinkMenu(gone, InputFlag::RIGHT);
    a->LinkMenu(b, InputFlag::LEFT);
    a->LinkMenu(c, InputFlag::RIGHT);
    // The step after Destroy lets the removal finish before the links are walked.
    stepper.Scene().Destroy(&gone->GetObject());
    stepper.Step();
    EXPECT_TRUE(a->CheckMenuLinks(InputEvent(InputFlag::RIGHT)));
    EXPECT_EQ(StackNames(), Names{}) << "the menu that gave the focus away is popped at once";
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), c);
    EXPECT_FALSE(c->CheckMenuLinks(InputEvent(InputFlag::RIGHT))) << "C has no links";
}

// Unlike a menu that refuses the push, a hidden inventory ends the walk: B comes next and would
// fit, but is not tried. The order of the two links therefore matters here.
TEST_F(MenuLinkTest, AHiddenInventoryStopsTheWalkOverTheLinks) {
    auto* inventory = stepper.Scene().CreateObject("Inventory")->AddComponent<game::InventoryMenu>();
    a->LinkMenu(inventory, InputFlag::RIGHT);
    a->LinkMenu(b, InputFlag::RIGHT);
    EXPECT_FALSE(a->CheckMenuLinks(InputEvent(InputFlag::RIGHT)));
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), a) << "neither the inventory nor the link after it took the focus";

    inventory->isVisible = true;
    EXPECT_TRUE(a->CheckMenuLinks(InputEvent(InputFlag::RIGHT)));
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), inventory);
}

// NONE has no bits to ask for, so even SELECT, which is no direction, satisfies it.
TEST_F(MenuLinkTest, ALinkWithoutADirectionFitsEveryEvent) {
    a->LinkMenu(b, InputFlag::NONE);
    EXPECT_TRUE(a->CheckMenuLinks(InputEvent(InputFlag::SELECT)));
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), b);
}

// The event may carry more bits than the link asks for, but not fewer: DOWN alone fails, while
// DOWN, RIGHT and SELECT together pass.
TEST_F(MenuLinkTest, ALinkNeedsEveryBitOfItsDirection) {
    a->LinkMenu(b, InputFlag::DOWN | InputFlag::RIGHT);
    EXPECT_FALSE(a->CheckMenuLinks(InputEvent(InputFlag::DOWN)));
    EXPECT_TRUE(a->CheckMenuLinks(InputEvent(InputFlag::DOWN | InputFlag::RIGHT | InputFlag::SELECT)));
}

TEST_F(MenuLinkTest, TheRunTimeListStartsFromTheSceneLinksAndKeepsDuplicates) {
    auto* c = MakeMenu("C");
    engine::Object* object = stepper.Scene().CreateObject("Scene");
    // The object is inactive while linkedMenus is filled, so the menu already finds its scene
    // links when it is switched on.
    object->SetActive(false);
    auto* menu = object->AddComponent<menutest::JournalMenu>();
    menu->linkedMenus = {game::Menu::MenuLink(b, InputFlag::UP)};
    object->SetActive(true);
    ASSERT_TRUE(menu->Linkages().has_value());
    menu->LinkMenu(c, InputFlag::DOWN);
    menu->LinkMenu(c, InputFlag::DOWN);
    // One scene link and two equal links to C make 3. UnlinkMenu takes out both of the equal ones,
    // leaving 1.
    EXPECT_EQ(menu->Linkages()->size(), 3u);
    EXPECT_EQ(menu->Linkages()->front().Target(), b);
    menu->UnlinkMenu(c);
    EXPECT_EQ(menu->Linkages()->size(), 1u);
    menu->ClearLinks();
    // ClearLinks drops the list itself instead of emptying it, and a missing list is what makes
    // the next LinkMenu start again from linkedMenus: 1 + 1 = 2.
    EXPECT_FALSE(menu->Linkages().has_value());
    menu->LinkMenu(c, InputFlag::DOWN);
    EXPECT_EQ(menu->Linkages()->size(), 2u) << "rebuilt from the scene links first";
}

// The link names the menu Right, which stands later in the JSON as a child, yet it must point at
// the instantiated child. The menu that asks to be pushed is active after a step, above the A
// pushed by the fixture.
TEST_F(MenuLinkTest, ATemplateLinksItsMenusAndPushesTheOneThatAsks) {
    content.Write("Menus/Pair.json", R"({"name": "Pair",
        "components": [{"type": "Menu", "pushOnAwake": true, "toggleSound": "step",
                        "linkedMenus": [{"menu": "Right", "inputDirection": 16}]}],
        "children": [{"name": "Right", "components": [{"type": "Menu"}]}]})");
    auto source = content.Resources().Load<engine::Template>("Menus/Pair");
    ASSERT_NE(source, nullptr);
    engine::Object* pair = stepper.Scene().Instantiate(*source);
    auto* left = pair->GetComponent<game::Menu>();
    auto* right = pair->FindChild("Right")->GetComponent<game::Menu>();
    ASSERT_TRUE(left->Linkages().has_value());
    ASSERT_EQ(left->Linkages()->size(), 1u);
    EXPECT_EQ(left->Linkages()->front().Target(), right);
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), left);
    EXPECT_TRUE(left->CheckMenuLinks(InputEvent(InputFlag::RIGHT)));
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), right);
}

// The answer depends on whether a linked menu is enabled now, not on the menu that is asked. With
// A on top B's link counts; pushing B turns both answers round.
TEST_F(MenuLinkTest, HasEnabledLinkLooksAtTheLinkedMenusAndForgetsDestroyedOnes) {
    a->LinkMenu(b, InputFlag::DOWN);
    EXPECT_FALSE(b->HasEnabledLink());
    b->LinkMenu(a, InputFlag::UP);
    EXPECT_TRUE(b->HasEnabledLink()) << "A is the enabled top";
    MenuManager::PushMenu(b);
    EXPECT_FALSE(b->HasEnabledLink());
    EXPECT_TRUE(a->HasEnabledLink());
    stepper.Scene().Destroy(&b->GetObject());
    stepper.Step();
    EXPECT_FALSE(a->HasEnabledLink());
    EXPECT_TRUE(a->Linkages()->empty()) << "unregistering B dropped the links to it";
}

// Unlike a followed link, Go leaves the sender on the stack below the new menu. A name that no
// menu bears changes nothing.
TEST_F(MenuLinkTest, TheGoMessageMovesTheFocusToAMenuByName) {
    engine::SendMessage(a->GetObject(), "Go", std::string("B"));
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
    EXPECT_EQ(EnabledMenus(), Names{"B"});
    engine::SendMessage(b->GetObject(), "Go", std::string("Nowhere"));
    EXPECT_EQ(StackNames(), (Names{"A", "B"}));
}

} // namespace
