// The drinks service on a table written in the test: the shuffled menu's lines, rotations of it and
// the drink that a line and SetDrink then name; the demo content's catalogue entry for the drink.
#include "src/minigames/DrinkManager.h"
#include "src/menus/InventoryMenu.h"
#include "src/render/SpriteSheetFile.h"
#include "src/state/LanguageManager.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "tests/support/FakeStoreDirector.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include <gtest/gtest.h>

#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using game::DrinkManager;
using game::Memory;

class DrinkManagerTest : public testsupport::StateFixture {
protected:
    DrinkManagerTest() {
        content.Write("Dialogs/en/data/drinks.txt", Line("A") + Line("B") + Line("C"));
        drinks = &DrinkManager::Instance();
        drinks->Reload();
    }
    static std::string Line(const std::string& name) {
        return name + "\t" + name + "-id\ticon\t1\t2\t3\t4\t5\t6\t1\t0\t1\t0\t1\tAbout " + name + ".\n";
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const auto& drink : drinks->drinkList()) {
            names.push_back(drink.name);
        }
        return names;
    }
    static std::string Var(const std::string& key) { return Memory::Get(key, "<none>").Text(); }

    test::TempContent content;
    testsupport::ServiceFrames stepper;
    DrinkManager* drinks = nullptr;
};

TEST_F(DrinkManagerTest, ASwitchFromALanguageTheSheetLacksKeepsItAndReadsItsDrinks) {
    // The store asks the director to reload the drinks; here the director's answer is the bar's own.
    testsupport::FakeStoreDirector director;
    director.onReloadDrinks = [this] { drinks->Reload(); };
    game::ScopedInstall<game::StoreDirector> installed(&director);
    game::LanguageManager::LoadSheet("@LANGUAGE_ID@\ten\tjp\n", "test sheet");
    content.Write("Dialogs/de/data/drinks.txt", Line("Korn"));
    Memory::Set("language", "de");
    game::LanguageManager::AdvanceLanguage();
    EXPECT_EQ(Var("language"), "de");
    EXPECT_EQ(Order(), (std::vector<std::string>{"Korn"}));
    // A language of the sheet switches; the bar reads the new table at its next frame.
    content.Write("Dialogs/jp/data/drinks.txt", Line("Sake"));
    Memory::Set("language", "en");
    game::LanguageManager::AdvanceLanguage();
    EXPECT_EQ(Var("language"), "jp");
    EXPECT_EQ(Order(), (std::vector<std::string>{"Korn"}));
    stepper.Step();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Sake"}));
    // And at its next use, when that comes first (the sheet wraps back to English).
    game::LanguageManager::AdvanceLanguage();
    drinks->SetDrink(0);
    EXPECT_EQ(Var("$drink_name"), "A");
}

TEST_F(DrinkManagerTest, RotationsByCountTurnTheListAndRewriteOnlyTheMenuLines) {
    struct Case {
        int count;
        std::vector<std::string> order;
    };
    for (const Case& c : {Case{1, {"B", "C", "A"}}, Case{3, {"A", "B", "C"}}, Case{0, {"A", "B", "C"}},
                          Case{-1, {"C", "A", "B"}}, Case{4, {"B", "C", "A"}}}) {
        drinks->Reload();
        Memory::Set("$drink_0_name", "kept");
        drinks->CycleDrinkMenu("bar", c.count);
        EXPECT_EQ(Order(), c.order) << c.count;
        EXPECT_EQ(Var("$drink_0_menu"), "*[[" + c.order[0] + "<setDrink=0>|bar]]") << c.count;
        EXPECT_EQ(Var("$drink_0_name"), "kept");
        // Menu line i and SetDrink(i) name the same drink.
        drinks->SetDrink(2);
        EXPECT_EQ(Var("$drink_name"), c.order[2]) << c.count;
    }
}

TEST_F(DrinkManagerTest, TheMenuListsEveryDrinkOnceInTheShuffledOrder) {
    drinks->BuildDrinkMenu("bar");
    const std::vector<std::string> order = Order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(Var("$drink_" + n + "_menu"), "*[[" + order[i] + "<setDrink=" + n + ">|bar]]");
        EXPECT_EQ(Var("$drink_" + n + "_name"), order[i]);
        EXPECT_EQ(Var("$drink_" + n + "_id"), order[i] + "-id");
    }
    EXPECT_EQ(Var("$drink_3_menu"), "<none>");
}

TEST_F(DrinkManagerTest, NoTableBuildsAndTurnsNothing) {
    // The test content has no Spanish table.
    game::LanguageManager::SetLocalization(game::LocalizationCode::ES);
    drinks->Reload();
    ASSERT_TRUE(drinks->drinkList().empty());
    drinks->BuildDrinkMenu("bar");
    drinks->CycleDrinkMenu("bar", 2);
    drinks->SetDrink(0);
    EXPECT_EQ(Var("$drink_0_menu"), "<none>");
    EXPECT_EQ(Var("$drink_name"), "<none>");
}

TEST_F(DrinkManagerTest, AddDrinkGivesTheDrinkItemAndClearDrinkTakesItBack) {
    drinks->SetDrink(1);
    drinks->AddDrink();
    EXPECT_EQ(Var("$inventory_drink"), "true");
    drinks->ClearDrink();
    EXPECT_EQ(Var("$inventory_drink"), "false");
}

} // namespace

namespace {

// The demo's bar hands the served drink over as "$inventory_drink": every language's catalogue
// names it, with a picture the item sheet draws, so the pop-up never shows the bare id.
class DemoDrinkItemTest : public testsupport::StateFixture {};

TEST_F(DemoDrinkItemTest, EveryLanguageCataloguesTheServedDrink) {
    const char* contentDir = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(contentDir, nullptr);
    engine::Resources built(contentDir);
    engine::Resources* previous = engine::Resources::CurrentOrNull();
    engine::Resources::SetCurrent(&built);
    engine::RegisterRenderTypes();
    game::RegisterSpriteSheetLoader();
    const auto items = built.Load<game::TazzleSpriteSheet>("Sprites/Items");
    ASSERT_NE(items, nullptr);
    for (const game::LocalizationCode code :
         {game::LocalizationCode::EN, game::LocalizationCode::JP, game::LocalizationCode::ES}) {
        SCOPED_TRACE(game::LocalizationName(code));
        game::LanguageManager::SetLocalization(code);
        game::InventoryMenu::ResetCatalogue();
        const game::InventoryMenu::InventoryItem* drink =
            game::InventoryMenu::GetInventoryItemByID("$inventory_drink");
        ASSERT_NE(drink, nullptr);
        EXPECT_FALSE(drink->itemName.empty());
        const std::string row = game::InventoryMenu::ResolveSprite(*drink).row;
        EXPECT_TRUE(std::any_of(items->rows.begin(), items->rows.end(),
                                [&](const game::TazzleRow& r) { return r.name == row; }))
            << "no row " << row << " in Sprites/Items";
    }
    game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
    game::InventoryMenu::ResetCatalogue();
    engine::Resources::SetCurrent(previous);
}

} // namespace
