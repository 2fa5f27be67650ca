// The shooting game's service and grid: waves, clearing, the meters' clamps and shots at zero charge.
#include "tests/dialogue/GamesFixture.h"

#include "src/state/Memory.h"

#include <gtest/gtest.h>

namespace {

using game::Memory;
using game::TargetManager;

// Each test places its targets with SetTarget before Open, then plays through the grid's own
// widget and counts the story nodes it requests.
class TargetManagerTest : public commandtest::GamesFixture {
protected:
    // Returns null when the tag left no grid open after one frame, so callers assert on the result
    // before using it.
    game::ZapWidget* Open(const std::string& keys) {
        Run("<zapGrid path=Games " + keys + ">");
        stepper.Step();
        return TargetManager::Instance().zapWidget.Get();
    }
    // Fires at the named cell.
    static void Shoot(game::ZapWidget& widget, const std::string& cell) {
        // A name that matches no cell leaves the earlier selection in place, and the shot below
        // then goes there.
        for (const auto& item : widget.menuItems) {
            if (item->Item()->Name() == cell) {
                widget.SetSelected(item.get());
            }
        }
        widget.TriggerSelected();
    }
};

TEST_F(TargetManagerTest, AnAwaitedWaveClearsOnceAndWaitsForTheNextTargets) {
    TargetManager& manager = TargetManager::Instance();
    // While this is true, felling the last target requests the clear node but keeps the manager
    // active and the same widget open.
    Memory::Set("$hasWave", true);
    game::Target* first = SetTarget("Drone", {-20, 4, 0});
    game::ZapWidget* widget = Open("clearNode=Clear");
    ASSERT_NE(widget, nullptr);
    Shoot(*widget, "left");
    stepper.Step(3);
    EXPECT_EQ(Requests("Clear"), 1);
    EXPECT_TRUE(manager.waitingForWave);
    EXPECT_TRUE(manager.active);
    EXPECT_EQ(manager.zapWidget.Get(), widget);
    // The next wave: a new target, and once it falls the last wave clears the grid.
    first->GetObject().SetActive(true);
    // One hit point, so that the single shot below fells it again.
    first->hitpoints = 1;
    ASSERT_TRUE(manager.IsRegistered(first));
    stepper.Step();
    EXPECT_FALSE(manager.waitingForWave);
    // Changed only once the new wave has been noticed and before its target falls, so that this
    // fall counts as the last. Requests adds up over the test, hence 2 below.
    Memory::Set("$hasWave", false);
    stepper.StepSeconds(0.2);
    Shoot(*widget, "left");
    stepper.Step(3);
    EXPECT_EQ(Requests("Clear"), 2);
    EXPECT_FALSE(manager.active);
    EXPECT_FALSE(manager.zapWidget);
}

TEST_F(TargetManagerTest, ClearTwiceOrWithoutAGameDoesNothingMore) {
    TargetManager& manager = TargetManager::Instance();
    manager.Clear(false);
    SetTarget("Drone", {-20, 4, 0});
    ASSERT_NE(Open("clearNode=Clear"), nullptr);
    manager.Clear(true);
    manager.Clear(true);
    stepper.Step(2);
    EXPECT_TRUE(manager.targets.empty());
    EXPECT_FALSE(manager.zapWidget);
    // Clear called directly removes the targets and the widget without requesting the clearNode
    // given to Open.
    EXPECT_EQ(Requests("Clear"), 0);
    EXPECT_TRUE(director->GetObject("Drone").empty());
}

TEST_F(TargetManagerTest, AtZeroChargeOnlyFreeHitsAreStruckAndAMissStillFires) {
    SetTarget("Drone", {-20, 4, 0});
    game::Target* freebie = SetTarget("Spark", {-18, 6, 0});
    freebie->freeHit = true;
    // Two hit points, so the free hit survives one shot and the count shows it was struck exactly
    // once.
    freebie->hitpoints = 2;
    Memory::Set("$charge", 0);
    game::ZapWidget* widget = Open("fireNode=Fire targetHitNode=TargetHit chargeVariable=$charge");
    ASSERT_NE(widget, nullptr);
    Shoot(*widget, "left");
    EXPECT_EQ(freebie->hitpoints, 1);
    // The Drone stands in the left cell too, but without charge it is passed over: one hit, not
    // two.
    EXPECT_EQ(Requests("TargetHit"), 1);
    // The shot struck only a free hit: it does not count as fired.
    EXPECT_EQ(Requests("Fire"), 0);
    stepper.StepSeconds(0.2);
    Shoot(*widget, "right");
    EXPECT_EQ(Requests("Fire"), 1);
}

TEST_F(TargetManagerTest, HealthAndChargeStayWithinZeroAndTen) {
    SetTarget("Drone", {200, 0, 0});
    game::ZapWidget* widget = Open("healthVariable=$hp chargeVariable=$charge");
    ASSERT_NE(widget, nullptr);
    // Set after Open, so the sums start from these values: 8 + 5 = 13 is cut to 10, and 1 - 3 = -2
    // is raised to 0.
    Memory::Set("$hp", 8);
    Memory::Set("$charge", 1);
    widget->AddHealth(5);
    widget->AddCharge(-3);
    EXPECT_EQ(Memory::Get("$hp", "").Text(), "10");
    EXPECT_EQ(Memory::Get("$charge", "").Text(), "0");
}

} // namespace
