// The shooting game's service and grid: waves, clearing, the meters' clamps and shots at zero charge.
#include "tests/flow/GamesFixture.h"

#include "src/render/TazzleSprite.h"
#include "src/state/Memory.h"

#include <gtest/gtest.h>

namespace {

using game::Memory;
using game::TargetManager;

// Drives the shooting game through its script command, then checks the service's state, the node
// requests and the memory variables that result. A test places its targets first, opens the grid
// with Open, fires by cell name with Shoot and steps frames. Targets come first because a grid
// that opens without one clears at once. The service is a singleton, and its zapWidget handle
// becomes empty when the game is cleared. The second fixture supplies a grid with two meters and
// checks what they display.
class TargetManagerTest : public commandtest::GamesFixture {
protected:
    game::ZapWidget* Open(const std::string& keys) {
        Run("<zapGrid path=Games " + keys + ">");
        stepper.Step();
        return TargetManager::Instance().zapWidget.Get();
    }
    // Fires at the named cell.
    static void Shoot(game::ZapWidget& widget, const std::string& cell) {
        // When no cell has the given name, nothing new is selected and the trigger acts on
        // whatever was selected before, so a misspelt name does not fail here.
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
    Memory::Set("$hasWave", true);
    game::Target* first = SetTarget("Drone", {-20, 4, 0});
    game::ZapWidget* widget = Open("clearNode=Clear");
    ASSERT_NE(widget, nullptr);
    Shoot(*widget, "left");
    stepper.Step(3);
    EXPECT_EQ(Requests("Clear"), 1);
    // While $hasWave is true, felling the last target requests the Clear node but keeps the game
    // and the same widget, waiting for more targets.
    EXPECT_TRUE(manager.waitingForWave);
    EXPECT_TRUE(manager.active);
    EXPECT_EQ(manager.zapWidget.Get(), widget);
    // The next wave: a new target, and once it falls the last wave clears the grid.
    first->GetObject().SetActive(true);
    // The felled target serves as the next wave: it is switched on again and given back the one
    // hitpoint that the first shot took.
    first->hitpoints = 1;
    ASSERT_TRUE(manager.IsRegistered(first));
    stepper.Step();
    EXPECT_FALSE(manager.waitingForWave);
    Memory::Set("$hasWave", false);
    stepper.StepSeconds(0.2);
    Shoot(*widget, "left");
    stepper.Step(3);
    EXPECT_EQ(Requests("Clear"), 2);
    EXPECT_FALSE(manager.active);
    EXPECT_FALSE(manager.zapWidget);
}

TEST_F(TargetManagerTest, ANamedTargetHitRequestsItsNodeOnceAndNothingOnceTheGameIsCleared) {
    TargetManager& manager = TargetManager::Instance();
    game::Target* drone = SetTarget("Drone", {-20, 4, 0});
    ASSERT_NE(Open("targetHitNode=TargetHit"), nullptr);
    manager.TargetHit(drone);
    stepper.Step();
    EXPECT_EQ(Requests("TargetHit"), 1);
    EXPECT_EQ(drone->hitpoints, 1) << "the report takes no hitpoint";
    // After this neither a known target nor a null one adds a request, so the count stays at the 1
    // from the first report.
    manager.Clear(false);
    manager.TargetHit(drone);
    manager.TargetHit(nullptr);
    stepper.Step();
    EXPECT_EQ(Requests("TargetHit"), 1);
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
    // Calling Clear directly does not request clearNode, unlike the wave test, where shooting the
    // last target did.
    EXPECT_EQ(Requests("Clear"), 0);
    EXPECT_TRUE(director->GetObject("Drone").empty());
}

TEST_F(TargetManagerTest, AtZeroChargeOnlyFreeHitsAreStruckAndAMissStillFires) {
    SetTarget("Drone", {-20, 4, 0});
    game::Target* freebie = SetTarget("Spark", {-18, 6, 0});
    freebie->freeHit = true;
    freebie->hitpoints = 2;
    Memory::Set("$charge", 0);
    game::ZapWidget* widget = Open("fireNode=Fire targetHitNode=TargetHit chargeVariable=$charge");
    ASSERT_NE(widget, nullptr);
    Shoot(*widget, "left");
    EXPECT_EQ(freebie->hitpoints, 1);
    // The Drone stands close by and is not a free hit. One request, not two, shows that the shot
    // passed it over.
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
    Memory::Set("$hp", 8);
    Memory::Set("$charge", 1);
    // 8 + 5 gives 13, which is held at 10, and 1 - 3 gives -2, which is held at 0.
    widget->AddHealth(5);
    widget->AddCharge(-3);
    EXPECT_EQ(Memory::Get("$hp", "").Text(), "10");
    EXPECT_EQ(Memory::Get("$charge", "").Text(), "0");
}

} // namespace

namespace {

class ZapMeterTest : public commandtest::GamesFixture {
protected:
    // Both meters start inactive, at heights 20 and 30, so a test can tell a meter that was
    // switched on or moved from one left as the template has it.
    ZapMeterTest() {
        content.Write("Menus/ZapGrid.json", R"({"name": "ZapGrid",
            "components": [{"type": "ZapWidget", "cells": [{"sprite": "center"}],
                            "health": "UI/Health", "charge": "UI/Charge"}],
            "children": [
                {"name": "center", "components": [{"type": "TazzleSprite", "pixelSizeX": 24, "pixelSizeY": 24}]},
                {"name": "UI", "children": [
                    {"name": "Health", "active": false, "position": [0, 20],
                     "components": [{"type": "TazzleSprite"}]},
                    {"name": "Charge", "active": false, "position": [0, 30],
                     "components": [{"type": "TazzleSprite"}]}]}]})");
    }
    // Points at the meters' objects without owning them. Either both pointers are set or both are
    // null, so callers need to check only health.
    struct Meters {
        engine::Object* health;
        engine::Object* charge;
    };
    Meters Open(const std::string& keys) {
        // Each game needs a target of its own (ending the last one forgot it), or the grid clears at once.
        SetTarget("Drone", {200, 0, 0});
        Run("<zapGrid path=Games " + keys + ">");
        stepper.Step(2);
        game::ZapWidget* widget = TargetManager::Instance().zapWidget.Get();
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded by hand and the caller stops on the null pair.
        if (widget == nullptr || widget->health == nullptr || widget->charge == nullptr) {
            ADD_FAILURE() << "no grid with meters\n" << log.All();
            return {nullptr, nullptr};
        }
        return {&widget->health->GetObject(), &widget->charge->GetObject()};
    }
};

TEST_F(ZapMeterTest, EachMeterShowsThePictureNamedByItsVariablesValueEveryFrame) {
    Memory::Set("$hp", 6);
    Memory::Set("$charge", 10);
    const Meters meters = Open("healthVariable=$hp chargeVariable=$charge");
    if (meters.health == nullptr) {
        return;
    }
    auto* health = meters.health->GetComponent<game::TazzleSprite>();
    auto* charge = meters.charge->GetComponent<game::TazzleSprite>();
    EXPECT_EQ(health->lastAnimation, "6");
    EXPECT_EQ(charge->lastAnimation, "10");
    // Health is changed in memory alone and charge through the widget, where 10 - 4 gives 6. Both
    // pictures must follow within one step.
    Memory::Set("$hp", 3);
    game::TargetManager::Instance().zapWidget->AddCharge(-4);
    stepper.Step();
    EXPECT_EQ(health->lastAnimation, "3");
    EXPECT_EQ(charge->lastAnimation, "6");
}

TEST_F(ZapMeterTest, OnlyTheNamedMetersShowAndALoneMeterMoves) {
    struct Case {
        std::string keys;
        bool health, charge;
        float healthY, chargeY;
    };
    for (const Case& c :
         {Case{"healthVariable=$hp", true, false, 12, 30}, Case{"chargeVariable=$charge", false, true, 20, 7},
          Case{"healthVariable=$hp chargeVariable=$charge", true, true, 20, 30}}) {
        // Alone, health moves from 20 to 12 and charge from 30 to 7. Together they keep the
        // template's heights, as does a meter that is not named.
        const Meters meters = Open(c.keys);
        if (meters.health == nullptr) {
            return;
        }
        EXPECT_EQ(meters.health->ActiveSelf(), c.health) << c.keys;
        EXPECT_EQ(meters.charge->ActiveSelf(), c.charge) << c.keys;
        EXPECT_EQ(meters.health->LocalPosition().y, c.healthY) << c.keys;
        EXPECT_EQ(meters.charge->LocalPosition().y, c.chargeY) << c.keys;
        // Moved once only.
        stepper.Step(3);
        EXPECT_EQ(meters.health->LocalPosition().y, c.healthY) << c.keys;
        // Ends this case's game before the next Open, so that the next case starts with its meters
        // at the template's heights.
        Run("<zapGrid end>");
        stepper.Step();
    }
}

} // namespace
