// The director's side of the screens the printer and the sidebar ask about: a pause press that may
// not open a pause backs out of the ring, then the inventory; the sidebar's answers follow the loaded
// inventory and the shooting grid; the empty set-menu mode leaves an item's mode.
#include "tests/dialogue/PrinterFixture.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/SidebarScreens.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputEvent.h"
#include "src/menus/InteractionMenu.h"
#include "src/menus/InventoryMenu.h"
#include "src/menus/ScreenDirector.h"
#include "src/minigames/TargetManager.h"
#include "src/minigames/ZapWidget.h"
#include "src/state/Installed.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"

#include <gtest/gtest.h>

namespace printertest {
namespace {

using game::InputEvent;
using game::InputFlag;

class DirectorScreensTest : public PrinterFixtureBase {};

// Without a GUI no pause may open: each press backs out of one screen, the ring before the
// inventory, and the game stays unpaused.
TEST_F(DirectorScreensTest, PauseThatMayNotOpenClosesTheRingFirstThenTheInventory) {
    auto* inventory = stepper.Scene().CreateObject("Inventory")->AddComponent<game::InventoryMenu>();
    game::SceneManager::Instance().inventoryMenu = inventory;
    auto* ring = stepper.Scene().CreateObject("Ring")->AddComponent<game::InteractionMenu>();
    game::DialogManager::Instance().SetDialogTypewriter(printer);
    inventory->Create(nullptr);
    game::InteractionMenu::MenuIsOpen = true;
    printer->SetText("Your bag.", 0, true, false, false, false, false);
    stepper.StepSeconds(0.6);
    ASSERT_EQ(Shown(), "Your bag.");

    printer->HandleInput(InputEvent(InputFlag::PAUSE));
    EXPECT_FALSE(game::InteractionMenu::MenuIsOpen);
    EXPECT_FALSE(ring->GetObject().ActiveSelf());
    stepper.Step();
    EXPECT_TRUE(inventory->isVisible) << "one press closes one screen";
    EXPECT_EQ(Shown(), "Your bag.");

    printer->HandleInput(InputEvent(InputFlag::PAUSE));
    stepper.Step();
    EXPECT_FALSE(inventory->isVisible);
    EXPECT_EQ(Shown(), "") << "the inventory takes its caption with it";
    EXPECT_FALSE(game::SceneManager::Instance().Paused);
    game::DialogManager::Instance().SetDialogTypewriter(nullptr);
}

TEST_F(DirectorScreensTest, TheSidebarSeesTheLoadedInventoryAndTheShootingGrid) {
    game::SidebarScreens& screens = game::Installed<game::SidebarScreens>::Get();
    auto* inventory = stepper.Scene().CreateObject("Inventory")->AddComponent<game::InventoryMenu>();
    EXPECT_FALSE(screens.IsItemsScreen(inventory)) << "not the loaded GUI's inventory";
    game::SceneManager::Instance().inventoryMenu = engine::Ref<game::InventoryMenu>(inventory);
    EXPECT_TRUE(screens.IsItemsScreen(inventory));
    EXPECT_FALSE(screens.InventoryShown());
    inventory->isVisible = true;
    EXPECT_TRUE(screens.InventoryShown());

    EXPECT_FALSE(screens.ShootingGridOpen());
    engine::Object* gridObject = stepper.Scene().CreateObject("ZapGrid");
    auto* grid = gridObject->AddComponent<game::ZapWidget>();
    game::TargetManager::Instance().zapWidget = engine::Ref<game::ZapWidget>(grid);
    EXPECT_TRUE(screens.ShootingGridOpen());
    game::TargetManager::Instance().zapWidget = {};
    game::SceneManager::Instance().inventoryMenu = {};
}

// The empty mode an item's pop-up asks for when the item in use goes takes the set menu out of it.
TEST_F(DirectorScreensTest, TheEmptyModeTakesTheSetMenuOutOfAnItemsMode) {
    auto* menu = stepper.Scene().CreateObject("SetMenu")->AddComponent<game::SetMenu>();
    game::SceneManager::Instance().setMenu = menu;
    menu->currentTag = "Walker";
    (void)game::Installed<game::ScreenDirector>::Get().SetMenuMode("", false, false, false);
    EXPECT_EQ(menu->currentTag, "");
}

} // namespace
} // namespace printertest
