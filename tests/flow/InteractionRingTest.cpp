// The interaction ring made from its template: which verbs each object shows, where the ring opens,
// the directions going round the icons, and every way out leaving input free and the set menu on top.
#include "tests/flow/SetMenuFixture.h"

#include "src/dialogue/DialogueDirector.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/state/Installed.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

using game::InputEvent;
using game::InputFlag;
using game::InputManager;
using game::InteractionMenu;
using game::Memory;
using game::MenuManager;
using Verbs = std::vector<std::string>;

// Drives the ring through the set menu, as play does. KeyHeld prepares the bag before the ring
// opens, Trigger opens the ring, and HighlightedVerb reads back which icon the input has reached.
class RingFixture : public SetMenuFixture {
protected:
    // The input block is static and outlives the fixture, so a test that sets it, or fails while
    // it is set, would otherwise leave the next test with blocked input.
    ~RingFixture() override { InputManager::SetBlocked(false); }

    // The object selected in the set menu and triggered as the directions would; the ring is up from
    // the end of the frame.
    InteractionMenu* Trigger(game::SetTag* object, bool fromDirections) {
        // TriggerSelected acts on the current selection and reads dpad to tell directions from the
        // pointer, so both are set before it runs.
        menu->SetSelected(menu->MenuItemFromTag(object));
        menu->dpad = fromDirections;
        menu->TriggerSelected();
        Frame();
        // The pointer is not proof that a ring opened: for an object without verbs it is still not
        // null, while MenuIsOpen is false and the ring's object is inactive.
        return menu->interactionMenu.Get();
    }
    // Gives the bag one item, "$key", used by the action "useKey", held by `value`.
    void KeyHeld(const std::string& value) {
        engine::Object* bag = stepper.Scene().CreateObject("Inventory");
        auto* inventory = bag->AddComponent<game::InventoryMenu>();
        // The assignment replaces the whole catalogue, so "$key" is its one entry. An object
        // answers the item when its actions include "useKey".
        inventory->catalogue = {{"$key", "useKey", "Key", "Walker", ""}};
        // The marker is never stored. The variable stays undefined, which is a different state
        // from holding the text "false", and the verb table checks both.
        if (value != "<undefined>") {
            Memory::Set("$key", value);
        }
    }
    // Gives "-" both when there is no ring and when nothing in it is selected, so a comparison
    // with a verb fails with readable text instead of following a null pointer.
    std::string HighlightedVerb() const {
        InteractionMenu* ring = menu->interactionMenu.Get();
        const auto* item = ring ? ring->Selected() : nullptr;
        return item ? ring->VerbOf(item->Item()) : "-";
    }
};

// ---- Verbs ----------------------------------------------------------------------------------------------

struct VerbCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    Actions actions;
    std::string keyHeld; // the held variable's value; "<undefined>" for never set
    // The order matters, as the lists are compared element by element. An empty list means that no
    // ring opens at all.
    Verbs shown;
};

class RingVerbTest : public RingFixture, public ::testing::WithParamInterface<VerbCase> {};

TEST_P(RingVerbTest, TheRingShowsTheVerbsTheObjectAnswersInRingOrder) {
    const VerbCase& c = GetParam();
    // The held variable must be in place before the ring opens, because the "item" verb depends on
    // it.
    KeyHeld(c.keyHeld);
    game::SetTag* sign = AddObject("Sign", {100, 100, 0}, c.actions, "Sign");
    OpenSetMenu("", true);
    Trigger(sign, true);
    EXPECT_EQ(ShownVerbs(), c.shown);
    EXPECT_EQ(InteractionMenu::MenuIsOpen, !c.shown.empty());
    // Goes through all four verbs, not just the expected ones, so an icon left over for a verb the
    // object does not answer is caught too.
    for (const std::string verb : {"look", "item", "use", "talk"}) {
        const bool shown = std::find(c.shown.begin(), c.shown.end(), verb) != c.shown.end();
        EXPECT_EQ(Icon(verb) != nullptr, shown) << verb;
    }
    // The ring was opened as from directions, so the first shown verb is already selected without
    // any input.
    EXPECT_EQ(HighlightedVerb(), c.shown.empty() ? "-" : c.shown.front());
}

// Talk is written before look on purpose of the order check: the ring still has to show look
// first.
const Actions kLookTalk{{"talk", {"<set $t=1>"}}, {"look", {"<set $l=1>"}}};

// "item" comes from the object's own "item" action or from a held item whose action it lists. With
// "useKey" listed, "true" and "yes" both show the verb, while "false" and an unset variable do
// not. In the last row the key is held but the object does not list "useKey", so nothing is shown.
INSTANTIATE_TEST_SUITE_P(
    Objects, RingVerbTest,
    ::testing::Values(
        VerbCase{"LookAndTalk", kLookTalk, "<undefined>", {"look", "talk"}},
        VerbCase{"AllFourInRingOrder",
                 {{"use", {}}, {"talk", {}}, {"item", {}}, {"look", {}}},
                 "<undefined>",
                 {"look", "item", "use", "talk"}},
        VerbCase{"HeldItemForTheObject", {{"look", {}}, {"useKey", {}}}, "true", {"look", "item"}},
        VerbCase{"ItemNoLongerHeld", {{"look", {}}, {"useKey", {}}}, "false", {"look"}},
        VerbCase{"ItemNeverHeld", {{"look", {}}, {"useKey", {}}}, "<undefined>", {"look"}},
        VerbCase{"HeldByTextNotTruth", {{"look", {}}, {"useKey", {}}}, "yes", {"look", "item"}},
        VerbCase{"OnlyHelperActions", {{"highlight", {}}}, "true", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RingFixture, AnObjectWithoutVerbsOpensNoRingAndBlocksNothing) {
    game::SetTag* lamp = AddObject("Lamp", {100, 100, 0}, {{"highlight", {"<set $lit=true>"}}}, "Lamp");
    OpenSetMenu("", true);
    // Blocked beforehand, so that the check below proves the path without a ring releases the
    // block and does not merely find it free.
    InputManager::SetBlocked(true);
    InteractionMenu* ring = Trigger(lamp, false);
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(InteractionMenu::MenuIsOpen);
    EXPECT_FALSE(ring->GetObject().ActiveSelf());
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_EQ(MenuManager::ActiveMenu(), menu);
    // The selected item's triggered flag has to be down again, just as after leaving a ring that
    // did open.
    EXPECT_FALSE(menu->Selected()->triggered);
}

// ---- Placement and directions ----------------------------------------------------------------------------

TEST_F(RingFixture, FromDirectionsTheRingOpensAtTheHitAreaInWholeUnitsByThePointerAtThePointer) {
    // The fractions show where whole units are made. Across, 100.6 + 8 + 0.7 = 109.3 gives 109;
    // up, 100 + 8 + 10 gives 118.
    game::SetTag* sign = AddObject("Sign", {100.6f, 100, 3}, kLookTalk, "Sign");
    sign->interactionMenuOffset = {0.7f, 10};
    sign->interactionMenuMouseOffset = {-5, 2.9f};
    OpenSetMenu("", true);
    InteractionMenu* ring = Trigger(sign, true);
    ASSERT_NE(ring, nullptr);
    // The hit area over the 16 x 16 sprite is centred 8 units up and right of the object.
    EXPECT_EQ(ring->GetObject().Position().x, 109.0f);
    EXPECT_EQ(ring->GetObject().Position().y, 118.0f);
    EXPECT_EQ(HighlightedVerb(), "look") << "from directions the first icon is highlighted";

    // Calls the ring's exit callback directly to close the first ring, and the frame lets that
    // finish before the same object is triggered again.
    ring->onExited();
    Frame();
    // The pointer has to be in place before the trigger, since the ring takes its position while
    // it opens.
    MoveTo({150.5f, 60});
    menu->SetSelected(menu->MenuItemFromTag(sign));
    menu->dpad = false;
    menu->TriggerSelected();
    // The pointer's own offset is used here, and the fraction is dropped, not rounded: 150.5 - 5 =
    // 145.5 gives 145, and 60 + 2.9 = 62.9 gives 62. The position is already right before a frame
    // has passed.
    EXPECT_EQ(ring->GetObject().Position().x, 145.0f);
    EXPECT_EQ(ring->GetObject().Position().y, 62.0f);
}

TEST_F(RingFixture, DirectionsGoRoundTheShownIconsAndTheShouldersAlongThem) {
    game::SetTag* sign = AddObject("Sign", {100, 100, 0}, {{"look", {}}, {"item", {}}, {"use", {}}, {"talk", {}}});
    OpenSetMenu("", true);
    InteractionMenu* ring = Trigger(sign, true);
    ASSERT_NE(ring, nullptr);
    std::vector<std::string> visited;
    // Four steps over four icons, so the last one has to arrive back at "look", where the ring
    // opened.
    for (int i = 0; i < 4; ++i) {
        ring->HandleInput(InputEvent(InputFlag::RIGHT));
        visited.push_back(HighlightedVerb());
    }
    // Going round differs from the menu order, which is look, item, use, talk. From "look", right
    // leads to "use", and "item" comes last before the start.
    EXPECT_EQ(visited, (Verbs{"use", "talk", "item", "look"}));
    ring->HandleInput(InputEvent(InputFlag::UP));
    EXPECT_EQ(HighlightedVerb(), "item");
    ring->HandleInput(InputEvent(InputFlag::DOWN));
    EXPECT_EQ(HighlightedVerb(), "look");
    ring->HandleInput(InputEvent(InputFlag::RIGHT_SHOULDER));
    EXPECT_EQ(HighlightedVerb(), "item") << "the shoulders step in menu order";
    // The links of "look": up and left share one neighbour, down and right the other, so either
    // pair of directions goes the same way round.
    EXPECT_EQ(ring->menuItems[0]->neighbors, "U: Icon_item, D: Icon_use, L: Icon_item, R: Icon_use, ");
}

// ---- Ways out ---------------------------------------------------------------------------------------------

enum class Way { Choice, Back, BackNoKeyboard, TapAway, Pause, ItemChoice, DialogueChoice };

struct WayCase {
    const char* name;
    Way way;
};

// One body serves all the ways out: the switch performs the way, and the checks after it are
// shared, with exceptions for the item, dialogue and pause ways.
class RingWayOutTest : public RingFixture, public ::testing::WithParamInterface<WayCase> {};

TEST_P(RingWayOutTest, EveryWayOutLeavesInputFreeAndTheSetMenuOnTop) {
    // With the key held, the door's "useKey" action gives the ring its "item" icon, which the
    // ItemChoice way taps.
    KeyHeld("true");
    game::SetTag* door = AddObject(
        "Door", {100, 100, 0},
        {{"look", {"<set $looked=true>"}}, {"talk", {"<loadDialog path=Door node=Talk>"}}, {"useKey", {}}},
        "Door");
    OpenSetMenu("", true);
    // An opener that blocks input while it works: the ring lets go of it once it is up.
    InputManager::SetBlocked(true);
    InteractionMenu* ring = Trigger(door, false);
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(InteractionMenu::MenuIsOpen);
    EXPECT_FALSE(InputManager::Blocked());
    ASSERT_EQ(MenuManager::ActiveMenu(), ring);

    // A failed ASSERT inside the lambda leaves just the lambda, so the test goes on to the shared
    // checks and reports those failures as well.
    const auto tapIcon = [&](const std::string& verb) {
        engine::Object* icon = Icon(verb);
        ASSERT_NE(icon, nullptr);
        Tap({icon->Position().x, icon->Position().y});
    };
    switch (GetParam().way) {
    case Way::Choice:
        tapIcon("look");
        EXPECT_EQ(Memory::Get("$looked", "").Text(), "true");
        break;
    case Way::DialogueChoice:
        tapIcon("talk");
        // The request is what shows that the talk action's tag ran, since it sets no variable.
        ASSERT_TRUE(game::SceneManager::Instance().LastDialogRequest().has_value());
        break;
    case Way::ItemChoice:
        tapIcon("item");
        break;
    case Way::Back:
        ring->HandleInput(InputEvent(InputFlag::BACK));
        break;
    case Way::BackNoKeyboard:
        ring->HandleInput(InputEvent(InputFlag::BACK_NO_KB));
        break;
    case Way::TapAway:
        // Far from the ring, which opened near the door at (100, 100). The tap must close it
        // without running an action.
        Tap({10, 10});
        EXPECT_TRUE(Memory::IsUndefined("$looked"));
        break;
    case Way::Pause:
        game::Installed<game::DialogueDirector>::Get().CloseRingOrInventory();
        break;
    }
    // Closing is checked at the end of a frame, not straight after the input.
    Frame();
    EXPECT_FALSE(InteractionMenu::MenuIsOpen);
    EXPECT_FALSE(ring->GetObject().ActiveSelf());
    EXPECT_FALSE(InputManager::Blocked());
    if (GetParam().way == Way::ItemChoice) {
        // The inventory has the top for the choice of an item.
        EXPECT_TRUE(game::InventoryMenu::singleton()->isVisible);
        // The inventory has to be left first, otherwise it would still be on top at the set menu
        // check below.
        game::InventoryMenu::singleton()->HandleInput(InputEvent(InputFlag::BACK));
        Frame();
        EXPECT_FALSE(InputManager::Blocked());
    }
    if (GetParam().way != Way::DialogueChoice) {
        EXPECT_EQ(MenuManager::ActiveMenu(), menu);
    }
    EXPECT_TRUE(menu->useInteractionMenu);
    ASSERT_NE(menu->Selected(), nullptr);
    if (GetParam().way != Way::Pause) {
        EXPECT_FALSE(menu->Selected()->triggered);
    }
}

// Every value of Way has a row. A new one needs a case in the switch too, or the ring stays open
// and the checks after it fail.
INSTANTIATE_TEST_SUITE_P(
    Ways, RingWayOutTest,
    ::testing::Values(WayCase{"Choice", Way::Choice}, WayCase{"DialogueChoice", Way::DialogueChoice},
                      WayCase{"ItemChoice", Way::ItemChoice}, WayCase{"Back", Way::Back},
                      WayCase{"BackNoKeyboard", Way::BackNoKeyboard}, WayCase{"TapAway", Way::TapAway},
                      WayCase{"Pause", Way::Pause}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace uitest
