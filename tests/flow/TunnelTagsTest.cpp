// The printer's tags that open the tunnel puzzles: the tunnel chase's board and the maze's minimap,
// the outcomes they bind to the story's dialogue nodes and the edge cases of the keys (missing
// templates: MissingScreensTest.cpp).
#include "tests/flow/ScreenFixture.h"

#include "src/dialogue/DialogManager.h"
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
    // The table holds the address of each static callback, so every row reads the slot itself
    // after the tag has run. Two outcomes bound the wrong way round, such as dekkerLeft and
    // dekkerRight, would fail on their own rows.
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

// Binding is all or nothing. The tag gives a new file and a new playerMoved, but
// playerCellAffected is absent, so onPlayerMoves still leads to Moved in Tunnels and not to
// Elsewhere in Other. The generate part does not depend on the binding and still writes the door
// states.
TEST_F(ScreenFixture, MaintenancePuzzleWithAMissingKeyKeepsTheOldBindingsButStillGenerates) {
    Run(BindAll);
    Memory::Set("$PlayerPositionX", 2);
    Memory::Set("$PlayerPositionY", 2);
    // The set tag stands behind the faulty one in the same run, so its value shows that the
    // printer carried on past the error.
    Run("<maintenancePuzzle generate file=Other playerMoved=Elsewhere><set $after=yes>");
    EXPECT_TRUE(log.Contains("the required key playerCellAffected is missing")) << log.All();
    ExpectOutcome(MaintenanceChase::onPlayerMoves, "Tunnels", "Moved");
    EXPECT_EQ(Memory::Get("NS_2_2_State", "").Text(), "closed"); // the new board's north door
    EXPECT_EQ(Memory::Get("$after", "").Text(), "yes");          // the dialogue goes on
}

TEST_F(ScreenFixture, MaintenancePuzzleRefusesAFileOutsideTheDialogueFolder) {
    Run(BindAll);
    // All eight outcome keys are present here, so the refusal can only come from the file path and
    // not from the missing-key check.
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
    // The first tag writes the door states into memory and the bare second tag opens a board from
    // them. The order matters: a bare tag without door states is refused, as a later test shows.
    Run("<maintenancePuzzle generate file=Tunnels playerMoved=Moved playerCellAffected=Affected "
        "playerCellBlocked=Blocked dekkerFront=Front dekkerBack=Back dekkerLeft=Left dekkerRight=Right "
        "dekkerMove=Prowl><maintenancePuzzle>");
    MaintenanceChase* board = MaintenanceChase::activeMenu.Get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetObject().Name(), "MaintenanceWidget(Clone)");
    EXPECT_EQ(board->GetObject().Parent(), stage);
    // The template's (-30, -70, 0) plus the offset (4.6, -3.2) and -15 in depth, cut to whole units.
    const engine::Vector3 local = board->GetObject().LocalPosition();
    // The sums are -30 + 4.6 = -25.4 and -70 - 3.2 = -73.2. The cut goes toward zero, giving -25
    // and -73, where rounding down would give -26 and -74.
    EXPECT_EQ(local.x, -25);
    EXPECT_EQ(local.y, -73);
    EXPECT_EQ(local.z, -15);
    EXPECT_TRUE(board->takeInput);
    EXPECT_FALSE(board->Items().empty());
    // The board is in activeMenu as soon as the tag has run, but the menu manager is asked only
    // after a frame has passed.
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), board);

    // One act: two doors away from the player's room end the turn with playerMoved, once.
    int moved = 0;
    // The bound callback is copied before the slot is replaced. The counting wrapper calls the
    // copy, so the dialogue request is still made; calling the slot from inside the wrapper would
    // recurse without end.
    const auto bound = MaintenanceChase::onPlayerMoves;
    MaintenanceChase::onPlayerMoves = [&] {
        ++moved;
        bound();
    };
    // The first door leaves the count at 0 and the second raises it to 1 within the same call,
    // with no frame in between.
    board->TriggerSelected(*board->FindNode("NS_0_1_State"));
    EXPECT_EQ(moved, 0);
    board->TriggerSelected(*board->FindNode("NS_4_1_State"));
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(LastRequest()->node, "Moved");
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
    // The board has already left activeMenu here. The extra frame checks that nothing left over
    // from it reports the end of the turn a second time.
    stepper.Step();
    EXPECT_EQ(moved, 1);
}

TEST_F(ScreenFixture, MaintenancePuzzleRefusesABoardWithNoDoorForThePlayer) {
    // No door variable at all: every door is a wall, and a turn on it could never end.
    Memory::Set("$PlayerPositionX", 2);
    Memory::Set("$PlayerPositionY", 2);
    Memory::Set("$chaseStarted", true);
    Run(BindAll);
    // No generate has run in this test, so the position, the started chase and the bindings are
    // all in place and the lack of doors is the one thing that can stop the board.
    Run("<maintenancePuzzle>");
    EXPECT_TRUE(log.Contains("maintenancePuzzle: the board offers the player no door to change")) << log.All();
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
    // The scene is searched a frame later, so that an object whose removal waits for the end of
    // the frame does not count as a board left behind.
    stepper.Step();
    EXPECT_EQ(stepper.Scene().Find("MaintenanceWidget(Clone)"), nullptr);
}

TEST_F(ScreenFixture, MaintenancePuzzleMoveEnemyRunsThePursuersTurnWithoutInput) {
    Memory::Set("$PlayerPositionX", 4);
    Memory::Set("$PlayerPositionY", 4);
    Memory::Set("$chaseStarted", true);
    Run(BindAll);
    // This opens the same board with takeInput off. The turn then runs on stepped time alone: no
    // door is selected in this test, yet the outcome node is requested and the board closes.
    Run("<maintenancePuzzle moveEnemy=1>");
    MaintenanceChase* board = MaintenanceChase::activeMenu.Get();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->takeInput);
    // Far from the player, the one step ends with dekkerMove.
    stepper.StepSeconds(2);
    EXPECT_EQ(LastRequest()->node, "Prowl");
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
}

TEST_F(ScreenFixture, MaintenancePuzzleClearResetsTheChase) {
    // All three values are first moved away from their cleared state, so each check below proves a
    // reset. The two MaintenanceChase members are static and belong to no single board, which is
    // why the tag can clear them with none open.
    Memory::Set("$dekkerDoorExplosion", true);
    MaintenanceChase::beeline = true;
    MaintenanceChase::movesThisTurn = {"NS_1_1_State"};
    Run("<maintenancePuzzle clear>");
    EXPECT_FALSE(MaintenanceChase::beeline);
    EXPECT_TRUE(MaintenanceChase::movesThisTurn.empty());
    // The flag is written as false and not removed; a removed variable would give the empty
    // default instead.
    EXPECT_EQ(Memory::Get("$dekkerDoorExplosion", "").Text(), "false");
}

// ---- maze -------------------------------------------------------------------------------------------

TEST_F(ScreenFixture, MazeDrawMakesTheMinimapOnceAndFacesNorthWhenTheOrientationIsUndefined) {
    // No maze has been built and $tunnelOrientation is not set, so the draw must manage with
    // defaults: a 5 by 5 minimap and a marker facing north. The cell is written x,y, so 2,3 is
    // cells[2][3].
    Run("<maze draw=2,3>");
    MapMazeWidget* minimap = director->mazeMap.Get();
    ASSERT_NE(minimap, nullptr);
    // Under the printer's parent (none here) at the offset plus (108, 50, 50).
    const engine::Vector3 local = minimap->GetObject().LocalPosition();
    // Unlike the chase board, the minimap keeps the fractions of the offset: x is 112.6 and y is
    // 46.8.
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

    // The variable holds the direction in lower case, while the marker's animation is named in
    // upper case.
    Memory::Set("$tunnelOrientation", "west");
    Run("<maze draw=0,0>");
    // The second draw reuses the widget, so it must also switch off the marker of the cell drawn
    // before; otherwise the player would be shown in two rooms.
    EXPECT_EQ(director->mazeMap.Get(), minimap);
    EXPECT_EQ(minimap->cells[0][0]->location->lastAnimation, "WEST");
    EXPECT_FALSE(here->location->GetObject().ActiveSelf());
    // The director keeps one pointer, which would not reveal a second widget left in the scene.
    // With no parent for the printer a minimap is a root object, so the roots are counted by name.
    int minimaps = 0;
    for (const engine::Object* object : stepper.Scene().Roots()) {
        minimaps += object->Name() == "MapMazeWidget" ? 1 : 0;
    }
    EXPECT_EQ(minimaps, 1);
}

// Only the width and the name are given, so the height stays at its default of 5 and the cell size
// at 10.
TEST_F(ScreenFixture, MazeBuildsTheNamedSizeButTheMinimapStillReadsTheTunnel) {
    Run("<maze width=8 name=deep>");
    ASSERT_NE(director->mg, nullptr);
    EXPECT_EQ(director->mg->Width(), 8);
    EXPECT_EQ(director->mg->Height(), 5);
    EXPECT_EQ(director->mg->MazeName(), "deep");
    EXPECT_EQ(director->mg->cellSize, 10);
    // Indices start at 0, so the last cell of an 8 by 5 maze is 7,4. The default "none" tells a
    // variable that was never written from one that holds a value.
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

// The limit is 13 cells a side. The rows cover a width and height both too large, where the width
// is the one named, a height with more digits than a 64-bit integer holds, and 14, the first size
// refused.
TEST_F(ScreenFixture, MazeSizesBeyondTheMinimapAreRefusedWithALogLineNamingTheTag) {
    const struct {
        const char* tag;
        const char* logged;
    } cases[] = {
        {"<maze width=1000 height=1000 name=deep>", "maze: width=1000 is more than the 13 cells"},
        {"<maze width=100000 height=100000 name=deep>", "maze: width=100000 is more than the 13 cells"},
        {"<maze width=5 height=99999999999999999999 name=deep>", "maze: height=99999999999999999999 is more"},
        {"<maze width=14 name=deep>", "maze: width=14 is more than the 13 cells"},
    };
    for (const auto& c : cases) {
        // The log is emptied for each row, so a line logged for an earlier tag cannot satisfy the
        // check for this one.
        log.Clear();
        Run(c.tag);
        EXPECT_TRUE(log.Contains(c.logged)) << c.tag << "\n" << log.All();
        EXPECT_TRUE(log.Contains(std::string("the tag ") + c.tag + " builds no maze")) << log.All();
        // A refused tag must write nothing. Memory is kept from row to row, so a maze built by any
        // of them would show here.
        EXPECT_FALSE(Memory::Get("$deep_0_0_START", false).ToBool()) << c.tag;
    }
    // The largest side the minimap holds is built.
    Run("<maze width=13 height=13 name=deep>");
    ASSERT_NE(director->mg, nullptr);
    EXPECT_EQ(director->mg->Width(), game::MazeGenerator::MAX_SIDE);
    // The same variable turns true once a maze is built, which gives the false results above their
    // meaning.
    EXPECT_TRUE(Memory::Get("$deep_0_0_START", false).ToBool());
}

TEST_F(ScreenFixture, MinimapClosesOnATapButNotOnSelectAlone) {
    Run("<maze><maze draw=1,1>");
    MapMazeWidget* minimap = director->mazeMap.Get();
    ASSERT_NE(minimap, nullptr);
    stepper.Step();
    ASSERT_EQ(MenuManager::ActiveMenu(), minimap);
    // Each input is followed by a frame before the active menu is read, so a close that takes
    // effect in the next step is seen too.
    minimap->HandleInput(game::InputEvent(game::InputFlag::SELECT));
    stepper.Step();
    EXPECT_EQ(MenuManager::ActiveMenu(), minimap);
    minimap->HandleInput(game::InputEvent(game::InputFlag::TAP));
    stepper.Step();
    EXPECT_NE(MenuManager::ActiveMenu(), minimap);
    // The widget is still read after it has closed: closing switches its cells off and leaves the
    // object in existence.
    EXPECT_FALSE(minimap->cells[1][1]->GetObject().ActiveSelf());
}

TEST_F(ScreenFixture, MazeDrawWithoutACommaIsRefusedAndTheDialogueGoesOn) {
    Run("<maze draw=3><set $after=yes>");
    EXPECT_TRUE(log.Contains("--- maze: draw needs a cell written x,y")) << log.All();
    // The cell text is checked before the widget is made, so a refused draw leaves no minimap
    // behind.
    EXPECT_EQ(director->mazeMap.Get(), nullptr);
    EXPECT_EQ(Memory::Get("$after", "").Text(), "yes");
}

} // namespace
} // namespace commandtest
