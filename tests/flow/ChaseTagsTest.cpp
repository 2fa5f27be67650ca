// The printer's tag that opens the taxi chase: the outcomes it binds to the widget's own dialogue file
// and the chase played to each outcome (a missing template or key: MissingScreensTest.cpp).
#include "tests/flow/ScreenFixture.h"

#include "src/dialogue/DialogManager.h"
#include "src/minigames/ChaseWidget.h"
#include "src/puzzles/MaintenanceChase.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Memory.h"
#include "src/input/InputEvent.h"
#include "tests/support/TempContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace commandtest {
namespace {

using game::ChaseWidget;
using game::MaintenanceChase;
using game::Memory;
using game::MenuManager;

// ---- chasePuzzle ------------------------------------------------------------------------------------

constexpr const char* OpenChase =
    "<chasePuzzle win=Won trap=Caught escape=Gone fail=Slipped failResume=Back>";

ChaseWidget* OpenWidget() {
    return dynamic_cast<ChaseWidget*>(MenuManager::NameToMenu("ChaseWidget(Clone)"));
}

TEST_F(ScreenFixture, ChasePuzzleBindsEachOutcomeToTheWidgetsOwnFile) {
    Run(OpenChase);
    ChaseWidget* chase = OpenWidget();
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(chase->tutorialDialogueFile, "DemoTunnels");
    const std::vector<std::pair<const std::function<void()>*, const char*>> outcomes = {
        {&chase->onWin, "Won"},      {&chase->onTrapped, "Caught"},  {&chase->onEscape, "Gone"},
        {&chase->onFail, "Slipped"}, {&chase->onFailResume, "Back"},
    };
    for (const auto& [slot, node] : outcomes) {
        ExpectOutcome(*slot, "DemoTunnels", node);
    }
    // The template's (0, -34, -100) plus the offset and 85 in depth, cut to whole units.
    const engine::Vector3 local = chase->GetObject().LocalPosition();
    EXPECT_EQ(local.x, 4);
    EXPECT_EQ(local.y, -37);
    EXPECT_EQ(local.z, -15);
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), chase);
}

TEST_F(ScreenFixture, ChasePuzzleCloseRemovesTheWidget) {
    Run(OpenChase);
    stepper.Step();
    ASSERT_NE(OpenWidget(), nullptr);
    Run("<chasePuzzle close>");
    stepper.Step();
    EXPECT_EQ(OpenWidget(), nullptr);
    EXPECT_EQ(stepper.Scene().Find("ChaseWidget(Clone)"), nullptr);
}

// Counts each outcome as it fires, then issues the bound request.
struct Counted {
    int win = 0, trapped = 0, escape = 0, fail = 0, resume = 0;
    void Wrap(ChaseWidget& chase) {
        const auto wrap = [](std::function<void()>& slot, int& count) {
            slot = [bound = slot, &count] {
                ++count;
                bound();
            };
        };
        wrap(chase.onWin, win);
        wrap(chase.onTrapped, trapped);
        wrap(chase.onEscape, escape);
        wrap(chase.onFail, fail);
        wrap(chase.onFailResume, resume);
    }
};

game::Stoplight* Light(ChaseWidget& chase, const std::string& name) {
    for (game::Stoplight* light : chase.stoplights) {
        if (light->GetObject().Name() == name) {
            return light;
        }
    }
    return nullptr;
}

// The chase opened by the tag, its outcomes counted, after the taxi's first hop: the depot's only road
// leads to the market.
class OpenChaseFixture : public ScreenFixture {
protected:
    void SetUp() override {
        Run(OpenChase);
        chase = OpenWidget();
        ASSERT_NE(chase, nullptr);
        counted.Wrap(*chase);
        stepper.StepSeconds(2);
        ASSERT_EQ(chase->currentLight, Light(*chase, "Market"));
        ASSERT_TRUE(chase->takeInput);
    }

    ChaseWidget* chase = nullptr;
    Counted counted;
};

TEST_F(OpenChaseFixture, StopButtonAwayFromTheDepotTrapsOnce) {
    chase->StopButtonPressed();
    chase->StopButtonPressed();
    EXPECT_EQ(counted.trapped, 1);
    EXPECT_EQ(counted.win, 0);
    EXPECT_EQ(LastRequest()->node, "Caught");
}

TEST_F(OpenChaseFixture, EscapesOnceForgivenThenForGood) {
    // The fixture's printer stands for the dialogue's: the taxi waits for the fail dialogue's end.
    game::DialogManager::Instance().SetDialogTypewriter(printer);
    game::Stoplight* market = Light(*chase, "Market");
    // Two lamps end the turn; the open road off the map wins over every road to a light.
    chase->ToggleLamp(*market, "E");
    chase->ToggleLamp(*market, "S");
    stepper.StepSeconds(2);
    EXPECT_EQ(counted.fail, 1);
    EXPECT_EQ(LastRequest()->node, "Slipped");
    stepper.Step(5);
    EXPECT_EQ(counted.resume, 0);
    // The fail dialogue ends: the resume dialogue starts the frame after, and the taxi returns.
    ASSERT_TRUE(printer->onFinishCallback);
    auto finished = std::move(printer->onFinishCallback);
    printer->onFinishCallback = nullptr;
    finished();
    EXPECT_EQ(counted.resume, 0);
    stepper.Step(1);
    EXPECT_EQ(counted.resume, 1);
    EXPECT_EQ(LastRequest()->node, "Back");
    stepper.StepSeconds(2);
    ASSERT_TRUE(chase->takeInput);
    game::Stoplight* at = chase->currentLight;
    ASSERT_TRUE(at == Light(*chase, "Harbour") || at == Light(*chase, "Station")) << at->GetObject().Name();
    // Two lamps elsewhere: from either light the only way left is back to the market.
    game::Stoplight* depot = Light(*chase, "Depot");
    chase->ToggleLamp(*depot, "E");
    chase->ToggleLamp(*market, "S");
    stepper.StepSeconds(2);
    ASSERT_EQ(chase->currentLight, market);
    EXPECT_EQ(counted.escape, 0);
    // The market's exit is still open: the second escape is for good.
    chase->ToggleLamp(*depot, "E");
    chase->ToggleLamp(*market, "S");
    stepper.StepSeconds(2);
    EXPECT_EQ(counted.escape, 1);
    EXPECT_EQ(counted.fail, 1);
    EXPECT_TRUE(chase->finished);
    EXPECT_EQ(LastRequest()->node, "Gone");
    chase->StopButtonPressed();
    EXPECT_EQ(counted.trapped + counted.win, 0);
}

TEST_F(OpenChaseFixture, WinsOnceWhenTheDepotIsClosedAroundTheTaxi) {
    // The taxi back at the depot: closing its one lamp wins at once, and only once, though the
    // second toggle ends the turn with a trapped hop at the depot.
    chase->currentLight = chase->startingLight;
    chase->ToggleLamp(*chase->startingLight, "E");
    EXPECT_EQ(counted.win, 1);
    chase->ToggleLamp(*Light(*chase, "Market"), "N");
    stepper.StepSeconds(2);
    EXPECT_EQ(counted.win, 1);
    EXPECT_EQ(counted.trapped, 0);
    EXPECT_EQ(LastRequest()->node, "Won");
}

} // namespace
} // namespace commandtest
