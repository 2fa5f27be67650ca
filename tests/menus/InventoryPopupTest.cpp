// The item pop-up: what each operation stores, shows and plays, the one-second guard before a tap
// dismisses it, leaving the set menu's item mode, and where the message is placed.
#include "tests/menus/PopupFixture.h"

#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/SetMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace menustest {
namespace {

using game::Memory;

// Drives the item pop-up directly and checks the variables it stores, the message, picture and
// clip it presents, and the pause it holds. The table cases and the silent test cover the
// operations themselves; later tests let time pass and tap to check dismissal, or give the
// director a set menu to see which mode requests the pop-up makes. The last tests cover the
// position of the text and the static calls that look the pop-up up through the director.
class InventoryPopupTest : public PopupFixture {};

// One operation with everything it must leave behind. Because the run function is a plain pointer,
// its lambda captures nothing and gets the pop-up as its argument.
struct ShownCase {
    const char* name;
    // Runs the operation on the pop-up.
    void (*run)(game::InventoryPopup&);
    // Expected variables as text: "true" for an item now held, "false" for one given up. A
    // replacement lists both.
    std::vector<std::pair<std::string, std::string>> store;
    std::string message;
    // Where the operation passes an empty clip name, this is the default: Happy for adding and
    // replacing, LoseItem for removing.
    std::string clip;
    std::string pictureRow;
};

class ShownChanges : public PopupFixture, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownChanges, StoreShowPlayAndPause) {
    const ShownCase& c = GetParam();
    // The picture of $map is held in this variable, so it must be set before the operation runs.
    // The cases that show $map then expect row Box; the others show Walker and do not depend on
    // it.
    Memory::Set("$mapPicture", "Box");
    c.run(*popup);
    for (const auto& [key, value] : c.store) {
        EXPECT_EQ(Var(key), value) << key;
    }
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(popup->sprite->getCurrentRowName(), c.pictureRow);
    EXPECT_TRUE(Plays(c.clip)) << c.clip;
    EXPECT_TRUE(Paused());
    // The effects above are checked straight after the call, but the active menu is read only
    // after a step.
    stepper.Step();
    EXPECT_EQ(game::MenuManager::ActiveMenu(), popup);
}

INSTANTIATE_TEST_SUITE_P(
    InventoryPopupTest, ShownChanges,
    ::testing::Values(
        ShownCase{"AddWithTheDefaults",
                  [](game::InventoryPopup& p) { p.AddItem("$key", std::nullopt, "", false); },
                  {{"$key", "true"}},
                  "Key added to items",
                  "Happy",
                  "Walker"},
        ShownCase{"AddWithItsOwnMessageAndClip",
                  [](game::InventoryPopup& p) { p.AddItem("$coin", "A shiny coin!", "Ding", false); },
                  {{"$coin", "true"}},
                  "A shiny coin!",
                  "Ding",
                  "Walker"},
        ShownCase{"AddWithAnEmptyMessageShowsAnEmptyLine",
                  [](game::InventoryPopup& p) { p.AddItem("$coin", "", "", false); },
                  {{"$coin", "true"}},
                  "",
                  "Happy",
                  "Walker"},
        ShownCase{"AddAPictureHeldInAVariable",
                  [](game::InventoryPopup& p) { p.AddItem("$map", std::nullopt, "", false); },
                  {{"$map", "true"}},
                  "Map added to items",
                  "Happy",
                  "Box"},
        ShownCase{"RemoveWithTheDefaults",
                  [](game::InventoryPopup& p) { p.RemoveItem("$key", std::nullopt, "", false); },
                  {{"$key", "false"}},
                  "Key removed from items",
                  "LoseItem",
                  "Walker"},
        ShownCase{"ReplaceShowsTheNewItemWithBothNames",
                  [](game::InventoryPopup& p) { p.ReplaceItem("$key", "$map", std::nullopt, "", false); },
                  {{"$key", "false"}, {"$map", "true"}},
                  "Key has become Map",
                  "Happy",
                  "Box"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryPopupTest, SilentChangesStoreTheVariablesAndShowAndPlayNothing) {
    popup->AddItem("$key", std::nullopt, "", true);
    // The line before stored "true" for $key, so the "false" expected below can only come from
    // this replacement. That shows a silent replacement writes both variables, not just the new
    // item's.
    popup->ReplaceItem("$key", "$coin", std::nullopt, "", true);
    popup->RemoveItem("$map", std::nullopt, "", true);
    EXPECT_EQ(Var("$key"), "false");
    EXPECT_EQ(Var("$coin"), "true");
    EXPECT_EQ(Var("$map"), "false");
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Plays("Happy"));
    EXPECT_FALSE(Plays("LoseItem"));
    EXPECT_FALSE(Paused());
}

struct LanguageDefaults {
    game::LocalizationCode language;
    const char* folder;
    const char* catalogue;
    const char* added;
    const char* removed;
    const char* replaced;
};

// Each language's own default lines; Japanese keeps the English form of a replacement.
TEST_F(InventoryPopupTest, TheDefaultLinesAreInThePlayersLanguage) {
    const LanguageDefaults cases[] = {
        {game::LocalizationCode::JP, "jp", "$key\tWalker\t鍵\t見る。\n$coin\tWalker\t硬貨\t見る。",
         "鍵を手に入れた", "鍵を失った", "鍵 has become 硬貨"},
        {game::LocalizationCode::ES, "es", "$key\tWalker\tLlave\tMirar.\n$coin\tWalker\tMoneda\tMirar.",
         "Llave pasa a tus objetos", "Llave sale de tus objetos", "Llave se convierte en Moneda"},
    };
    for (const LanguageDefaults& c : cases) {
        SCOPED_TRACE(c.folder);
        content.Write(std::string("Dialogs/") + c.folder + "/data/inventory.txt", c.catalogue);
        // The order matters: the file must exist and the language must be set before the rebuild,
        // because the rebuild reads the current language's folder. The item names in the messages
        // come from that list.
        game::LanguageManager::SetLocalization(c.language);
        game::InventoryMenu::BuildInventoryList();
        popup->AddItem("$key", std::nullopt, "", false);
        EXPECT_EQ(Message(), c.added);
        popup->RemoveItem("$key", std::nullopt, "", false);
        EXPECT_EQ(Message(), c.removed);
        popup->ReplaceItem("$key", "$coin", std::nullopt, "", false);
        EXPECT_EQ(Message(), c.replaced);
    }
}

TEST_F(InventoryPopupTest, AnItemNotInTheCatalogueShowsItsIdAndSaysSo) {
    // An unknown id does not stop the change: the variable is stored all the same, and the id
    // takes the place of the name in the message.
    popup->AddItem("$ghost", std::nullopt, "", false);
    EXPECT_EQ(Var("$ghost"), "true");
    EXPECT_EQ(Message(), "$ghost added to items");
    EXPECT_TRUE(log.Contains("the item $ghost is not in the catalogue"));
}

TEST_F(InventoryPopupTest, ATapInTheFirstSecondIsIgnoredALaterOneClosesIt) {
    popup->AddItem("$key", std::nullopt, "", false);
    stepper.Step();
    ASSERT_EQ(game::MenuManager::ActiveMenu(), popup);
    Seconds(0.5);
    Tap();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Paused());
    // Together with the half second before it, this makes at least 1.2 seconds since the item was
    // shown, past the one-second guard, so the next tap closes the pop-up and lifts the pause.
    Seconds(0.7);
    Tap();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Paused());
    EXPECT_NE(game::MenuManager::ActiveMenu(), popup);
}

TEST_F(InventoryPopupTest, ASecondItemWhileShownRestartsTheGuard) {
    popup->AddItem("$key", std::nullopt, "", false);
    stepper.Step();
    Seconds(0.9);
    popup->AddItem("$coin", std::nullopt, "", false);
    // By now 1.4 seconds have passed since the first item but only about 0.5 since the second. The
    // tap is ignored only because the second item started the guard again.
    Seconds(0.5);
    Tap();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Message(), "Coin added to items");
}

// The set menu in an item's use mode is built for the item's picture row; the pop-up asks the director
// to leave that mode (the empty mode) when the item goes.
class ItemModeTest : public PopupFixture {
protected:
    // The director must hold the menu before an operation runs, since the pop-up can reach it only
    // through CurrentSetMenu. The tag Walker is the picture row of both $key and $coin, so either
    // item counts as the one in use.
    ItemModeTest() {
        engine::Object* object = stepper.Scene().CreateObject("SetMenu");
        menu = object->AddComponent<game::SetMenu>();
        screens.director.setMenu = engine::Ref<game::SetMenu>(menu);
        menu->currentTag = "Walker";
    }
    game::SetMenu* menu = nullptr;
};

TEST_F(ItemModeTest, AShownRemovalOfTheItemInUseLeavesItsMode) {
    popup->RemoveItem("$key", std::nullopt, "", false);
    // The fake director appends a word to the tag for each flag that is set. A list of exactly one
    // empty string therefore proves a single request with no flags.
    EXPECT_EQ(screens.director.setMenuModes, std::vector<std::string>{""});
}

TEST_F(ItemModeTest, AShownReplacementLeavesTheOldItemsMode) {
    // The old item's row decides: $coin is drawn from Walker, the current tag, so the mode is left
    // even though the new item has another picture.
    popup->ReplaceItem("$coin", "$map", std::nullopt, "", false);
    EXPECT_EQ(screens.director.setMenuModes, std::vector<std::string>{""});
}

TEST_F(ItemModeTest, ASilentRemovalOrAnotherItemsRemovalKeepsTheMode) {
    popup->RemoveItem("$key", std::nullopt, "", true);
    EXPECT_EQ(menu->currentTag, "Walker");
    Memory::Set("$mapPicture", "Walker"); // the picture as written is "$mapPicture", not the row
    // This removal is shown, and the variable resolves to Walker, the current tag, yet no request
    // follows because the comparison uses the picture text as written.
    popup->RemoveItem("$map", std::nullopt, "", false);
    EXPECT_EQ(menu->currentTag, "Walker");
    // The fake director records a request without changing currentTag, so this empty list is what
    // shows that none was made.
    EXPECT_TRUE(screens.director.setMenuModes.empty());
}

TEST_F(InventoryPopupTest, TheMessageIsCentredHalfAUnitFurtherRightWhenItsWidthIsOdd) {
    // Glyphs 4 wide with kerning 1: "a" is 4 wide, "ab" 9.
    popup->AddItem("$key", "a", "", false);
    const float even = popup->text->GetMesh()->Bounds().width;
    // Width 4 gives x = 2 - 2 = 0. Width 9 gives 2.5 - 4.5 = -2, where a centre of 2 would give
    // -2.5; the extra half keeps the text on whole units.
    EXPECT_FLOAT_EQ(popup->text->GetObject().LocalPosition().x, 2.0f - even / 2);
    popup->AddItem("$key", "ab", "", false);
    const float odd = popup->text->GetMesh()->Bounds().width;
    // Confirms that the two messages really have an odd and an even width; otherwise both
    // positions would exercise the same rule. The widths are floats, so they are truncated to
    // integers before taking the remainder.
    EXPECT_EQ(static_cast<long>(std::trunc(odd)) % 2, 1) << odd;
    EXPECT_EQ(static_cast<long>(std::trunc(even)) % 2, 0) << even;
    EXPECT_FLOAT_EQ(popup->text->GetObject().LocalPosition().x, 2.5f - odd / 2);
    EXPECT_FLOAT_EQ(popup->text->GetObject().LocalPosition().y, -16.0f);
}

TEST_F(InventoryPopupTest, WithoutAGuiPopUpTheVariablesAreStillStored) {
    // Empties the director's reference, so ItemPopup returns null to the static calls below.
    screens.director.popup = {};
    game::InventoryPopup::AddItemThroughGui("$key", std::nullopt, "", false);
    game::InventoryPopup::ReplaceItemThroughGui("$key", "$coin", std::nullopt, "", false);
    EXPECT_EQ(Var("$key"), "false");
    EXPECT_EQ(Var("$coin"), "true");
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace menustest
