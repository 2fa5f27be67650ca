// The catalogue file: fields, the action word's two sources, pictures held in variables, and the
// malformed lines that are left out with a log line.
#include "tests/menus/PopupFixture.h"

#include "src/state/Memory.h"

#include <gtest/gtest.h>

namespace menustest {
namespace {

// Checks how the tab-separated item list becomes catalogue entries, and how an entry's picture
// text becomes a row and an animation. The first two tests read the three entries that are in
// place without writing a file. The last two change the file or the language, then call
// BuildInventoryList before reading the list again.
class InventoryCatalogueTest : public PopupFixture {};

TEST_F(InventoryCatalogueTest, EntriesKeepFileOrderAndTakeTheirActionFromTheFifthFieldElseThePicture) {
    const auto& items = game::InventoryMenu::InventoryItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, "$key");
    EXPECT_EQ(items[0].spriteName, "Walker,walk");
    EXPECT_EQ(items[0].itemName, "Key");
    EXPECT_EQ(items[0].menu, "Look.");
    EXPECT_EQ(items[0].action, "useKey");
    // Four fields: the first word of the picture.
    EXPECT_EQ(items[1].action, "Walker");
    ASSERT_NE(game::InventoryMenu::GetInventoryItemByID("$map"), nullptr);
    EXPECT_EQ(game::InventoryMenu::GetInventoryItemByID("$map")->itemName, "Map");
    EXPECT_EQ(game::InventoryMenu::GetInventoryItemByID("$nothing"), nullptr);
}

TEST_F(InventoryCatalogueTest, PicturesSplitIntoRowAndAnimationAndMayComeFromAVariable) {
    // The third entry's picture is the name of this variable, so the value has to be stored before
    // ResolveSprite reads it. "Box,spin,extra" gives row Box and animation spin; the third part is
    // dropped.
    game::Memory::Set("$mapPicture", "Box,spin,extra");
    const auto& items = game::InventoryMenu::InventoryItems();
    const auto key = game::InventoryMenu::ResolveSprite(items[0]);
    EXPECT_EQ(key.row, "Walker");
    EXPECT_EQ(key.animation, "walk");
    const auto coin = game::InventoryMenu::ResolveSprite(items[1]);
    EXPECT_EQ(coin.row, "Walker");
    EXPECT_EQ(coin.animation, "");
    const auto map = game::InventoryMenu::ResolveSprite(items[2]);
    EXPECT_EQ(map.row, "Box");
    EXPECT_EQ(map.animation, "spin");
}

TEST_F(InventoryCatalogueTest, MalformedLinesAreLeftOutWithALogLineAndTheRestIsRead) {
    content.Write("Dialogs/en/data/inventory.txt", "$key\tWalker\tKey\tLook.\tuseKey two\r\n"
                                                   "$short\tWalker\tShort\n"
                                                   "$key\tBox\tAgain\tLook.\n"
                                                   "\n"
                                                   "$coin\tBox\tCoin\tLook.\tuseCoin\textra");
    game::InventoryMenu::BuildInventoryList();
    const auto& items = game::InventoryMenu::InventoryItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].action, "useKey");
    EXPECT_EQ(items[1].id, "$coin");
    EXPECT_EQ(items[1].action, "useCoin");
    EXPECT_TRUE(log.Contains("data/inventory:2 has 3 fields"));
    EXPECT_TRUE(log.Contains("data/inventory:3 repeats the id $key"));
}

TEST_F(InventoryCatalogueTest, AMissingFileGivesAnEmptyCatalogueAndSaysSo) {
    // The language picks the folder that is read, so the rebuild looks under es.
    game::LanguageManager::SetLocalization(game::LocalizationCode::ES);
    game::InventoryMenu::BuildInventoryList();
    EXPECT_TRUE(game::InventoryMenu::InventoryItems().empty());
    EXPECT_TRUE(log.Contains("no catalogue at \"Dialogs/es/data/inventory\""));
}

} // namespace
} // namespace menustest
