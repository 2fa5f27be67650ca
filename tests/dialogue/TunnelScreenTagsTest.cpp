// The tags that open the tunnel chase, the tunnel minimap and maze, and the taxi chase, over the
// built demo content: one table per tag of the tag text, the screen it opens and the dialogue request
// each bound outcome issues; then what happens without a template, a key or a comma.
#include "tests/dialogue/ScreenFixture.h"

#include "src/dialogue/DialogManager.h"
#include "src/minigames/ChaseWidget.h"
#include "src/puzzles/MaintenanceChase.h"
#include "src/puzzles/MapMazeWidget.h"
#include "src/puzzles/MazeGenerator.h"
#include "src/puzzles/MazeMapCell.h"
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
using game::MapMazeWidget;
using game::Memory;
using game::MenuManager;

// ---- maintenancePuzzle ------------------------------------------------------------------------------

constexpr const char* BindAll =
    "<maintenancePuzzle set file=Tunnels playerMoved=Moved playerCellAffected=Affected "
    "playerCellBlocked=Blocked dekkerFront=Front dekkerBack=Back dekkerLeft=Left "
    "dekkerRight=Right dekkerMove=Prowl>";

TEST_F(ScreenFixture, MaintenancePuzzleSetBindsEachOutcomeToItsNode) {
    Run(BindAll);
    // The slots are static members of MaintenanceChase, so they are bound and can be called with
    // no board open. Pointers let the loop call the live slots in place.
    const std::vector<std::pair<const std::function<void()>*, const char*>> outcomes = {
        {&MaintenanceChase::onPlayerMoves, "Moved"},
        {&MaintenanceChase::onPlayerCellAffected, "Affected"},
        {&MaintenanceChase::onPlayerCellBlocked, "Blocked"},
        {&MaintenanceChase::dekkerFront, "Front"},
        {&MaintenanceChase::dekkerBack, "Back"},
        {&MaintenanceChase::dekkerLeft, "Left"},
        {&MaintenanceChase::dekkerRight, "Right"},
        {&MaintenanceChase::dekkerMove, "Prowl"},
    };
    for (const auto& [slot, node] : outcomes) {
        ExpectOutcome(*slot, "Tunnels", node);
    }
    // Binding shows nothing.
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
}

// Binding is all or nothing: playerMoved=Elsewhere is given, yet the missing playerCellAffected
// leaves the old Moved in place. Generating does not depend on the binding, so the door state of
// cell 2,2 is still written to Memory.
TEST_F(ScreenFixture, MaintenancePuzzleWithAMissingKeyKeepsTheOldBindingsButStillGenerates) {
    Run(BindAll);
    Memory::Set("$PlayerPositionX", 2);
    Memory::Set("$PlayerPositionY", 2);
    Run("<maintenancePuzzle generate file=Other playerMoved=Elsewhere><set $after=yes>");
    EXPECT_TRUE(log.Contains("the required key playerCellAffected is missing")) << log.All();
    ExpectOutcome(MaintenanceChase::onPlayerMoves, "Tunnels", "Moved");
    EXPECT_EQ(Memory::Get("NS_2_2_State", "").Text(), "closed"); // the new board's north door
    EXPECT_EQ(Memory::Get("$after", "").Text(), "yes");          // the dialogue goes on
}

// All eight outcome keys are present, so the path that climbs out of the folder is the only ground
// for refusal. The earlier bindings to Tunnels must survive it.
TEST_F(ScreenFixture, MaintenancePuzzleRefusesAFileOutsideTheDialogueFolder) {
    Run(BindAll);
    Run("<maintenancePuzzle set file=../../Core_Memory playerMoved=M playerCellAffected=A "
        "playerCellBlocked=B "
        "dekkerFront=F dekkerBack=K dekkerLeft=L dekkerRight=R dekkerMove=P>");
    EXPECT_TRUE(log.Contains("is refused")) << log.All();
    ExpectOutcome(MaintenanceChase::onPlayerMoves, "Tunnels", "Moved");
}

TEST_F(ScreenFixture, MaintenancePuzzleOpensTheBoardFromItsTemplateAtTheGuiOffset) {
    Memory::Set("$PlayerPositionX", 2);
    Memory::Set("$PlayerPositionY", 2);
    Memory::Set("$chaseStarted", true);
    Run(BindAll);
    // One run holds two tags: generate makes the board's state and binds the outcomes, then the
    // bare tag opens the board on that state.
    Run("<maintenancePuzzle generate file=Tunnels playerMoved=Moved playerCellAffected=Affected "
        "playerCellBlocked=Blocked dekkerFront=Front dekkerBack=Back dekkerLeft=Left dekkerRight=Right "
        "dekkerMove=Prowl><maintenancePuzzle>");
    MaintenanceChase* board = MaintenanceChase::activeMenu.Get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetObject().Name(), "MaintenanceWidget(Clone)");
    EXPECT_EQ(board->GetObject().Parent(), stage);
    // The template's (-30, -70, 0) plus the offset (4.6, -3.2) and -15 in depth, cut to whole units.
    const engine::Vector3 local = board->GetObject().LocalPosition();
    // -30 + 4.6 is -25.4 and -70 - 3.2 is -73.2; the cut goes toward zero and gives -25 and -73,
    // where rounding down would give -26 and -74.
    EXPECT_EQ(local.x, -25);
    EXPECT_EQ(local.y, -73);
    EXPECT_EQ(local.z, -15);
    EXPECT_TRUE(board->takeInput);
    EXPECT_FALSE(board->Items().empty());
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), board);

    // One act: two doors away from the player's room end the turn with playerMoved, once.
    int moved = 0;
    // The bound callback is copied first and called from the wrapper, so the dialogue request is
    // still issued and can be checked next to the count.
    const auto bound = MaintenanceChase::onPlayerMoves;
    MaintenanceChase::onPlayerMoves = [&] {
        ++moved;
        bound();
    };
    // The first door leaves the turn open. The second ends it inside the call: the count, the
    // request and the cleared activeMenu are all checked before another step runs.
    board->TriggerSelected(*board->FindNode("NS_0_1_State"));
    EXPECT_EQ(moved, 0);
    board->TriggerSelected(*board->FindNode("NS_4_1_State"));
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(LastRequest()->node, "Moved");
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
    stepper.Step();
    EXPECT_EQ(moved, 1);
}

TEST_F(ScreenFixture, MaintenancePuzzleMoveEnemyRunsThePursuersTurnWithoutInput) {
    Memory::Set("$PlayerPositionX", 4);
    Memory::Set("$PlayerPositionY", 4);
    Memory::Set("$chaseStarted", true);
    Run(BindAll);
    Run("<maintenancePuzzle moveEnemy=1>");
    MaintenanceChase* board = MaintenanceChase::activeMenu.Get();
    ASSERT_NE(board, nullptr);
    // moveEnemy=1 opens the board for the pursuer's turn, so the player's input is off, and the
    // board closes itself when that turn ends.
    EXPECT_FALSE(board->takeInput);
    // Far from the player, the one step ends with dekkerMove.
    stepper.StepSeconds(2);
    EXPECT_EQ(LastRequest()->node, "Prowl");
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
}

TEST_F(ScreenFixture, MaintenancePuzzleClearResetsTheChase) {
    Memory::Set("$dekkerDoorExplosion", true);
    MaintenanceChase::beeline = true;
    MaintenanceChase::movesThisTurn = {"NS_1_1_State"};
    Run("<maintenancePuzzle clear>");
    EXPECT_FALSE(MaintenanceChase::beeline);
    EXPECT_TRUE(MaintenanceChase::movesThisTurn.empty());
    // The empty fallback shows that the flag is stored as false and not merely removed.
    EXPECT_EQ(Memory::Get("$dekkerDoorExplosion", "").Text(), "false");
}

// ---- maze -------------------------------------------------------------------------------------------

TEST_F(ScreenFixture, MazeDrawMakesTheMinimapOnceAndFacesNorthWhenTheOrientationIsUndefined) {
    Run("<maze draw=2,3>");
    MapMazeWidget* minimap = director->mazeMap.Get();
    ASSERT_NE(minimap, nullptr);
    // Under the printer's parent (none here) at the offset plus (108, 50, 50).
    const engine::Vector3 local = minimap->GetObject().LocalPosition();
    // The sums are 112.6, 46.8 and 50: the minimap keeps the fractions, where the board and the
    // taxi chase cut theirs to whole units.
    EXPECT_FLOAT_EQ(local.x, 4.6f + 108);
    EXPECT_FLOAT_EQ(local.y, -3.2f + 50);
    EXPECT_FLOAT_EQ(local.z, 50);
    ASSERT_EQ(minimap->width, 5);
    ASSERT_EQ(minimap->height, 5);
    game::MazeMapCell* here = minimap->cells[2][3].Get();
    ASSERT_NE(here, nullptr);
    ASSERT_NE(here->location, nullptr);
    EXPECT_TRUE(here->location->GetObject().ActiveSelf());
    EXPECT_EQ(here->location->lastAnimation, "NORTH");
    EXPECT_FALSE(minimap->cells[0][0]->location->GetObject().ActiveSelf());
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), minimap);

    Memory::Set("$tunnelOrientation", "west");
    Run("<maze draw=0,0>");
    // The second draw reuses the widget, so the pointer to cell 2,3 still holds, and that cell's
    // marker must have gone out when the new one came on.
    EXPECT_EQ(director->mazeMap.Get(), minimap);
    EXPECT_EQ(minimap->cells[0][0]->location->lastAnimation, "WEST");
    EXPECT_FALSE(here->location->GetObject().ActiveSelf());
    int minimaps = 0;
    for (const engine::Object* object : stepper.Scene().Roots()) {
        minimaps += object->Name() == "MapMazeWidget" ? 1 : 0;
    }
    EXPECT_EQ(minimaps, 1);
}

TEST_F(ScreenFixture, MazeBuildsTheNamedSizeButTheMinimapStillReadsTheTunnel) {
    Run("<maze width=8 name=deep>");
    ASSERT_NE(director->mg, nullptr);
    EXPECT_EQ(director->mg->Width(), 8);
    EXPECT_EQ(director->mg->Height(), 5);
    EXPECT_EQ(director->mg->MazeName(), "deep");
    EXPECT_EQ(director->mg->cellSize, 10);
    // Width 8 and height 5 make 7,4 the last cell, so finding it shows the maze was written up to
    // its far corner. The fallback none marks a variable that was not written.
    EXPECT_NE(Memory::Get("$deep_7_4_NORTH", "none").Text(), "none");
    EXPECT_EQ(Memory::Get("$tunnel_0_0_NORTH", "none").Text(), "none");

    Run("<maze draw=0,0>");
    MapMazeWidget* minimap = director->mazeMap.Get();
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(minimap->width, 5);
    // No "tunnel" maze was built: every wall of it stands on the minimap.
    EXPECT_TRUE(minimap->cells[4][4]->north->GetObject().ActiveSelf());
    EXPECT_TRUE(minimap->cells[4][4]->west->GetObject().ActiveSelf());
}

TEST_F(ScreenFixture, MinimapClosesOnATapButNotOnSelectAlone) {
    Run("<maze><maze draw=1,1>");
    MapMazeWidget* minimap = director->mazeMap.Get();
    ASSERT_NE(minimap, nullptr);
    stepper.Step();
    ASSERT_EQ(MenuManager::ActiveMenu(), minimap);
    minimap->HandleInput(game::InputEvent(game::InputFlag::SELECT));
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), minimap);
    minimap->HandleInput(game::InputEvent(game::InputFlag::TAP));
    stepper.Step();
    EXPECT_NE(MenuManager::ActiveMenu(), minimap);
    // The pointer is still used after the tap: closing hides the cells and does not destroy the
    // minimap.
    EXPECT_FALSE(minimap->cells[1][1]->GetObject().ActiveSelf());
}

// A lone 3 gives no y, so no minimap is made at all, and the tag after it still runs.
TEST_F(ScreenFixture, MazeDrawWithoutACommaIsRefusedAndTheDialogueGoesOn) {
    Run("<maze draw=3><set $after=yes>");
    EXPECT_TRUE(log.Contains("--- maze: draw needs a cell written x,y")) << log.All();
    EXPECT_EQ(director->mazeMap.Get(), nullptr);
    EXPECT_EQ(Memory::Get("$after", "").Text(), "yes");
}

// ---- chasePuzzle ------------------------------------------------------------------------------------

constexpr const char* OpenChase =
    "<chasePuzzle win=Won trap=Caught escape=Gone fail=Slipped failResume=Back>";

// Looks the widget up by the name its template copy gets. The result is null when no such menu is
// found and also when the menu is of another type, because dynamic_cast passes null on and returns
// null on a mismatch.
ChaseWidget* OpenWidget() {
    return dynamic_cast<ChaseWidget*>(MenuManager::NameToMenu("ChaseWidget(Clone)"));
}

TEST_F(ScreenFixture, ChasePuzzleBindsEachOutcomeToTheWidgetsOwnFile) {
    Run(OpenChase);
    ChaseWidget* chase = OpenWidget();
    ASSERT_NE(chase, nullptr);
    // The tag names no file, so the file of the outcomes comes from this field of the widget.
    EXPECT_EQ(chase->tutorialDialogueFile, "DemoTunnels");
    // These slots belong to the widget, unlike the static ones of MaintenanceChase, so the
    // pointers hold only while it lives.
    const std::vector<std::pair<const std::function<void()>*, const char*>> outcomes = {
        {&chase->onWin, "Won"},      {&chase->onTrapped, "Caught"},  {&chase->onEscape, "Gone"},
        {&chase->onFail, "Slipped"}, {&chase->onFailResume, "Back"},
    };
    for (const auto& [slot, node] : outcomes) {
        ExpectOutcome(*slot, "DemoTunnels", node);
    }
    // The template's (0, -34, -100) plus the offset and 85 in depth, cut to whole units.
    const engine::Vector3 local = chase->GetObject().LocalPosition();
    // 4.6 is cut to 4, not rounded to 5; -34 - 3.2 is -37.2 and becomes -37, and -100 + 85 is -15.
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
    // Raised through references kept in the wrappers, so this object must stay in place for as
    // long as the chase can fire an outcome.
    int win = 0, trapped = 0, escape = 0, fail = 0, resume = 0;
    void Wrap(ChaseWidget& chase) {
        const auto wrap = [](std::function<void()>& slot, int& count) {
            // The capture copies the old callback before the slot is overwritten, so the wrapper
            // calls the bound request and not itself. The slot must be bound already, since
            // calling an empty std::function throws.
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
    // This work sits in SetUp because the ASSERT macros return from a void function and cannot be
    // used in a constructor. A fatal failure here also keeps the test body from running on a null
    // chase.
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

// The taxi stands at Market, so stopping it counts as trapped and not as a win. The second press
// must change nothing.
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
    // The first way off the map counts as a fail, not an escape, and leaves the chase open to be
    // resumed.
    EXPECT_EQ(counted.fail, 1);
    EXPECT_EQ(LastRequest()->node, "Slipped");
    stepper.Step(5);
    EXPECT_EQ(counted.resume, 0);
    // The fail dialogue ends: the resume dialogue starts the frame after, and the taxi returns.
    ASSERT_TRUE(printer->onFinishCallback);
    // The callback is moved out and its slot emptied before the call, so a callback bound during
    // the call is not wiped, and the slot does not stay in the unspecified state that a move
    // leaves.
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
    // Either light is a valid place to return to, so the lamps below are chosen to work from both.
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
    // Counting the calls, Depot's E has now been toggled twice and Market's S three times: even
    // and odd, as they were at the first escape.
    chase->ToggleLamp(*market, "S");
    stepper.StepSeconds(2);
    EXPECT_EQ(counted.escape, 1);
    EXPECT_EQ(counted.fail, 1);
    EXPECT_TRUE(chase->finished);
    EXPECT_EQ(LastRequest()->node, "Gone");
    chase->StopButtonPressed();
    // The counts only go up, so a sum of 0 means the stop button fired neither outcome after the
    // end.
    EXPECT_EQ(counted.trapped + counted.win, 0);
}

TEST_F(OpenChaseFixture, WinsOnceWhenTheDepotIsClosedAroundTheTaxi) {
    // The taxi back at the depot: closing its one lamp wins at once, and only once, though the
    // second toggle ends the turn with a trapped hop at the depot.
    chase->currentLight = chase->startingLight;
    chase->ToggleLamp(*chase->startingLight, "E");
    // No step has run yet: the win fires inside ToggleLamp and does not wait for the end of the
    // turn.
    EXPECT_EQ(counted.win, 1);
    chase->ToggleLamp(*Light(*chase, "Market"), "N");
    stepper.StepSeconds(2);
    EXPECT_EQ(counted.win, 1);
    EXPECT_EQ(counted.trapped, 0);
    EXPECT_EQ(LastRequest()->node, "Won");
}

// ---- Missing templates and keys ----------------------------------------------------------------------

struct MissingCase {
    const char* name;
    // A std::string, so that the test can append the set tag with a plus.
    std::string tags;
    std::string logged;
};

class MissingScreens : public ScreenFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingScreens, LogAndTheDialogueGoesOn) {
    const MissingCase& c = GetParam();
    // Made after the fixture has put the built content in place, the empty content takes over for
    // the test, so the template lookups fail.
    test::TempContent empty;
    Run(c.tags + "<set $after=yes>");
    EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    EXPECT_EQ(Memory::Get("$after", "").Text(), "yes");
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
    EXPECT_EQ(MenuManager::NameToMenu("ChaseWidget(Clone)"), nullptr);
}

// ChaseTemplate passes all five outcome keys, so the template is all it lacks. ChaseOutcomeNode
// lacks failResume as well as the template, and the key is still reported.
INSTANTIATE_TEST_SUITE_P(
    Tags, MissingScreens,
    ::testing::Values(
        MissingCase{"BoardTemplate", "<maintenancePuzzle>",
                    "--- maintenancePuzzle: no screen template Menus/MaintenanceWidget"},
        MissingCase{"ChaseTemplate", OpenChase, "--- chasePuzzle: no screen template Menus/ChaseWidget"},
        MissingCase{"ChaseOutcomeNode", "<chasePuzzle win=Won trap=Caught escape=Gone fail=Slipped>",
                    "--- chasePuzzle: the required key failResume is missing"},
        MissingCase{"MinimapCellTemplate", "<maze draw=1,1>",
                    "--- maze: no minimap cell template Menus/TunnelMazeCell"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace commandtest
