// The tunnel chase board without its template: generating, drawing from the variables, the player's
// turn and the pursuer's turn, each outcome counted so that none fires twice.
#include "src/puzzles/MaintenanceChase.h"

#include "src/state/Memory.h"
#include "tests/audio/AudioFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::MaintenanceChase;
using game::Memory;
using State = MaintenanceChase::Node::State;

class ChaseBoard : public audiotest::AudioFixture {
protected:
    ChaseBoard() {
        MaintenanceChase::ResetForTests();
        board = stepper.Scene().CreateObject("Board")->AddComponent<MaintenanceChase>();
        MaintenanceChase::activeMenu = board;
        const auto count = [](int& n) {
            return [&n] {
                ++n;
            };
        };
        MaintenanceChase::onPlayerMoves = count(moved);
        MaintenanceChase::onPlayerCellAffected = count(affected);
        MaintenanceChase::onPlayerCellBlocked = count(blocked);
        MaintenanceChase::dekkerFront = count(front);
        MaintenanceChase::dekkerBack = count(back);
        MaintenanceChase::dekkerLeft = count(left);
        MaintenanceChase::dekkerRight = count(right);
        MaintenanceChase::dekkerMove = count(prowl);
    }
    ~ChaseBoard() override { MaintenanceChase::ResetForTests(); }

    void Player(int x, int y, const char* facing, bool started) {
        Memory::Set("$PlayerPositionX", x);
        Memory::Set("$PlayerPositionY", y);
        Memory::Set("$PlayerOrientation", facing);
        Memory::Set("$chaseStarted", started);
    }
    static std::string Door(const std::string& key) { return Memory::Get(key, "<none>").Text(); }
    void Choose(const std::string& key) {
        MaintenanceChase::Node* node = board->FindNode(key);
        ASSERT_NE(node, nullptr) << key;
        board->TriggerSelected(*node);
    }

    MaintenanceChase* board = nullptr;
    int moved = 0, affected = 0, blocked = 0, front = 0, back = 0, left = 0, right = 0, prowl = 0;
};

TEST_F(ChaseBoard, GenerateWallsTheBordersAndThePlayersRoom) {
    Player(2, 2, "north", true);
    MaintenanceChase::Generate();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Door("$NS_" + std::to_string(i) + "_-1_State"), "blank");
        EXPECT_EQ(Door("NS_" + std::to_string(i) + "_4_State"), "2");
        EXPECT_EQ(Door("EW_-1_" + std::to_string(i) + "_State"), "4");
        EXPECT_EQ(Door("EW_4_" + std::to_string(i) + "_State"), "3");
    }
    EXPECT_EQ(Door("EW_1_2_State"), "blank_e");
    EXPECT_EQ(Door("EW_2_2_State"), "blank_w");
    EXPECT_EQ(Door("NS_2_1_State"), "blank_s");
    EXPECT_EQ(Door("NS_2_2_State"), "closed");
    EXPECT_EQ(Door("$NS_2_2_State"), "closed");
    EXPECT_EQ(Door("NS_0_0_State"), "5");
    EXPECT_EQ(Door("EW_0_0_State"), "6");
    EXPECT_EQ(Door("DekkerPositionX"), "0");
    EXPECT_EQ(Door("DekkerPositionY"), "0");
}

TEST_F(ChaseBoard, UndefinedDoorsDrawAsWallsWithNothingToChoose) {
    Player(0, 0, "north", true);
    board->Display(true);
    EXPECT_FALSE(board->Nodes().empty());
    EXPECT_TRUE(board->Items().empty());
    EXPECT_EQ(board->Selected(), nullptr);
    EXPECT_EQ(Door("$NS_1_1_State"), "blank"); // drawing rewrites the "$" forms
}

TEST_F(ChaseBoard, LockedNorthSouthDoorsAreNoItemsButLockedEastWestDoorsAre) {
    Player(2, 2, "north", true);
    MaintenanceChase::WriteState("NS_0_1_State", State::locked);
    MaintenanceChase::WriteState("EW_0_1_State", State::locked);
    board->Display(true);
    const auto isItem = [&](const std::string& key) {
        for (auto* node : board->Items()) {
            if (node->stateString == key) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(isItem("NS_0_1_State"));
    EXPECT_TRUE(isItem("EW_0_1_State"));
}

TEST_F(ChaseBoard, TheSameDoorTwiceUndoesItselfAndTheTurnGoesOn) {
    Player(2, 2, "north", true);
    MaintenanceChase::Generate();
    board->Display(true);
    MaintenanceChase::WriteState("NS_0_1_State", State::open);
    board->Display(true);
    Choose("NS_0_1_State");
    Choose("NS_0_1_State");
    EXPECT_EQ(Door("$NS_0_1_State"), "open");
    EXPECT_TRUE(MaintenanceChase::movesThisTurn.empty());
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), board);
}

TEST_F(ChaseBoard, AnOwnDoorFiresCellAffectedOnceAndADestroyedDoorNothing) {
    Player(2, 2, "north", true);
    MaintenanceChase::Generate();
    MaintenanceChase::WriteState("NS_0_0_State", State::destroyed);
    board->Display(true);
    Choose("NS_0_0_State");
    EXPECT_TRUE(MaintenanceChase::movesThisTurn.empty());
    Choose("NS_2_2_State");
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(Door("$NS_2_2_State"), "open");
}

TEST_F(ChaseBoard, BeforeTheChaseDoorsAwayFromThePlayerAreBlocked) {
    Player(2, -1, "north", false);
    MaintenanceChase::Generate();
    board->Display(true);
    ASSERT_NE(board->Selected(), nullptr);
    EXPECT_EQ(board->Selected()->stateString, "NS_2_-1_State");
    Choose("NS_1_1_State");
    EXPECT_EQ(blocked, 1);
    EXPECT_TRUE(MaintenanceChase::movesThisTurn.empty());
}

TEST_F(ChaseBoard, ClosingAnOpenOwnDoorWithOneSpaceLeftIsBlocked) {
    Player(2, 2, "north", true);
    MaintenanceChase::Generate();
    MaintenanceChase::WriteState("NS_2_2_State", State::open);
    Memory::Set("$PlayerSpaces", 1);
    board->Display(true);
    Choose("NS_2_2_State");
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(Door("$NS_2_2_State"), "open");
    Memory::Set("$PlayerSpaces", 2);
    Choose("NS_2_2_State");
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(Door("$NS_2_2_State"), "closed");
}

TEST_F(ChaseBoard, MoveEnemyZeroEndsThePursuersTurnAtOnce) {
    Player(4, 4, "north", true);
    board->takeInput = false;
    board->UpdateEnemy(0);
    stepper.Step(2);
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
    EXPECT_EQ(prowl, 0);
}

TEST_F(ChaseBoard, MoreThanEightStepsSwitchToABeeline) {
    Player(4, 4, "north", true);
    board->UpdateEnemy(9);
    EXPECT_TRUE(MaintenanceChase::beeline);
}

TEST_F(ChaseBoard, APursuerBehindAClosedDoorSmashesItAndHitsFromTheSideTheFacingGives) {
    // The pursuer east of the player, the door between closed; facing north the hit is from the right.
    Player(2, 2, "north", true);
    Memory::Set("DekkerPositionX", 3);
    Memory::Set("DekkerPositionY", 2);
    MaintenanceChase::WriteState("EW_2_2_State", State::closed);
    MaintenanceChase::WriteState("EW_3_2_State", State::closed);
    MaintenanceChase::WriteState("EW_1_2_State", State::open);
    board->UpdateEnemy(1);
    stepper.StepSeconds(3);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left + front + back + prowl, 0);
    EXPECT_EQ(Door("EW_2_2_State"), "8");
    EXPECT_EQ(Door("$dekkerDoorExplosion"), "true");
    // The pursuer's far door was closed: the player's west door goes too.
    EXPECT_EQ(Door("EW_1_2_State"), "8");
    EXPECT_EQ(Door("DekkerPositionX"), "2");
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
}

TEST_F(ChaseBoard, AWallBetweenKeepsThePursuerOut) {
    Player(2, 2, "south", true);
    Memory::Set("DekkerPositionX", 3);
    Memory::Set("DekkerPositionY", 2);
    MaintenanceChase::WriteState("EW_2_2_State", State::blank_w);
    board->UpdateEnemy(1);
    stepper.StepSeconds(3);
    EXPECT_EQ(left + right + front + back, 0);
    EXPECT_EQ(prowl, 1);
}

// Positions the story wrote far off the board (the int's ends) are saturated as they are read: the
// board draws, the player's turn and the pursuer's turn run, with no arithmetic overflowing.
TEST_F(ChaseBoard, PositionsAtTheIntsEndsStayOffTheBoard) {
    constexpr int kBound = MaintenanceChase::COORDINATE_BOUND;
    // As a script writes them (whole numbers), the store's exponent form of the int's end, and
    // forms that are no whole number: a fraction, words.
    const char* const kMin = "-2147483648";
    const char* const kMax = "2147483647";
    const char* const kFloatMin = "-2.147484E+09";
    struct Case {
        const char *px, *py, *ex, *ey;
        int readX; // the player's x as the board reads it
    };
    for (const Case& c :
         {Case{kMin, "2", "0", "0", -kBound}, Case{"2", kMin, "0", "0", 2},
          Case{kMax, kMax, "0", "0", kBound}, Case{"2", "2", kMin, kMin, 2},
          Case{kMin, kMin, kMax, kMax, -kBound}, Case{kFloatMin, "1", kFloatMin, "0", -kBound},
          Case{"2.5", "1", "0", "0", 2}, Case{"north", "1", "0", "0", 0}, Case{"NaN", "1", "0", "0", 0}}) {
        // The pursuer's turn ends with the board's object gone: each case has a board of its own.
        board = stepper.Scene().CreateObject("Board")->AddComponent<MaintenanceChase>();
        MaintenanceChase::activeMenu = board;
        Memory::Set("$PlayerPositionX", c.px);
        Memory::Set("$PlayerPositionY", c.py);
        Memory::Set("$PlayerOrientation", "north");
        Memory::Set("$chaseStarted", true);
        EXPECT_EQ(MaintenanceChase::ReadCoordinate("$PlayerPositionX"), c.readX) << c.px;
        MaintenanceChase::Generate();
        Memory::Set("DekkerPositionX", c.ex);
        Memory::Set("DekkerPositionY", c.ey);
        board->Display(true);
        for (MaintenanceChase::Node* node : board->Items()) {
            board->TriggerSelected(*node);
            break;
        }
        board->takeInput = false;
        board->UpdateEnemy(2);
        stepper.StepSeconds(3);
        EXPECT_EQ(front + back + left + right, 0);
    }
}

} // namespace
