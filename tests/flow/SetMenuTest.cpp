// The set menu over a set's tagged objects: building the items and their neighbours, the active
// region, pointing and outlining, taps with and without the interaction ring, items used on objects,
// the first-use and count variables, and direction control.
#include "tests/flow/SetMenuFixture.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/ui/DialogTypewriterView.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using game::InputEvent;
using game::InputFlag;
using game::Memory;
using game::SceneManager;
using game::SetMenu;
using uitest::Actions;
using SetMenuTest = uitest::SetMenuFixture;

// The smallest action table in use here: one verb whose single line sets $looked. A test can tell
// from $looked whether the lines ran, since it stays undefined until then.
const Actions kLook{{"look", {"<set $looked=true>"}}};

// ---- Building -------------------------------------------------------------------------------------------

struct NeighbourCase {
    const char* label;
    std::vector<engine::Vector3> positions;
    // For each object in order: its left, right, up and down neighbours' names ("-" for none).
    std::vector<std::array<const char*, 4>> expected;
};

// Joins the set menu fixture with a layout as parameter, so one test body runs over the whole
// table of layouts and gets a fresh scene for each.
class SetMenuNeighbourTest : public uitest::SetMenuFixture,
                             public ::testing::WithParamInterface<NeighbourCase> {};

// Places the layout's objects, opens the menu for "look" and compares the four links of each item
// with the table, first as pointers and then as the printed neighbour text.
TEST_P(SetMenuNeighbourTest, EachItemKnowsItsNearestNeighbourInEachDirection) {
    const NeighbourCase& c = GetParam();
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        // Names come from the index, 0 giving A and 1 giving B, and must match the letters in the
        // expected rows.
        AddObject(std::string(1, static_cast<char>('A' + i)), c.positions[i], kLook, "", false);
    }
    OpenSetMenu("look", false);
    ASSERT_EQ(menu->menuItems.size(), c.positions.size());
    auto name = [](const SetMenu::SetMenuItem* item) {
        return item ? item->Item()->Name() : std::string("-");
    };
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        const std::string object(1, static_cast<char>('A' + i));
        const SetMenu::SetMenuItem* item = nullptr;
        // The item is looked up by name because the menu sorts its items by x, so an item's place
        // in the list need not be the object's place in the layout.
        for (const auto& candidate : menu->menuItems) {
            if (candidate->Item()->Name() == object) {
                item = candidate.get();
            }
        }
        // Stops the test here if the object did not become an item, because the lines below read
        // through the pointer.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(name(item->left), c.expected[i][0]) << object << " left";
        EXPECT_EQ(name(item->right), c.expected[i][1]) << object << " right";
        EXPECT_EQ(name(item->up), c.expected[i][2]) << object << " up";
        EXPECT_EQ(name(item->down), c.expected[i][3]) << object << " down";
        // The printed text has a blank where the table has "-". For A in the first layout the
        // whole string is "U: B, D:  , L:  , R: B, ", with the trailing comma and space included.
        const auto text = [](const char* neighbour) {
            return std::string(neighbour) == "-" ? std::string(" ") : std::string(neighbour);
        };
        EXPECT_EQ(item->neighbors, "U: " + text(c.expected[i][2]) + ", D: " + text(c.expected[i][3]) +
                                       ", L: " + text(c.expected[i][0]) + ", R: " + text(c.expected[i][1]) +
                                       ", ")
            << object;
    }
}

// In the row, B at 50 beats C at 100 as A's right neighbour. B's height of 5 gives no up or down
// link, because 50 and 5 differ by 45, far more than the 10 allowed near the diagonal.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SetMenuNeighbourTest,
    ::testing::Values(
        // |30 - 25| < 10: B counts for both of A's axes, and A for both of B's.
        NeighbourCase{
            "near the diagonal", {{0, 0, 0}, {30, 25, 0}}, {{"-", "B", "B", "-"}, {"A", "-", "-", "A"}}},
        // Straight above and far from the diagonal: only up and down.
        NeighbourCase{
            "straight above", {{0, 0, 0}, {0, 40, 0}}, {{"-", "-", "B", "-"}, {"-", "-", "-", "A"}}},
        // A row: the nearest one wins, distances along the axis only.
        NeighbourCase{"a row",
                      {{0, 0, 0}, {50, 5, 0}, {100, 0, 0}},
                      {{"-", "B", "-", "-"}, {"A", "C", "-", "-"}, {"B", "-", "-", "-"}}}),
    [](const auto& info) { return rendertest::CaseName(info.param.label); });

TEST_F(SetMenuTest, EveryModeSwitchOfTheDirectorTurnsTheInfoBoxOff) {
    AddObject("Sign", {10, 10, 0}, kLook);
    OpenSetMenu("look", false);
    // Set by hand so that the second switch has something to clear. That switch asks for the same
    // action again, so the box goes off even when the action does not change.
    menu->showInfo = true;
    OpenSetMenu("look", false);
    EXPECT_FALSE(menu->showInfo);
}

TEST_F(SetMenuTest, ItemsAreSortedByXAndOnlyObjectsWithTheActionAreItems) {
    // Created in the reverse of the x order, so a list left in creation order would fail the
    // checks below.
    AddObject("Right", {80, 0, 0}, kLook);
    AddObject("Left", {10, 0, 0}, kLook);
    AddObject("Mute", {40, 0, 0}, {{"talk", {"<set $t=1>"}}});
    OpenSetMenu("look", false);
    EXPECT_TRUE(built);
    // Mute offers "talk" but not "look", so three objects give two items.
    ASSERT_EQ(menu->menuItems.size(), 2u);
    EXPECT_EQ(menu->menuItems[0]->Item()->Name(), "Left");
    EXPECT_EQ(menu->menuItems[1]->Item()->Name(), "Right");
    // Each item got a hit area over its sprite.
    const auto* area = menu->menuItems[0]->Item()->GetComponent<game::CursorCollider>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->Colliders.size(), 1u);
    // The width is the sprite's 16 units, and an offset of 8, half of that, puts the middle of the
    // area half a sprite away from the object's position.
    EXPECT_EQ(area->Colliders[0]->size.x, 16);
    EXPECT_EQ(area->Colliders[0]->offset.x, 8);
}

// No object offers "talk", so the build reports false and no menu becomes active. A caller can
// rely on that result to know whether there is anything to choose.
TEST_F(SetMenuTest, WithoutObjectsForTheActionAndWithoutTheRingNothingIsBuiltOrPushed) {
    AddObject("Sign", {10, 10, 0}, kLook);
    OpenSetMenu("talk", false);
    EXPECT_FALSE(built);
    EXPECT_EQ(game::MenuManager::ActiveMenu(), nullptr);
    // With the ring every object with any action is an item.
    menu->useInteractionMenu = true;
    // The same action is asked for again, yet Sign now counts although it offers nothing but
    // "look": with the ring, the action passed in no longer filters the objects.
    EXPECT_TRUE(menu->BuildSetMenu("talk", false));
    EXPECT_EQ(menu->menuItems.size(), 1u);
}

TEST_F(SetMenuTest, RebuildingKeepsTheSelectionOnTheSameObjectWhileItIsStillAnItem) {
    game::SetTag* sign = AddObject("Sign", {10, 10, 0}, kLook);
    AddObject("Lamp", {60, 10, 0}, kLook);
    OpenSetMenu("look", false);
    MoveTo(CentreOf(sign->GetObject()));
    ASSERT_EQ(SelectedName(), "Sign");
    // A rebuild with both objects still present must not disturb the player's selection.
    SceneManager::Instance().RefreshSetMenu(false);
    EXPECT_EQ(SelectedName(), "Sign");
    SceneManager::Instance().SetObjectActive("Sign", false, true, false, false);
    // Sign is inactive by now and drops out of the list. The selection falls back to none and does
    // not jump to Lamp, the one item left.
    menu->Reload(false);
    EXPECT_EQ(SelectedName(), "-");
    EXPECT_EQ(menu->menuItems.size(), 1u);
}

// ---- Active region --------------------------------------------------------------------------------------

TEST_F(SetMenuTest, OnlyObjectsInsideTheActiveRegionAreItems) {
    engine::Object* region = stepper.Scene().CreateObject("Region");
    region->SetPosition({100, 0, 0});
    auto* box = region->AddComponent<game::BoxCollider2D>();
    box->size = {100, 50};
    // The large offset makes a mistake visible: a region shifted by 500 would contain none of the
    // positions below, which end at x = 200.
    box->offset = {500, 500}; // the corner is the object's position; the offset plays no part

    struct Case {
        const char* name;
        engine::Vector3 at;
        // Exempts the object from the region test. Anywhere stands at the origin, outside the
        // region, and is still expected as an item.
        bool alwaysActive;
        // Expected both for membership in the item list and for the answer of InActiveRegion,
        // which must agree.
        bool item;
    };
    // The region runs from 100 to 200 in x and from 0 to 50 in y, with its edges included. Corner
    // and FarEdge lie exactly on the edges and count, while LeftOf at x = 99 and Above at y = 51
    // miss by one unit.
    const Case cases[] = {
        {"Inside", {150, 20, 0}, false, true},  {"Corner", {100, 0, 0}, false, true},
        {"FarEdge", {200, 50, 0}, false, true}, {"LeftOf", {99, 20, 0}, false, false},
        {"Above", {150, 51, 0}, false, false},  {"Anywhere", {0, 0, 0}, true, true},
    };
    for (const Case& c : cases) {
        AddObject(c.name, c.at, kLook, "", false)->alwaysActive = c.alwaysActive;
    }
    // The menu is opened step by step here, because the region has to be put on the menu between
    // its first build and the reload.
    Frame();
    SceneManager::Instance().RebuildSetLists(false);
    SceneManager::Instance().SetMenuMode("look", false, false, false);
    menu = SceneManager::Instance().setMenu.Get();
    menu->activeRegion = engine::Ref<game::BoxCollider2D>(box);
    // The list was built before the region was assigned, so it has to be built again for the
    // region to show in it.
    menu->Reload(false);
    for (const Case& c : cases) {
        const engine::Object* object = stepper.Scene().Find(c.name);
        bool isItem = false;
        for (const auto& item : menu->menuItems) {
            isItem = isItem || item->Item() == object;
        }
        EXPECT_EQ(isItem, c.item) << c.name;
        EXPECT_EQ(menu->InActiveRegion(object), c.item) << c.name;
    }
    // The items' hit areas answer only inside the region.
    const auto* area = stepper.Scene().Find("Inside")->GetComponent<game::CursorCollider>();
    // Checked as the same pointer, so the hit area and the menu share one region and cannot drift
    // apart.
    EXPECT_EQ(area->ActiveRegion.Get(), box);
}

// ---- Pointing -------------------------------------------------------------------------------------------

TEST_F(SetMenuTest, PointingSelectsOutlinesAndCaptionsAnObjectAndLeavingClearsIt) {
    game::SetTag* sign = AddObject("Sign", {20, 20, 0}, kLook, "Old sign");
    // The empty "look" list still makes Lamp an item: having the action is enough, even with no
    // lines to run.
    AddObject(
        "Lamp", {80, 20, 0},
        {{"look", {}}, {"highlight", {"<set $lampLit=true>"}}, {"unhighlight", {"<set $lampLit=false>"}}});
    OpenSetMenu("look", true);
    menu->rollover = true;

    MoveTo(CentreOf(sign->GetObject()));
    EXPECT_EQ(SelectedName(), "Sign");
    // One sprite is outlined with four copies, a figure the outline counts in the other tests
    // build on.
    EXPECT_EQ(OutlineCopies(), 4u);
    // The descriptive name is used when there is one. Lamp below has none and is captioned with
    // its object's name.
    EXPECT_EQ(menu->lastRollover, "<color=128,128,128><cap>Old sign</color>");

    // Another object: its "highlight" action runs, and leaving it runs "unhighlight".
    MoveTo(CentreOf(*stepper.Scene().Find("Lamp")));
    EXPECT_EQ(SelectedName(), "Lamp");
    EXPECT_EQ(menu->lastRollover, "<color=128,128,128><cap>Lamp</color>");
    EXPECT_EQ(Memory::Get("$lampLit", "").Text(), "true");
    EXPECT_EQ(OutlineCopies(), 4u);

    MoveTo({300, 300});
    EXPECT_EQ(SelectedName(), "-");
    EXPECT_EQ(OutlineCopies(), 0u);
    // Entering Sign does not touch $lampLit, so the value read next can come from nothing but
    // Lamp's "unhighlight" lines.
    MoveTo(CentreOf(sign->GetObject()));
    EXPECT_EQ(Memory::Get("$lampLit", "").Text(), "false");
}

// Counts highlights and copies for a parent with two child sprites. The shelf and two bottles make
// three highlights, and at four copies each that is 12.
TEST_F(SetMenuTest, AnObjectWithChildrenIsOutlinedSpriteBySpriteUnlessChildHighlightsAreOff) {
    game::SetTag* shelf = AddObject("Shelf", {20, 20, 0}, kLook);
    for (int i = 0; i < 2; ++i) {
        engine::Object* child = stepper.Scene().CreateObject("Bottle", &shelf->GetObject());
        // The bottles land at x = 2 and x = 6 with z = 0 and z = -1, both within the shelf's own
        // sprite width.
        child->SetLocalPosition({static_cast<float>(2 + i * 4), 12, static_cast<float>(-i)});
        auto* sprite = child->AddComponent<game::TazzleSprite>();
        sprite->spriteSheet = sheet;
        sprite->SetSprite("Walker");
    }
    OpenSetMenu("look", false);
    MoveTo(CentreOf(shelf->GetObject()));
    EXPECT_EQ(menu->highlights.size(), 3u);
    EXPECT_EQ(OutlineCopies(), 12u);

    shelf->noChildHighlights = true;
    // The flag is read when an object is highlighted, so the pointer has to leave and come back
    // before it shows. After that the shelf alone is outlined, giving 1 times 4 copies.
    MoveTo({300, 300});
    MoveTo(CentreOf(shelf->GetObject()));
    EXPECT_EQ(OutlineCopies(), 4u);
    // The pool never shrinks.
    EXPECT_EQ(menu->highlights.size(), 3u);
}

TEST_F(SetMenuTest, TheNearerOfTwoOverlappingObjectsKeepsTheSelectionWhileThePointerIsOverIt) {
    // The farther one is registered first, so that its report comes first when both are entered.
    AddObject("Back", {20, 20, 5}, kLook);
    // A smaller z is nearer, so Front at 0 beats Back at 5. With sprites 16 wide, Back covers x
    // from 20 to 36 and Front from 24 to 40.
    AddObject("Front", {24, 20, 0}, kLook);
    OpenSetMenu("look", false);
    MoveTo({28, 26}); // over both
    EXPECT_EQ(SelectedName(), "Front");
    // x = 21 lies left of Front's edge at 24 and inside Back, so the selection can pass to the
    // farther object once the nearer one is left.
    MoveTo({21, 26}); // over the back one only
    EXPECT_EQ(SelectedName(), "Back");
    MoveTo({28, 27}); // the front one is entered again and is nearer
    EXPECT_EQ(SelectedName(), "Front");
}

TEST_F(SetMenuTest, CaptionsGoToTheDialogueBoxWhenItCanShowThem) {
    struct Box : game::DialogTypewriterView {
        bool typing() const override { return false; }
        bool isRollover() const override { return true; }
        std::string Text() const override { return shown; }
        bool CanDisplayRollover() const override { return canDisplay; }
        void ClearIgnoreNextSet() override {}
        void ClearText() override { shown.clear(); }
        // Checks the flags of each call as well as the text: a caption has to be printed at once
        // and marked as a rollover, unlike typed dialogue.
        void PrintText(const std::string& text, bool immediate, bool rollover) override {
            shown = text;
            EXPECT_TRUE(immediate && rollover);
        }
        std::string shown;
        bool canDisplay = true;
    } box;
    SetMenu::dialogTypewriter = &box;
    // The stored value carries its own quotes, and the caption shows it without them. The name
    // "<$signName>" is replaced by the variable's value when the caption is made.
    Memory::Set("$signName", "\"The sign\"");
    AddObject("Sign", {20, 20, 0}, kLook, "<$signName>");
    OpenSetMenu("look", true);
    menu->rollover = true;
    MoveTo(CentreOf({20, 20, 0}));
    EXPECT_EQ(box.shown, "<color=128,128,128><cap>The sign</color>");

    // Emptied first, so that an empty text afterwards proves nothing was printed and not just that
    // the old caption was gone.
    box.shown.clear();
    box.canDisplay = false;
    MoveTo({300, 300});
    MoveTo(CentreOf({20, 20, 0}));
    EXPECT_EQ(box.shown, "");
    SceneManager::Instance().Paused = true;
    // The box is ready again, which leaves the pause as the one thing that can hold the caption
    // back.
    box.canDisplay = true;
    MoveTo({300, 300});
    MoveTo(CentreOf({20, 20, 0}));
    EXPECT_EQ(box.shown, "");
}

// ---- Taps -----------------------------------------------------------------------------------------------

TEST_F(SetMenuTest, WithoutTheRingATapRunsTheObjectsLinesForTheMenusAction) {
    // Two lines, so the checks show that a tap runs the list to its end: the first sets $looked
    // and the second leaves a dialogue request for node Sign.
    AddObject("Sign", {20, 20, 0}, {{"look", {"<set $looked=true>", "<loadDialog path=Bar node=Sign>"}}});
    OpenSetMenu("look", false);
    Tap(CentreOf({20, 20, 0}));
    EXPECT_EQ(Memory::Get("$looked", "").Text(), "true");
    ASSERT_TRUE(SceneManager::Instance().LastDialogRequest().has_value());
    EXPECT_EQ(SceneManager::Instance().LastDialogRequest()->node, "Sign");
    // No ring, so no first use is recorded.
    EXPECT_TRUE(Memory::IsUndefined("$ach_look_count"));
    // A tap outside every object does nothing.
    Memory::Set("$looked", "false");
    // $looked was put back to false just before, so a stray run of Sign's lines would turn it true
    // again.
    Tap({300, 300});
    EXPECT_EQ(Memory::Get("$looked", "").Text(), "false");
}

TEST_F(SetMenuTest, ATapOpensTheRingWithTheObjectsVerbsAndAVerbRunsItsLines) {
    game::SetTag* sign =
        AddObject("Sign", {100, 100, 0},
                  {{"look", {"<set $looked=true>"}}, {"talk", {"<loadDialog path=Bar node=Talk>"}}}, "Sign");
    // The menu has no action of its own here. The verbs come from the object that is tapped.
    OpenSetMenu("", true);
    Tap(CentreOf(sign->GetObject()));
    Frame();
    ASSERT_NE(menu->interactionMenu.Get(), nullptr);
    EXPECT_TRUE(game::InteractionMenu::MenuIsOpen);
    EXPECT_EQ(ShownVerbs(), (std::vector<std::string>{"look", "talk"}));
    // Sign has no "use" action, so the ring holds no icon for it, not even a hidden one that Icon
    // would find.
    EXPECT_EQ(Icon("use"), nullptr);
    // The ring takes the input while it is open. The set menu becomes active again a frame after
    // the choice, as the last check shows.
    EXPECT_EQ(game::MenuManager::ActiveMenu(), menu->interactionMenu.Get());

    engine::Object* talk = Icon("talk");
    ASSERT_NE(talk, nullptr);
    Tap({talk->Position().x, talk->Position().y});
    ASSERT_TRUE(SceneManager::Instance().LastDialogRequest().has_value());
    EXPECT_EQ(SceneManager::Instance().LastDialogRequest()->node, "Talk");
    EXPECT_FALSE(game::InteractionMenu::MenuIsOpen);
    // Choosing through the ring records the first use under a key for this object and verb, and
    // raises the verb's own count from undefined to 1.
    EXPECT_EQ(Memory::Get("$achPersist_Bar_Sign_talk", "").Text(), "true");
    EXPECT_EQ(Memory::Get("$ach_talk_count", "").Text(), "1");
    // Sign offers both verbs, so this shows that the lines of the verb not chosen stayed unrun.
    EXPECT_TRUE(Memory::IsUndefined("$looked"));
    Frame();
    EXPECT_EQ(game::MenuManager::ActiveMenu(), menu);
}

TEST_F(SetMenuTest, LeavingTheRingWithoutAChoiceClosesItAndRunsNothing) {
    game::SetTag* sign = AddObject("Sign", {100, 100, 0}, kLook, "Sign");
    OpenSetMenu("", true);
    Tap(CentreOf(sign->GetObject()));
    Frame();
    ASSERT_TRUE(game::InteractionMenu::MenuIsOpen);
    // A swipe combined with BACK leaves the ring. It is handed to the ring directly, without going
    // through the pointer.
    InputEvent swipe(InputFlag::SWIPE | InputFlag::BACK);
    menu->interactionMenu->HandleInput(swipe);
    EXPECT_FALSE(game::InteractionMenu::MenuIsOpen);
    // Sign is still selected after the ring closes, but no longer marked as triggered, since
    // nothing was run on it.
    EXPECT_FALSE(menu->Selected()->triggered);
    EXPECT_TRUE(Memory::IsUndefined("$looked"));
    Frame();
    EXPECT_EQ(game::MenuManager::ActiveMenu(), menu);
}

TEST_F(SetMenuTest, AnInventoryItemUsedOnAnObjectRunsTheItemsActionAndCountsAsItem) {
    engine::Object* bag = stepper.Scene().CreateObject("Inventory");
    bag->SetPosition({10, 200, 0});
    auto* inventory = bag->AddComponent<game::InventoryMenu>();
    inventory->itemSheet = sheet;
    // Each entry pairs an item with the action it stands for on an object: the key with "useKey",
    // the coin with "useCoin". Door lists the first and not the second.
    inventory->catalogue = {{"key", "useKey", "Key", "Walker", ""}, {"coin", "useCoin", "Coin", "Walker", ""}};
    // Both items are held, so what keeps the coin out of the offer later is the missing action on
    // Door and not an empty bag.
    Memory::Set("key", true);
    Memory::Set("coin", true);
    game::SetTag* door = AddObject("Door", {100, 100, 0},
                                   {{"talk", {"<set $knocked=true>"}},
                                    {"use", {"<set $pushed=true>"}},
                                    {"look", {"<set $looked=true>"}},
                                    {"useKey", {"<set $doorOpen=true>"}}},
                                   "Door");
    OpenSetMenu("", true);

    Tap(CentreOf(door->GetObject()));
    Frame();
    // The ring's verbs always come in the same order, whatever order the object lists them in.
    EXPECT_EQ(ShownVerbs(), (std::vector<std::string>{"look", "item", "use", "talk"}));
    // The "item" verb has no action list of its own on Door. It appears because Door accepts the
    // action of an item that is held.
    engine::Object* item = Icon("item");
    ASSERT_NE(item, nullptr);
    Tap({item->Position().x, item->Position().y});
    Frame();
    EXPECT_TRUE(inventory->isVisible);
    // Only the items usable on the door are offered.
    ASSERT_EQ(inventory->activeItems.size(), 1u);
    EXPECT_EQ(inventory->activeItems[0].item.id, "key");
    EXPECT_EQ(game::MenuManager::ActiveMenu(), inventory);

    // Icons are child objects named after the item's id, "Item_" followed by "key".
    engine::Object* key = bag->FindChild("Item_key");
    ASSERT_NE(key, nullptr);
    Tap(CentreOf(*key));
    Frames(2);
    EXPECT_EQ(Memory::Get("$doorOpen", "").Text(), "true");
    // The record uses the item's action, useKey, while the count below goes to the ring's verb,
    // item. Uses of different items therefore share one count but keep separate records.
    EXPECT_EQ(Memory::Get("$achPersist_Bar_Door_useKey", "").Text(), "true");
    EXPECT_EQ(Memory::Get("$ach_item_count", "").Text(), "1");
    EXPECT_FALSE(inventory->isVisible);
    EXPECT_EQ(game::MenuManager::ActiveMenu(), menu);
    EXPECT_EQ(SelectedName(), "Door");
}

TEST_F(SetMenuTest, TheFirstUseOfAVerbOnAnObjectIsRecordedOnceAndCounted) {
    game::SetTag& sign = *AddObject("Sign", {0, 0, 0}, kLook, "Sign");
    game::SetTag& lamp = *AddObject("Lamp", {50, 0, 0}, kLook, "Lamp");
    struct Step {
        game::SetTag* tag;
        // Names the record, while verb picks the counter. The two differ for items, where useKey
        // is counted under item.
        const char* word;
        const char* verb;
        const char* key;
        const char* countKey;
        const char* count;
    };
    // The steps share one memory, so order matters. Repeating look on Sign leaves the count at 1,
    // the first look at Lamp raises it to 2, and talk starts its own count at 1.
    const Step steps[] = {
        {&sign, "look", "look", "$achPersist_Bar_Sign_look", "$ach_look_count", "1"},
        {&sign, "look", "look", "$achPersist_Bar_Sign_look", "$ach_look_count", "1"},
        {&lamp, "look", "look", "$achPersist_Bar_Lamp_look", "$ach_look_count", "2"},
        {&sign, "talk", "talk", "$achPersist_Bar_Sign_talk", "$ach_talk_count", "1"},
        {&sign, "useKey", "item", "$achPersist_Bar_Sign_useKey", "$ach_item_count", "1"},
    };
    for (const Step& step : steps) {
        SetMenu::RecordFirstUse(*step.tag, step.word, step.verb);
        EXPECT_EQ(Memory::Get(step.key, "").Text(), "true") << step.key;
        EXPECT_EQ(Memory::Get(step.countKey, "").Text(), step.count) << step.key;
    }
}

// ---- Direction control ----------------------------------------------------------------------------------

TEST_F(SetMenuTest, DirectionsMoveTheSelectionAndFallBackWhenTheyLeadNowhere) {
    // A's right is B, its up C; B's up is C; C's down is B (nearer than A along y) and its left A
    // (on the diagonal).
    AddObject("A", {0, 0, 0}, kLook, "", false);
    // From A, B is 50 away along x and C is 60, so right leads to B. From C, B lies 55 below and A
    // lies 60 below, so down leads to B as well.
    AddObject("B", {50, 5, 0}, kLook, "", false);
    AddObject("C", {60, 60, 0}, kLook, "", false);
    OpenSetMenu("look", false);
    ASSERT_EQ(game::MenuManager::ActiveMenu(), menu);

    struct Step {
        InputFlag flags;
        const char* selected;
    };
    // Each step starts from the selection the one before it left, so a row cannot be moved or
    // removed alone. The shoulder buttons walk the list in x order, A, B, C, and ignore the links.
    const Step steps[] = {
        {InputFlag::RIGHT, "A"}, // nothing selected: the first item
        {InputFlag::RIGHT, "B"},
        {InputFlag::UP, "C"},
        {InputFlag::UP, "C"}, // nothing above and no link: stays
        {InputFlag::DOWN, "B"},
        {InputFlag::LEFT_SHOULDER, "A"},
        {InputFlag::LEFT_SHOULDER, "A"}, // the start of the list
        {InputFlag::RIGHT_SHOULDER, "B"},
        // One event's flags move in turn: LEFT to A, then UP from A to C.
        {InputFlag::LEFT | InputFlag::UP, "C"},
        // RIGHT leads nowhere from C, so UP has nothing to move and C is selected again.
        {InputFlag::RIGHT | InputFlag::UP, "C"},
    };
    for (const Step& step : steps) {
        menu->HandleInput(InputEvent(step.flags));
        EXPECT_EQ(SelectedName(), step.selected) << game::InputFlagNames(step.flags);
    }
    // Direction input leaves the menu in direction control, the state in which a later push
    // selects an item by itself.
    EXPECT_TRUE(menu->dpad);
}

TEST_F(SetMenuTest, SelectTriggersTheSelectionAndASwipeSelectsTheFirstOrWithAFlippedGuiTheLast) {
    AddObject("A", {0, 0, 0}, kLook, "", false);
    AddObject("B", {50, 0, 0}, {{"look", {"<set $sawB=true>"}}}, "", false);
    OpenSetMenu("look", false);
    menu->HandleInput(InputEvent(InputFlag::SWIPE | InputFlag::BACK));
    EXPECT_EQ(SelectedName(), "A");

    // The swipe picks an end of the list when nothing is selected, so the selection is cleared
    // before the mirrored case.
    menu->SetSelected(nullptr);
    SceneManager::Instance().flipGUI = true;
    menu->HandleInput(InputEvent(InputFlag::SWIPE | InputFlag::BACK));
    EXPECT_EQ(SelectedName(), "B");
    // Selecting from the keys runs the lines just as a tap would: B's list sets $sawB, and the
    // item stays marked as triggered afterwards.
    menu->HandleInput(InputEvent(InputFlag::SELECT));
    EXPECT_EQ(Memory::Get("$sawB", "").Text(), "true");
    EXPECT_TRUE(menu->Selected()->triggered);
}

TEST_F(SetMenuTest, AnActionThatRebuildsTheMenuLeavesTheSelectionOnItsObject) {
    // The refresh comes from inside the running action, so the items are rebuilt while the menu is
    // still handling the event that started it.
    AddObject("A", {0, 0, 0}, {{"look", {"<set $ran=true>", "<refresh>"}}}, "", false);
    AddObject("B", {50, 0, 0}, kLook, "", false);
    OpenSetMenu("look", false);
    menu->HandleInput(InputEvent(InputFlag::RIGHT));
    ASSERT_EQ(SelectedName(), "A");
    // SELECT runs the action (which rebuilds the items), then LEFT leads nowhere: A again.
    menu->HandleInput(InputEvent(InputFlag::SELECT | InputFlag::LEFT));
    EXPECT_EQ(Memory::Get("$ran", "").Text(), "true");
    EXPECT_EQ(SelectedName(), "A");
    // The selection must work on the rebuilt items and not just carry the right name: moving right
    // from A has to follow a link to B.
    menu->HandleInput(InputEvent(InputFlag::RIGHT));
    EXPECT_EQ(SelectedName(), "B");
}

TEST_F(SetMenuTest, PushedUnderDirectionControlItOutlinesItsFirstItemAtTheEndOfTheFrameAndPoppedItLetsGo) {
    AddObject("A", {0, 0, 0}, {{"look", {}}, {"unhighlight", {"<set $letGo=A>"}}});
    AddObject("B", {50, 0, 0}, kLook);
    OpenSetMenu("look", false);
    // Opening has already pushed the menu, so it is taken off first and pushed again with
    // direction control on.
    game::MenuManager::PopMenu();
    menu->dpad = true;
    game::MenuManager::PushMenu(menu);
    // The push itself selects nothing. The choice waits for the end of the frame, which is why a
    // frame has to pass before A is expected.
    EXPECT_EQ(SelectedName(), "-");
    Frame();
    EXPECT_EQ(SelectedName(), "A");
    EXPECT_EQ(OutlineCopies(), 4u);

    game::MenuManager::PopMenu();
    // Popping runs the selected object's "unhighlight" lines and removes its outline, so nothing
    // stays lit under the menu that follows.
    EXPECT_EQ(Memory::Get("$letGo", "").Text(), "A");
    EXPECT_EQ(OutlineCopies(), 0u);

    // With the GUI mirrored the last item is the first choice.
    menu->SetSelected(nullptr);
    SceneManager::Instance().flipGUI = true;
    game::MenuManager::PushMenu(menu);
    Frame();
    EXPECT_EQ(SelectedName(), "B");
}

TEST_F(SetMenuTest, AMenuOnAnItemGivesTheFocusBackToTheNeighbourInItsDirection) {
    game::SetTag* panel = AddObject("Panel", {0, 0, 0}, kLook, "", false);
    // Panel's object carries a menu beside its tag, which is how the set menu can find the item
    // that a returning menu belongs to.
    auto* panelMenu = panel->GetObject().AddComponent<game::Menu>();
    AddObject("B", {50, 0, 0}, kLook, "", false);
    OpenSetMenu("look", false);

    // Nothing was selected before. The panel's place in the layout decides, and its right
    // neighbour B gets the selection.
    EXPECT_TRUE(menu->AcceptLinkFrom(*panelMenu, InputFlag::RIGHT));
    EXPECT_EQ(SelectedName(), "B");
    // Nothing lies left of the panel: the focus passes on through the set menu's own links, and
    // it has none.
    menu->SetSelected(menu->MenuItemFromTag(panel));
    // Returning false leaves the selection where it was, on Panel, so the player does not lose the
    // place.
    EXPECT_FALSE(menu->ReturnFromMenu(*panelMenu, InputFlag::LEFT));
    EXPECT_EQ(SelectedName(), "Panel");
    // A menu that is no item of the set menu is let through as usual.
    auto* other = stepper.Scene().CreateObject("Other")->AddComponent<game::Menu>();
    EXPECT_FALSE(menu->ReturnFromMenu(*other, InputFlag::RIGHT));
    EXPECT_TRUE(menu->AcceptLinkFrom(*other, InputFlag::RIGHT));
}

TEST_F(SetMenuTest, AManualLayoutOverridesTheComputedNeighbours) {
    game::SetTag* a = AddObject("A", {0, 0, 0}, kLook, "", false);
    AddObject("B", {50, 0, 0}, kLook, "", false);
    game::SetTag* c = AddObject("C", {200, 0, 0}, kLook, "", false);
    // Hidden offers "talk" alone and so is no item of a "look" menu, which makes it a link target
    // that cannot be used.
    game::SetTag* hidden = AddObject("Hidden", {30, 0, 0}, {{"talk", {}}}, "", false);
    // The targets are tried in order. Hidden is skipped and C is taken, although B at 50 is nearer
    // than C at 200.
    a->manualMenu.right = {engine::Ref<game::SetTag>(hidden), engine::Ref<game::SetTag>(c)};
    a->manualMenu.up = {engine::Ref<game::SetTag>(hidden)};
    a->manualMenu.noLinkIfBlank = false;
    OpenSetMenu("look", false);
    const SetMenu::SetMenuItem* itemA = menu->MenuItemFromTag(a);
    ASSERT_NE(itemA, nullptr);
    EXPECT_EQ(itemA->right, menu->MenuItemFromTag(c));
    EXPECT_EQ(itemA->up, nullptr);

    a->manualMenu.right = {engine::Ref<game::SetTag>(hidden)};
    a->manualMenu.noLinkIfBlank = true;
    // Links are set while the items are built, so a changed layout needs a reload. With
    // noLinkIfBlank on and no usable target, A gets no right link even though B lies there.
    menu->Reload(false);
    EXPECT_EQ(menu->MenuItemFromTag(a)->right, nullptr);
}

} // namespace
