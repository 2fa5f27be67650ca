// The printer's tag that opens the taxi chase: the outcomes it binds to the widget's own dialogue file
// and the chase played to each outcome (a missing template or key: MissingScreensTest.cpp).
#include "tests/flow/ScreenFixture.h"

#include "src/dialogue/DialogManager.h"
#include "src/minigames/ChaseWidget.h"
#include "src/minigames/StoplightControls.h"
#include "src/input/InputManager.h"
#include "src/ui/SetObject.h"
#include "src/puzzles/MaintenanceChase.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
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
    EXPECT_EQ(chase->tutorialDialogueFile, "Tutorials/Chase");
    const std::vector<std::pair<const std::function<void()>*, const char*>> outcomes = {
        {&chase->onWin, "Won"},      {&chase->onTrapped, "Caught"},  {&chase->onEscape, "Gone"},
        {&chase->onFail, "Slipped"}, {&chase->onFailResume, "Back"},
    };
    for (const auto& [slot, node] : outcomes) {
        ExpectOutcome(*slot, "Tutorials/Chase", node);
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

TEST_F(ScreenFixture, TheStopButtonsLabelReadsInTheLanguageAndOnlyJapaneseRenamesItsRollover) {
    const struct {
        game::LocalizationCode language;
        const char* label;
        const char* rollover;
    } cases[] = {
        {game::LocalizationCode::EN, "Stop Taxi", "Stop Taxi"},
        // The whole Japanese name is too wide for the button at the font's size: the label says "stop".
        {game::LocalizationCode::JP, "止める", "タクシーを止める"},
        {game::LocalizationCode::ES, "Parar taxi", "Stop Taxi"},
    };
    for (const auto& c : cases) {
        game::LanguageManager::SetLocalization(c.language);
        Run(OpenChase);
        stepper.Step();
        ChaseWidget* chase = OpenWidget();
        ASSERT_NE(chase, nullptr);
        ASSERT_NE(chase->stopButton, nullptr);
        engine::Object& button = chase->stopButton->GetObject();
        const auto* label = button.GetComponentInChildren<game::TazzleText>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), c.label);
        const auto* stopTag = button.GetComponent<game::SetObject>();
        ASSERT_NE(stopTag, nullptr);
        EXPECT_EQ(stopTag->DescriptiveName(), c.rollover);
        Run("<chasePuzzle close>");
        stepper.Step();
        ASSERT_EQ(OpenWidget(), nullptr);
    }
}

TEST_F(ScreenFixture, ChasePuzzleRefusesAMapThatCannotBePlayed) {
    const struct {
        const char* logged;
        std::function<void(ChaseWidget&)> spoil;
    } cases[] = {
        {"the turn needs two indicators", [](ChaseWidget& c) { c.indicators.pop_back(); }},
        {"the starting light has no lamp \"N\"", [](ChaseWidget& c) { c.firstDir = "N"; }},
        {"no light can take the taxi back",
         [](ChaseWidget& c) {
             for (game::Stoplight* light : c.stoplights) {
                 light->canReposition = false;
             }
         }},
    };
    for (const auto& c : cases) {
        log.Clear();
        Run(OpenChase);
        ChaseWidget* chase = OpenWidget();
        ASSERT_NE(chase, nullptr);
        c.spoil(*chase);
        stepper.StepSeconds(2);
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_TRUE(log.Contains("the chase is refused")) << log.All();
        EXPECT_TRUE(chase->finished);
        EXPECT_NE(MenuManager::ActiveMenu(), chase);
        EXPECT_EQ(log.Count("speed?"), 0) << "the taxi never drives";
        Run("<chasePuzzle close>");
        stepper.Step();
    }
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

// The chase opened by the tag without its lesson, its outcomes counted, after the taxi's first hop:
// the depot's only road leads to the market.
class OpenChaseFixture : public ScreenFixture {
protected:
    void SetUp() override {
        Run(OpenChase);
        chase = OpenWidget();
        ASSERT_NE(chase, nullptr);
        chase->playTutorial = false;
        counted.Wrap(*chase);
        stepper.StepSeconds(2);
        ASSERT_EQ(chase->currentLight, Light(*chase, "Market"));
        ASSERT_TRUE(chase->takeInput);
    }

    // A lamp switched as the lamp panel switches it, reported at once.
    void Toggle(const std::string& light, const std::string& lamp) {
        game::Stoplight* target = Light(*chase, light);
        ASSERT_NE(target, nullptr) << light;
        target->ToggleDirection(lamp);
        chase->OnLampToggled(lamp + light);
    }
    bool Shown(int indicator) const { return chase->indicators[indicator]->GetObject().ActiveSelf(); }

    ChaseWidget* chase = nullptr;
    Counted counted;
};

TEST_F(OpenChaseFixture, TheLightsAndTheStopButtonAreItemsLinkedByTheirRoads) {
    ASSERT_EQ(chase->menuItems.size(), 5u);
    const auto item = [&](const std::string& name) {
        for (const auto& entry : chase->menuItems) {
            if (entry->Item()->Name() == name) {
                return entry.get();
            }
        }
        return static_cast<game::SetMenu::SetMenuItem*>(nullptr);
    };
    EXPECT_EQ(item("Market")->neighbors, "U:  , D: Station, L: Depot, R: Harbour, ");
    // A light without a left neighbour leads left to the stop button, whose down and right lead to the
    // fourth light; the diagonal roads give no neighbours.
    EXPECT_EQ(item("Depot")->neighbors, "U:  , D:  , L: StopButton, R: Market, ");
    EXPECT_EQ(item("StopButton")->neighbors, "U:  , D: Station, L:  , R: Station, ");
    EXPECT_EQ(item("Station")->left, item("StopButton"));
    const auto* stopTag = item("StopButton")->Item()->GetComponent<game::SetObject>();
    ASSERT_NE(stopTag, nullptr);
    EXPECT_EQ(stopTag->DescriptiveName(), "Stop Taxi");
}

TEST_F(OpenChaseFixture, TheSameLampTwiceUndoesItAndTwoLampsMoveTheTaxi) {
    game::Stoplight* market = Light(*chase, "Market");
    Toggle("Market", "N");
    EXPECT_EQ(chase->toggleCount, 1);
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(0));
    Toggle("Market", "N");
    EXPECT_EQ(chase->toggleCount, 0);
    EXPECT_TRUE(Shown(1));
    stepper.StepSeconds(1);
    EXPECT_EQ(chase->currentLight, market);
    // The lamp "N" of two lights counts twice: the turn ends with a hop.
    Toggle("Market", "N");
    Toggle("Harbour", "NE");
    EXPECT_FALSE(chase->takeInput);
    EXPECT_NE(chase->currentLight, market);
    stepper.StepSeconds(2);
    EXPECT_TRUE(chase->takeInput);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
}

TEST_F(OpenChaseFixture, StopButtonAwayFromTheDepotTrapsOnce) {
    chase->StopButtonPressed();
    chase->StopButtonPressed();
    EXPECT_EQ(counted.trapped, 1);
    EXPECT_EQ(counted.win, 0);
    EXPECT_EQ(LastRequest()->node, "Caught");
    EXPECT_FALSE(chase->takeInput);
}

TEST_F(OpenChaseFixture, EscapesOnceForgivenThenForGood) {
    // The fixture's printer stands for the dialogue's: the taxi waits for the fail dialogue's end.
    game::DialogManager::Instance().SetDialogTypewriter(printer);
    // Two lamps end the turn; the open road off the map wins over every road to a light.
    Toggle("Market", "E");
    Toggle("Market", "S");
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
    // Only the road back to the market stays open where the taxi stands.
    for (const char* lamp : {"E", "NE", "SW"}) {
        Light(*chase, "Harbour")->ToggleDirection(lamp);
    }
    Light(*chase, "Station")->ToggleDirection("NE");
    Toggle("Depot", "E");
    Toggle("Depot", "E");
    Toggle("Depot", "E");
    Toggle("Market", "S");
    stepper.StepSeconds(2);
    ASSERT_EQ(chase->currentLight, Light(*chase, "Market"));
    EXPECT_EQ(counted.escape, 0);
    // The market's exit is still open: the second escape is for good, reported before the drive.
    Toggle("Depot", "E");
    Toggle("Market", "S");
    EXPECT_EQ(counted.escape, 1);
    stepper.StepSeconds(2);
    EXPECT_EQ(counted.escape, 1);
    EXPECT_EQ(counted.fail, 1);
    EXPECT_TRUE(chase->finished);
    EXPECT_FALSE(chase->takeInput);
    EXPECT_EQ(LastRequest()->node, "Gone");
    chase->StopButtonPressed();
    EXPECT_EQ(counted.trapped + counted.win, 0);
}

TEST_F(OpenChaseFixture, WinsOnceWhenTheDepotIsClosedAroundTheTaxi) {
    // The taxi back at the depot: closing its one lamp wins at once, and only once, though the
    // second toggle ends the turn with a trapped hop at the depot.
    chase->currentLight = chase->startingLight;
    Toggle("Depot", "E");
    EXPECT_EQ(counted.win, 1);
    Toggle("Market", "N");
    stepper.StepSeconds(2);
    EXPECT_EQ(counted.win, 1);
    EXPECT_EQ(counted.trapped, 0);
    EXPECT_EQ(LastRequest()->node, "Won");
}

TEST_F(OpenChaseFixture, TheLampPanelTogglesAtOnceAndReportsASecondLater) {
    game::StoplightControls* panel = chase->controls;
    ASSERT_NE(panel, nullptr);
    chase->SetSelected(chase->menuItems[1].get());
    ASSERT_EQ(chase->Selected()->Item()->Name(), "Market");
    chase->TriggerSelected();
    // The market has no lamp "NE": the four-way buttons, one item each.
    EXPECT_TRUE(panel->fourway->ActiveSelf());
    EXPECT_FALSE(panel->sixway->ActiveSelf());
    ASSERT_EQ(panel->menuItems.size(), 4u);
    stepper.Step();
    ASSERT_EQ(MenuManager::ActiveMenu(), panel);
    panel->SetSelected(panel->menuItems[0].get());
    const std::string lamp = panel->Selected()->Item()->Name();
    game::Stoplight* market = Light(*chase, "Market");
    panel->TriggerSelected();
    EXPECT_FALSE(market->Direction(lamp)->open);
    EXPECT_EQ(market->Direction(lamp)->spriteLight->tintColor, chase->closeColor);
    EXPECT_TRUE(game::InputManager::Blocked());
    EXPECT_EQ(chase->toggleCount, 0);
    stepper.StepSeconds(1.1);
    EXPECT_FALSE(game::InputManager::Blocked());
    EXPECT_EQ(chase->toggleCount, 1);
    EXPECT_EQ(chase->triggeredThisTurn, std::vector<std::string>{lamp + "Market"});
    // Back leaves the panel; the toggle stays and the turn goes on.
    panel->HandleInput(game::InputEvent(game::InputFlag::BACK));
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
    EXPECT_TRUE(panel->menuItems.empty());
    EXPECT_EQ(chase->toggleCount, 1);
    // The harbour has a lamp "NE": the six-way buttons, those without a lamp there hidden.
    chase->SetSelected(chase->menuItems[2].get());
    ASSERT_EQ(chase->Selected()->Item()->Name(), "Harbour");
    chase->TriggerSelected();
    EXPECT_TRUE(panel->sixway->ActiveSelf());
    ASSERT_EQ(panel->menuItems.size(), 4u);
    EXPECT_FALSE(panel->sixway->FindChild("N")->ActiveSelf());
    EXPECT_TRUE(panel->sixway->FindChild("SW")->ActiveSelf());
}

// ---- The lesson -------------------------------------------------------------------------------------

// The chase opened with its lesson; no dialogue shows here, so each of its waits ends at once.
class Lesson : public ScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Steps the frames of the seconds, keeping every dialogue request made.
    void Collect(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            stepper.Step();
            // The player reads each page at once: a shown dialogue ends in the frame it appears.
            if (game::DialogManager::Instance().Showing()) {
                game::DialogManager::Instance().finishedDialog(false, true);
            }
            const auto request = LastRequest();
            if (request && (requests.empty() || requests.back().node != request->node)) {
                requests.push_back(*request);
            }
        }
    }
    std::vector<Request> requests;
};

TEST_P(Lesson, TheScriptedFirstTurnTogglesTheSouthLampAndTheChosenOne) {
    const std::string choice = GetParam();
    Memory::Set("$chaseTut2Choice", choice);
    Run(OpenChase);
    ChaseWidget* chase = OpenWidget();
    ASSERT_NE(chase, nullptr);
    ASSERT_TRUE(chase->playTutorial);
    Collect(10);
    std::vector<std::string> lesson;
    for (const Request& request : requests) {
        if (request.node.starts_with("Tutorial")) {
            lesson.push_back(request.node);
            EXPECT_EQ(request.file, "Tutorials/Chase");
            EXPECT_TRUE(request.pushMenu);
            EXPECT_TRUE(request.noUpdate) << "the lesson leaves the resume variables alone";
        }
    }
    EXPECT_EQ(lesson, (std::vector<std::string>{"Tutorial0", "Tutorial1", "Tutorial2", "Tutorial3"}));
    game::Stoplight* market = Light(*chase, "Market");
    EXPECT_FALSE(chase->controls->GetObject().ActiveSelf());
    EXPECT_TRUE(chase->controls->takeInput);
    EXPECT_FALSE(game::InputManager::Blocked());
    if (choice == "N") {
        // South and north closed: the taxi takes the road east, the player's turn begins.
        EXPECT_FALSE(market->Direction("S")->open);
        EXPECT_FALSE(market->Direction("N")->open);
        EXPECT_EQ(chase->currentLight, Light(*chase, "Harbour"));
        EXPECT_TRUE(chase->takeInput);
    } else {
        // A choice that names no lamp leaves "S" selected: it opens again, both toggles count, and the
        // hop takes the open road off the map: the forgiven escape's fail and resume follow.
        EXPECT_TRUE(market->Direction("S")->open);
        std::string seen;
        for (const Request& request : requests) {
            seen += request.node + " ";
        }
        EXPECT_TRUE(log.Contains("--- dialogue request Tutorials/Chase node Slipped")) << log.All();
        EXPECT_EQ(seen.substr(seen.find("Tutorial3")), "Tutorial3 Back ") << seen;
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, Lesson, ::testing::Values("N", "X"));

// ---- The hop rule -----------------------------------------------------------------------------------

struct HopCase {
    const char* light;
    std::vector<const char*> closed;
    const char* previous;
    bool justEscaped;
    const char* dirName;
    game::Stoplight::DestinationState state;
    // The light reached, or the lamp whose road leaves the map.
    const char* to;
};

class HopRule : public OpenChaseFixture, public ::testing::WithParamInterface<HopCase> {};

TEST_P(HopRule, TheRoadOrderDecidesWhichRoadWins) {
    const HopCase& c = GetParam();
    game::Stoplight* light = Light(*chase, c.light);
    for (const char* lamp : c.closed) {
        light->ToggleDirection(lamp);
    }
    const std::vector<game::Stoplight*> avoid{chase->startingLight, Light(*chase, c.previous)};
    game::Stoplight* next = nullptr;
    game::Stoplight::DestinationState state{};
    const engine::Vector2 point = light->GetNextDirection(next, state, c.dirName, &avoid, c.justEscaped);
    EXPECT_EQ(state, c.state);
    const engine::Vector2 here = light->Position2D();
    switch (c.state) {
    case game::Stoplight::DestinationState::STANDARD:
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetObject().Name(), c.to);
        break;
    case game::Stoplight::DestinationState::ESCAPE: {
        EXPECT_EQ(next, nullptr);
        const engine::Vector2 unit = light->Direction(c.to)->direction;
        EXPECT_FLOAT_EQ(point.x, here.x + 50 * unit.x);
        EXPECT_FLOAT_EQ(point.y, here.y + 50 * unit.y);
        break;
    }
    case game::Stoplight::DestinationState::TRAPPED:
        EXPECT_EQ(next, nullptr);
        EXPECT_EQ(point.x, here.x);
        EXPECT_EQ(point.y, here.y);
        break;
    }
}

using DS = game::Stoplight::DestinationState;
INSTANTIATE_TEST_SUITE_P(
    Roads, HopRule,
    ::testing::Values(
        // An open exit beats every road to a light.
        HopCase{"Market", {}, "Depot", false, "", DS::ESCAPE, "N"},
        // Two open exits: the later one in road order.
        HopCase{"Harbour", {}, "Market", false, "", DS::ESCAPE, "NE"},
        // A returning taxi avoids the light's repositionDirection lamp, here its exit "E".
        HopCase{"Harbour", {"NE"}, "Market", true, "", DS::STANDARD, "Station"},
        // Only the roads to the previous and the starting light: the later one in road order.
        HopCase{"Market", {"N", "S"}, "Harbour", false, "", DS::STANDARD, "Depot"},
        // Only the road back to the previous light: it is taken.
        HopCase{"Market", {"N", "S", "W"}, "Harbour", false, "", DS::STANDARD, "Harbour"},
        // No open lamp: the taxi stays.
        HopCase{"Market", {"N", "S", "E", "W"}, "Depot", false, "", DS::TRAPPED, ""},
        // A named road is taken open or closed.
        HopCase{"Market", {"W"}, "Harbour", false, "W", DS::STANDARD, "Depot"},
        HopCase{"Station", {"N", "NE"}, "Market", false, "", DS::TRAPPED, ""}));

} // namespace
} // namespace commandtest
