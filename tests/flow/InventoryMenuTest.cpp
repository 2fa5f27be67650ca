// The inventory screen: the grid and its backing panels, the two ways of opening, leaving by back and
// by a tap outside the shown panel, the option lines' tags and the return from their dialogue, and
// the two held-item rules.
#include "tests/flow/DirectorCommandFixture.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/support/LogCapture.h"

#include "src/dialogue/DialogManager.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/menus/InventoryMenu.h"
#include "src/render/TazzleText.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"
#include "tests/render/text/TextFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::InputEvent;
using game::InputFlag;
using game::InventoryMenu;
using game::Memory;
using game::MenuManager;

// Builds the inventory screen by hand in the director's scene, with its panels and the choice menu
// for option lines. A test fills the catalogue with Hold, opens the screen, sends input to it
// directly and steps a frame where the effect is due at the frame's end.
class InventoryFixture : public commandtest::DirectorCommandFixture {
protected:
    InventoryFixture() {
        // The catalogue is shared beyond one screen object, so it is emptied here and again in the
        // destructor to keep items from passing between tests.
        InventoryMenu::ResetCatalogue();
        engine::Object* object = stepper.Scene().CreateObject("Inventory");
        inventory = object->AddComponent<InventoryMenu>();
        inventory->itemSheet = rendertest::MakeSheet();
        // The backing panels as the GUI lays them out: one more row of items each.
        for (int k = 0; k < 4; ++k) {
            engine::Object* panel = stepper.Scene().CreateObject("Backing" + std::to_string(k), object);
            // The heights are 24, 44, 64 and 84. Each panel also starts 20 lower than the one
            // before, so all four share the top edge at y = 20 and grow downwards.
            const float height = 24 + 20.0f * static_cast<float>(k);
            panel->SetLocalPosition({-4, -4 - 20.0f * static_cast<float>(k), 1});
            auto* box = panel->AddComponent<game::BoxCollider2D>();
            box->size = {204, height};
            // Puts the box's lower left corner on the panel's own position. Panel 0 then covers x
            // from -4 to 200 and y from -4 to 20, and panel 1 reaches down to -24. The tap tests
            // rely on these edges.
            box->offset = {102, height / 2};
            auto* area = panel->AddComponent<game::CursorCollider>();
            area->Colliders.emplace_back(box);
            inventory->backing.emplace_back(area);
        }
        // The dialogue box's choice menu, which shows the option lines.
        engine::Object* choicesObject = stepper.Scene().CreateObject("DialogMenu");
        choicesObject->AddComponent<game::TazzleText>()->spriteSheet = texttest::MakeFont();
        choices = choicesObject->AddComponent<game::TextMenu>();
        choices->noDelay = true;
        game::DialogManager::Instance().SetDialogTypewriter(printer);
        // The option lines' dialogues; they hold their page, so they last until the test ends them.
        content.Write("Dialogs/en/Items.txt", ":: Look\nIt is yours.<add hold>\n\n:: Use\nYou use it.<add hold>\n");
        game::DialogManager::Instance().SetDialogMenu(choices);
        // One step lets the new components start before a test uses them.
        stepper.Step();
    }
    ~InventoryFixture() override {
        // The dialogue manager outlasts the fixture, so its pointers to the menu and the printer
        // are cleared before those objects go.
        game::DialogManager::Instance().SetDialogMenu(nullptr);
        game::DialogManager::Instance().SetDialogTypewriter(nullptr);
        InventoryMenu::ResetCatalogue();
        game::InputManager::SetBlocked(false);
    }

    // count held items "$item0" ... with the action "use0" ... and the option menu `menu`.
    void Hold(int count, const std::string& menu = "") {
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            inventory->catalogue.push_back({"$item" + n, "use" + n, "Item " + n, "Walker", menu});
            Memory::Set("$item" + n, true);
        }
    }
    // Opens the whole inventory and steps to the end of the frame, when it takes input.
    void OpenWhole() {
        // A null object means the whole inventory. Given a set object, Create shows just the held
        // items whose action that object lists.
        inventory->Create(nullptr);
        stepper.Step();
    }
    // The shown panels' indexes.
    std::vector<int> ShownPanels() const {
        // Collects every shown panel, so comparing with a list of one index also proves that no
        // other panel is left on.
        std::vector<int> shown;
        for (std::size_t k = 0; k < inventory->backing.size(); ++k) {
            if (inventory->backing[k]->GetObject().ActiveSelf()) {
                shown.push_back(static_cast<int>(k));
            }
        }
        return shown;
    }
    InputEvent TapAt(engine::Vector2 at) const {
        InputEvent tap(InputFlag::TAP);
        tap.MousePosition = at;
        return tap;
    }
    // Goes from the selected menu item to its index in the dictionary, then to the id in
    // activeItems. "-" stands for no selection and for an item the dictionary does not know.
    std::string SelectedId() const {
        const auto* item = inventory->Selected();
        // With nothing selected the search is skipped and end() is used, so the next line needs
        // one test for both cases.
        const auto found = item ? inventory->menuDictionary.find(item) : inventory->menuDictionary.end();
        return found == inventory->menuDictionary.end() ? "-" : inventory->activeItems[found->second].item.id;
    }

    InventoryMenu* inventory = nullptr;
    game::TextMenu* choices = nullptr;
};

// ---- The grid -------------------------------------------------------------------------------------------

struct PanelCase {
    int items;
    int panel;
};

class InventoryPanelTest : public InventoryFixture, public ::testing::WithParamInterface<PanelCase> {};

// The row and the panel count differently: a row breaks after ten items, the panel changes at
// every eleventh.
TEST_P(InventoryPanelTest, TenItemsToARowAndThePanelOfElevenMore) {
    Hold(GetParam().items);
    OpenWhole();
    ASSERT_EQ(inventory->activeItems.size(), static_cast<std::size_t>(GetParam().items));
    EXPECT_EQ(ShownPanels(), std::vector<int>{GetParam().panel});
    for (std::size_t i = 0; i < inventory->activeItems.size(); ++i) {
        const engine::Vector3 at = inventory->activeItems[i].object->LocalPosition();
        // For item 11 the remainder is 1 and the whole division gives 1, so it sits at (20, -20),
        // under item 1.
        EXPECT_EQ(at.x, 20.0f * static_cast<float>(i % 10)) << i;
        EXPECT_EQ(at.y, -20.0f * static_cast<float>(i / 10)) << i;
    }
    EXPECT_TRUE(inventory->isVisible);
    EXPECT_TRUE(inventory->takeInput);
    EXPECT_EQ(MenuManager::ActiveMenu(), inventory);
}

// The sizes lie at the steps of items / 11 in whole numbers: 10 gives panel 0, 11 and 21 give 1,
// 22 gives 2 and 40 gives 3. An empty inventory still shows panel 0.
INSTANTIATE_TEST_SUITE_P(Sizes, InventoryPanelTest,
                         ::testing::Values(PanelCase{0, 0}, PanelCase{10, 0}, PanelCase{11, 1}, PanelCase{21, 1},
                                           PanelCase{22, 2}, PanelCase{40, 3}),
                         [](const auto& info) { return "Items" + std::to_string(info.param.items); });

// The numbers are places in the grid, which are also the numbers in the item ids, as Hold adds the
// items in that order.
struct NeighbourCase {
    int from;
    InputFlag direction;
    int to;
};

class InventoryNeighbourTest : public InventoryFixture, public ::testing::WithParamInterface<NeighbourCase> {};

// Twelve items: a row of ten and two below; the links wrap at every edge.
TEST_P(InventoryNeighbourTest, DirectionsMoveAlongTheGridAndWrapAtItsEdges) {
    Hold(12);
    OpenWhole();
    const NeighbourCase& c = GetParam();
    inventory->SetSelected(inventory->menuItems[static_cast<std::size_t>(c.from)].get());
    inventory->HandleInput(InputEvent(c.direction));
    EXPECT_EQ(SelectedId(), "$item" + std::to_string(c.to));
}

// The second row holds items 10 and 11 alone. Down from item 5 therefore goes to 11, the nearest
// of the two, and up from item 1 wraps round to 11 as well.
INSTANTIATE_TEST_SUITE_P(
    Grid, InventoryNeighbourTest,
    ::testing::Values(NeighbourCase{0, InputFlag::RIGHT, 1}, NeighbourCase{9, InputFlag::RIGHT, 0},
                      NeighbourCase{0, InputFlag::LEFT, 9}, NeighbourCase{1, InputFlag::DOWN, 11},
                      NeighbourCase{11, InputFlag::DOWN, 1}, NeighbourCase{1, InputFlag::UP, 11},
                      NeighbourCase{11, InputFlag::UP, 1}, NeighbourCase{5, InputFlag::DOWN, 11},
                      NeighbourCase{10, InputFlag::RIGHT, 11},
                      // Past the end of a short row the nearest item to the right is up in the row above
                      // (the exact diagonal, item 2, is skipped).
                      NeighbourCase{11, InputFlag::RIGHT, 3}),
    [](const auto& info) {
        return "From" + std::to_string(info.param.from) + game::InputFlagNames(info.param.direction) + "To" +
               std::to_string(info.param.to);
    });

TEST_F(InventoryFixture, TheNeighboursAreDescribedByName) {
    Hold(2);
    OpenWhole();
    // In a single row of two there is nothing above or below, so those entries stay blank, and
    // left and right both wrap to the other item.
    EXPECT_EQ(inventory->menuItems[0]->neighbors, "U:  , D:  , L: Item_$item1, R: Item_$item1, ");
}

// ---- Leaving --------------------------------------------------------------------------------------------

TEST_F(InventoryFixture, ATapOnTheShownPanelStaysATapOutsideAndBackLeave) {
    Hold(3);
    OpenWhole();
    // Between the first two items, on panel 0.
    inventory->HandleInput(TapAt({18, 2}));
    stepper.Step();
    EXPECT_TRUE(inventory->isVisible);
    // Inside panel 1's box, which is not shown for three items.
    inventory->HandleInput(TapAt({18, -18}));
    stepper.Step();
    EXPECT_FALSE(inventory->isVisible);
    EXPECT_NE(MenuManager::ActiveMenu(), inventory);

    OpenWhole();
    bool exited = false;
    inventory->onExited = [&exited] { exited = true; };
    inventory->HandleInput(InputEvent(InputFlag::BACK_NO_KB));
    EXPECT_TRUE(exited);
    // The callback is emptied on leaving, so an opener has to set it again for the next opening.
    EXPECT_FALSE(inventory->onExited) << "used once";
}

// Without items there is no selection, yet the screen must still become the active menu and answer
// back, or the player would be stuck in it.
TEST_F(InventoryFixture, AnEmptyInventoryCanBeLeft) {
    OpenWhole();
    EXPECT_EQ(MenuManager::ActiveMenu(), inventory);
    inventory->HandleInput(InputEvent(InputFlag::BACK));
    stepper.Step();
    EXPECT_FALSE(inventory->isVisible);
    EXPECT_EQ(MenuManager::ActiveMenu(), nullptr);
}

TEST_F(InventoryFixture, RefreshWhileShownLeavesNoItemsAndShownAgainOnlyPanelZero) {
    Hold(12);
    OpenWhole();
    // Twelve items put panel 1 on show first, so the return to panel 0 at the end is a real
    // change.
    ASSERT_EQ(ShownPanels(), std::vector<int>{1});
    inventory->SetVisible(false);
    inventory->Refresh();
    EXPECT_TRUE(inventory->activeItems.empty());
    EXPECT_TRUE(inventory->menuItems.empty());
    EXPECT_EQ(inventory->Selected(), nullptr);
    // The item objects leave the scene by the end of the frame, so the children are counted after
    // a step.
    stepper.Step();
    EXPECT_EQ(inventory->GetObject().Children().size(), 5u) << "four panels and the outline pool";
    inventory->SetVisible(true);
    // The panel follows the emptied item list, not the panel shown before. The items are not built
    // again just by showing the screen.
    EXPECT_EQ(ShownPanels(), std::vector<int>{0});
}

// ---- For a set object -----------------------------------------------------------------------------------

TEST_F(InventoryFixture, ForASetObjectOnlyItsItemsAreShownAndTheChoiceHandsBackTheAction) {
    // All three items have an option menu, so that its absence later is due to the set object and
    // not to missing option lines.
    Hold(3, "Look.<set $looked=true>");
    engine::Object* door = SetObject("Door");
    // The door lists "use1" alone, so of the three held items just "$item1" fits.
    door->GetComponent<game::SetTag>()->ActionList = {{"use1", {"<set $open=true>"}}};
    inventory->Create(door->GetComponent<game::SetTag>());
    stepper.Step();
    ASSERT_EQ(inventory->activeItems.size(), 1u);
    EXPECT_EQ(inventory->activeItems[0].item.id, "$item1");
    std::string chosen;
    // For a set object the choice goes to this callback as the item's action name. The screen does
    // not run the door's tags itself.
    inventory->onSelect = [&chosen](const std::string& action) { chosen = action; };
    inventory->SetSelected(inventory->menuItems[0].get());
    inventory->TriggerSelected();
    EXPECT_EQ(chosen, "use1");
    EXPECT_FALSE(inventory->onSelect) << "used once";
    EXPECT_TRUE(Memory::IsUndefined("$looked")) << "no option menu for an object";
    EXPECT_NE(MenuManager::ActiveMenu(), choices);
}

// ---- Option lines ---------------------------------------------------------------------------------------

TEST_F(InventoryFixture, ChoosingAnItemShowsItsOptionLinesAndAChosenLineRunsItsTags) {
    Hold(1, "Look at it.<set $looked=true>\\nPut it away.");
    OpenWhole();
    inventory->SetSelected(inventory->menuItems[0].get());
    inventory->TriggerSelected();
    // The screen stays visible under the choice menu but must not react to the same input.
    EXPECT_FALSE(inventory->takeInput);
    EXPECT_EQ(MenuManager::ActiveMenu(), choices);
    EXPECT_EQ(choices->maxIndex, 2);
    // The choice menu gets a frame before it is sent the selection, which then takes the first
    // line.
    stepper.Step();
    choices->HandleInput(InputEvent(InputFlag::SELECT));
    stepper.Step();
    EXPECT_EQ(Memory::Get("$looked", "").Text(), "true");
    EXPECT_TRUE(inventory->isVisible);
    EXPECT_TRUE(inventory->takeInput);
    EXPECT_EQ(MenuManager::ActiveMenu(), inventory);
}

// One option line and what it leads to. Rows with an empty dialogNode expect no dialogue and end
// the test early, so their backAfterDialogue is not looked at.
struct OptionCase {
    const char* name;
    std::string line;
    // What the line leaves: the screen shown again at once, a dialogue asked for, a variable.
    bool shownAgain;
    std::string dialogNode;
    std::string variable;
    // After the dialogue: the screen is back (else it closed).
    bool backAfterDialogue;
};

class InventoryOptionTest : public InventoryFixture, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(InventoryOptionTest, TheLinesTagsRunOnTheScreensTable) {
    const OptionCase& c = GetParam();
    Hold(1);
    OpenWhole();
    // The line is passed in directly, without the choice menu that would have stopped the input,
    // so that state is set by hand.
    inventory->takeInput = false;
    inventory->OptionChosen(c.line);
    EXPECT_EQ(inventory->takeInput, false) << "input comes back from the end of the frame";
    stepper.Step();
    EXPECT_EQ(inventory->takeInput, c.shownAgain);
    if (!c.variable.empty()) {
        // The fallback text appears in the failure message if the tag did not set the variable.
        EXPECT_EQ(Memory::Get(c.variable, "<none>").Text(), "true");
    }
    if (c.dialogNode.empty()) {
        EXPECT_FALSE(director->LastDialogRequest().has_value());
        return;
    }
    ASSERT_TRUE(director->LastDialogRequest().has_value());
    EXPECT_EQ(director->LastDialogRequest()->node, c.dialogNode);
    EXPECT_TRUE(director->LastDialogRequest()->noUpdate);
    ASSERT_TRUE(printer->onFinishCallback);
    // The page holds, so the test ends the dialogue itself. The callback is moved to a local and
    // the member cleared first, because a moved-from function has no specified content and the
    // call may set a new one.
    auto finished = std::move(printer->onFinishCallback);
    printer->onFinishCallback = nullptr;
    finished();
    stepper.Step();
    EXPECT_EQ(inventory->isVisible, c.backAfterDialogue);
    EXPECT_EQ(MenuManager::ActiveMenu() == inventory, c.backAfterDialogue);
    // Holds for the killed rows as well: closing the screen does not empty its item list.
    EXPECT_EQ(inventory->activeItems.size(), 1u);
    // The flag set by the kill tag lasts for one dialogue. If it stayed, the next dialogue would
    // close the screen too.
    EXPECT_FALSE(inventory->killOnReturn);
}

// An unknown tag does not undo the tags before it, and the screen comes back as if nothing was
// wrong. Kill works the same on either side of loadDialog, since it takes effect when the dialogue
// returns.
INSTANTIATE_TEST_SUITE_P(
    Lines, InventoryOptionTest,
    ::testing::Values(OptionCase{"NoTag", "Put it away.", true, "", "", false},
                      OptionCase{"UnknownTag", "Eat it.<eat>", true, "", "", false},
                      OptionCase{"RecognisedAndIdle", "Keep it.<addToInventory id=x>", true, "", "", false},
                      OptionCase{"Set", "Mark it.<set $marked=true>", true, "", "$marked", false},
                      OptionCase{"TagsBeforeAnUnknownOneRun", "<set $marked=true><eat>", true, "", "$marked",
                                 false},
                      OptionCase{"Dialogue", "Look.<loadDialog path=Items node=Look>", false, "Look", "", true},
                      OptionCase{"KillThenDialogue", "Use.<kill><loadDialog path=Items node=Use>", false, "Use",
                                 "", false},
                      OptionCase{"DialogueThenKill", "Use.<loadDialog path=Items node=Use><kill>", false, "Use",
                                 "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryFixture, AKilledDialogueHandsTheExitToTheOpener) {
    Hold(1);
    OpenWhole();
    int exits = 0;
    inventory->onExited = [&exits] { ++exits; };
    inventory->OptionChosen("<kill><loadDialog path=Items node=Use>");
    // Taken from the printer and called at once to stand for the end of the dialogue.
    auto finished = std::move(printer->onFinishCallback);
    finished();
    // With the kill tag the opener's callback runs in place of the return to the screen. Unlike
    // leaving by back, this does not empty it.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(inventory->onExited) << "kept for the opener's own use";
}

// ---- Held items -----------------------------------------------------------------------------------------

struct HeldCase {
    const char* name;
    std::string value; // "<undefined>": never set
    // True only where the value reads as the truth value true.
    bool shown;        // the screen's rule
    // True where the variable is set to a text other than "false", whether or not that text is a
    // truth value.
    bool heldByText;   // the ring's rule
};

class InventoryHeldTest : public InventoryFixture, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(InventoryHeldTest, TheScreenReadsATruthValueAndTheRingReadsTheText) {
    const HeldCase& c = GetParam();
    inventory->catalogue = {{"$thing", "useThing", "Thing", "Walker", ""}};
    if (c.value != "<undefined>") {
        Memory::Set("$thing", c.value);
    }
    bool held = false;
    // A text such as "maybe" cannot be read as a truth value, and the ring's rule must cope with
    // it without throwing.
    EXPECT_NO_THROW(held = InventoryMenu::HasInventoryForAction("useThing"));
    EXPECT_EQ(held, c.heldByText);
    // No catalogue entry has this action, so the answer is no whatever "$thing" holds.
    EXPECT_FALSE(InventoryMenu::HasInventoryForAction("useOther"));
    test::LogCapture log;
    OpenWhole();
    // The same stored value is now read by the screen's rule, which decides what appears in the
    // grid.
    EXPECT_EQ(inventory->activeItems.size(), c.shown ? 1u : 0u);
}

// The rules part at "maybe": the ring counts the item as held, while the screen leaves it out. For
// the other three values they agree.
INSTANTIATE_TEST_SUITE_P(Values, InventoryHeldTest,
                         ::testing::Values(HeldCase{"True", "true", true, true},
                                           HeldCase{"False", "false", false, false},
                                           HeldCase{"Undefined", "<undefined>", false, false},
                                           HeldCase{"NoTruthValue", "maybe", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
