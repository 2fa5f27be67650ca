// The printer's inventory tags: what each stores and shows through the GUI's item pop-up, the
// required keys, and the no-skip rule for the rest of the page.
#include "tests/dialogue/CommandFixture.h"

#include "src/menus/InventoryMenu.h"
#include "src/menus/InventoryPopup.h"
#include "src/state/Memory.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace commandtest {
namespace {

// Runs the tags as page text and checks the variables, the pop-up and the printer's NoSkip flag
// afterwards. The fixture writes a catalogue and clips and hands a pop-up to the director, where
// the tags find it. The table cases run their tags at once through Run. The second group instead
// prints a page frame by frame, waits until its tag has taken effect and then asks for the
// remaining text.
class InventoryTagFixture : public CommandFixture {
protected:
    InventoryTagFixture() {
        // The catalogue is static and outlives a test, so it is dropped before the file is
        // written. Otherwise entries left by an earlier test could be used in place of these.
        game::InventoryMenu::ResetCatalogue();
        content.Write("Dialogs/en/data/inventory.txt",
                      "$key\tKey\tKey\tLook.\tuseKey\n$coin\tCoin\tCoin\tLook.");
        WriteClip("Audio/SFX/Happy", 0.5);
        WriteClip("Audio/SFX/LoseItem", 0.5);
        engine::Object* object = stepper.Scene().CreateObject("ItemPopup");
        popupText = stepper.Scene().CreateObject("Text", object)->AddComponent<game::TazzleText>();
        popup = object->AddComponent<game::InventoryPopup>();
        // The pop-up writes its message into this component, so it must be linked before a tag
        // runs. The tests read the message back through the same pointer.
        popup->text = popupText;
        // As a set load takes it from the GUI layout.
        director->inventoryPopup = popup;
    }
    ~InventoryTagFixture() override {
        game::InventoryMenu::ResetCatalogue();
        // A shown change pauses the director, and no test here dismisses the pop-up, so the pause
        // is lifted by hand.
        director->Paused = false;
    }

    game::InventoryPopup* popup = nullptr;
    game::TazzleText* popupText = nullptr;
};

struct InventoryTagCase {
    const char* name;
    std::string tags;
    std::vector<std::pair<std::string, std::string>> after; // "<none>": not stored
    // True in exactly the cases that show the pop-up. Silent changes and tags lacking a required
    // key leave it false.
    bool noSkip;
    // Empty: the pop-up stays hidden.
    std::string message;
    std::string logged;
};

class InventoryTags : public InventoryTagFixture, public ::testing::WithParamInterface<InventoryTagCase> {};

TEST_P(InventoryTags, ChangeTheItemsAndShowThePopUp) {
    const InventoryTagCase& c = GetParam();
    // Some cases put a set tag in front so that the item starts as "true". A removal without an id
    // can then be seen to leave the value alone, which a variable that was never stored would not
    // show.
    Run(c.tags);
    for (const auto& [key, value] : c.after) {
        EXPECT_EQ(Var(key), value) << key;
    }
    EXPECT_EQ(printer->NoSkip, c.noSkip);
    EXPECT_EQ(popup->IsShown(), !c.message.empty());
    if (!c.message.empty()) {
        EXPECT_EQ(popupText->Text(), c.message);
        EXPECT_TRUE(director->Paused);
    }
    if (!c.logged.empty()) {
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    }
}

// A refused sound costs only the sound: the item is stored and the pop-up shown. A missing
// required key stops the whole tag before anything is stored, so replaceInventory with old but no
// new leaves $key at "true".
INSTANTIATE_TEST_SUITE_P(
    CommandFixture, InventoryTags,
    ::testing::Values(
        InventoryTagCase{"Add", "<addInventory id=$key>", {{"$key", "true"}}, true, "Key added to items", ""},
        InventoryTagCase{
            "AddWithAMessage", "<addInventory id=$key message=Found>", {{"$key", "true"}}, true, "Found", ""},
        InventoryTagCase{"AddSilently", "<addInventory id=$key silent>", {{"$key", "true"}}, false, "", ""},
        InventoryTagCase{"Remove",
                         "<set $key=true><removeInventory id=$key>",
                         {{"$key", "false"}},
                         true,
                         "Key removed from items",
                         ""},
        InventoryTagCase{"Replace",
                         "<replaceInventory old=$key new=$coin>",
                         {{"$key", "false"}, {"$coin", "true"}},
                         true,
                         "Key has become Coin",
                         ""},
        InventoryTagCase{"ReplaceSilently",
                         "<replaceInventory old=$key new=$coin silent>",
                         {{"$key", "false"}, {"$coin", "true"}},
                         false,
                         "",
                         ""},
        InventoryTagCase{"ASoundOutsideTheContentFolderIsRefusedAndTheItemStillAdded",
                         "<addInventory id=$key clip=../../secret>",
                         {{"$key", "true"}},
                         true,
                         "Key added to items",
                         "addInventory: the sound \"../../secret\" is refused"},
        InventoryTagCase{"AddWithoutAnIdDoesNothing",
                         "<addInventory clip=Happy>",
                         {{"$key", "<none>"}},
                         false,
                         "",
                         "addInventory: the required key id is missing"},
        InventoryTagCase{"RemoveWithoutAnIdDoesNothing",
                         "<set $key=true><removeInventory>",
                         {{"$key", "true"}},
                         false,
                         "",
                         "removeInventory: the required key id is missing"},
        InventoryTagCase{"ReplaceWithoutTheNewItemDoesNothing",
                         "<set $key=true><replaceInventory old=$key>",
                         {{"$key", "true"}, {"$coin", "<none>"}},
                         false,
                         "",
                         "replaceInventory: the required key new is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Printed: after a shown change a skip press no longer finishes the page, even past a punctuation
// pause; a silent change leaves the page skippable.
struct NoSkipCase {
    const char* name;
    std::string tag;
    bool finishedBySkip;
};

// Builds on CommandFixture directly, without the catalogue and pop-up set up above, because only
// the variable and the printed text are checked here.
class InventoryNoSkip : public CommandFixture, public ::testing::WithParamInterface<NoSkipCase> {};

TEST_P(InventoryNoSkip, RestOfThePage) {
    const NoSkipCase& c = GetParam();
    // The tag sits early in the page, so plenty of text is still unprinted when the item changes.
    printer->SetText("Found" + c.tag + ", and a few more words after it.");
    // Steps until the tag has run, with a limit of 120 frames so that a tag that never runs fails
    // the assertion below instead of looping forever.
    for (int frame = 0; frame < 120 && Var("$key") != "true"; ++frame) {
        stepper.Step();
    }
    ASSERT_EQ(Var("$key"), "true");
    // Past the comma's pause, then a skip press.
    Seconds(0.5);
    printer->PrintRemainingText();
    Frames(2);
    // These are the last words of the page, so the text ends with them only once the whole page is
    // out. After a shown change the skip must leave it short.
    EXPECT_EQ(text->Text().ends_with("after it."), c.finishedBySkip) << text->Text();
}

INSTANTIATE_TEST_SUITE_P(CommandFixture, InventoryNoSkip,
                         ::testing::Values(NoSkipCase{"Shown", "<addInventory id=$key>", false},
                                           NoSkipCase{"Silent", "<addInventory id=$key silent>", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace commandtest
