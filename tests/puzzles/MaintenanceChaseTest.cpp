// The tunnel chase board without its template: generating, drawing from the variables, the player's
// turn and the pursuer's turn, each outcome counted so that none fires twice.
#include "src/puzzles/MaintenanceChase.h"

#include "src/input/CursorCollider.h"
#include "src/input/InputEvent.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "tests/audio/AudioFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST_F(ChaseBoard, ClearingTheChaseDuringAFrontHitEndsTheBoardAndItsTurn) {
    // The pursuer in the room ahead, two steps to go: the front hit is told and the turn waits on
    // its dialogue, which clears the chase (the story's caught outcome ends it there).
    Player(2, 2, "north", true);
    Memory::Set("DekkerPositionX", 2);
    Memory::Set("DekkerPositionY", 3);
    MaintenanceChase::WriteState("NS_2_2_State", State::closed);
    board->UpdateEnemy(2);
    stepper.StepSeconds(2);
    ASSERT_EQ(front, 1);
    MaintenanceChase::Clear();
    stepper.StepSeconds(3);
    EXPECT_EQ(MaintenanceChase::activeMenu.Get(), nullptr);
    EXPECT_EQ(back + left + right + prowl, 0);
    EXPECT_EQ(front, 1);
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

// ---- The board as a set menu ------------------------------------------------------------------------

// Every interior door open, the player in (2, 2) after the chase has started.
class OpenBoard : public ChaseBoard {
protected:
    OpenBoard() {
        Player(2, 2, "north", true);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                MaintenanceChase::WriteState(MaintenanceChase::NSKey(x, y), State::open);
            }
        }
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 4; ++x) {
                MaintenanceChase::WriteState(MaintenanceChase::EWKey(x, y), State::open);
            }
        }
    }
    game::SetMenu::SetMenuItem* Item(const std::string& name) const {
        const auto found = board->nodeReference.find(name);
        return found == board->nodeReference.end() ? nullptr : found->second;
    }
    static std::string Name(const game::SetMenu::SetMenuItem* item) {
        return item && item->Item() ? item->Item()->Name() : "none";
    }
};

TEST_F(OpenBoard, DoorItemsLinkAlongTheDoorsOfNeighbouringRooms) {
    MaintenanceChase::WriteState(MaintenanceChase::EWKey(3, 2), State::blank);
    board->Display(true);
    const struct {
        const char* from;
        const char* up;
        const char* down;
        const char* left;
        const char* right;
    } cases[] = {
        // An NS door: up and right to the east door above, down to the east door beside, left to the
        // east door above-left.
        {"NS Node [1, 1]", "EW Node [1, 2]", "EW Node [1, 1]", "EW Node [0, 2]", "EW Node [1, 2]"},
        // The first candidate a wall: the NS door beyond.
        {"NS Node [3, 1]", "NS Node [3, 2]", "EW Node [3, 1]", "EW Node [2, 2]", "NS Node [4, 1]"},
        // Row 0's EW doors link sideways among themselves.
        {"EW Node [1, 0]", "NS Node [1, 0]", "NS Node [1, -1]", "EW Node [0, 0]", "EW Node [2, 0]"},
    };
    for (const auto& c : cases) {
        const auto* item = Item(c.from);
        ASSERT_NE(item, nullptr) << c.from;
        EXPECT_EQ(Name(item->up), c.up) << c.from;
        if (std::string(c.from) != "EW Node [1, 0]") {
            EXPECT_EQ(Name(item->down), c.down) << c.from;
        }
        EXPECT_EQ(Name(item->left), c.left) << c.from;
        EXPECT_EQ(Name(item->right), c.right) << c.from;
    }
    // The items are sorted by x; the player's south door is the first choice.
    for (std::size_t i = 1; i < board->menuItems.size(); ++i) {
        EXPECT_LE(board->menuItems[i - 1]->Item()->Position().x, board->menuItems[i]->Item()->Position().x);
    }
    EXPECT_EQ(Name(board->playerNode), "NS Node [2, 1]");
}

TEST_F(OpenBoard, DirectionKeysMoveTheGlowAndSelectChangesTheDoor) {
    board->Display(true);
    game::MenuManager::PushMenu(board);
    board->SetSelected(nullptr);
    board->dpad = true;
    // Directions with nothing selected start at the player's door.
    board->HandleInput(game::InputEvent(game::InputFlag::UP));
    ASSERT_NE(board->Selected(), nullptr);
    EXPECT_EQ(board->Selected()->stateString, "NS_2_1_State");
    board->HandleInput(game::InputEvent(game::InputFlag::UP));
    EXPECT_EQ(board->Selected()->stateString, "EW_2_2_State");
    EXPECT_TRUE(board->Selected()->piece->FindChild("highlight") == nullptr ||
                board->Selected()->piece->FindChild("highlight")->ActiveSelf());
    Memory::Set("$PlayerSpaces", 2);
    board->HandleInput(game::InputEvent(game::InputFlag::SELECT));
    EXPECT_EQ(Door("$EW_2_2_State"), "closed");
    EXPECT_EQ(affected, 1);
    // With the board off, nothing moves.
    board->takeInput = false;
    board->HandleInput(game::InputEvent(game::InputFlag::DOWN));
    EXPECT_EQ(board->Selected()->stateString, "EW_2_2_State");
}

TEST_F(OpenBoard, PointerEnterSelectsExitClearsAndAClickChangesTheDoor) {
    board->Display(true);
    game::MenuManager::PushMenu(board);
    engine::Object* piece = board->FindNode("NS_0_1_State")->piece;
    auto* area = piece->GetComponent<game::CursorCollider>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->TriggerOnHold);
    area->OnMouseEnter(*piece);
    EXPECT_EQ(board->Selected(), board->FindNode("NS_0_1_State"));
    area->OnMouseExit(*piece);
    EXPECT_EQ(board->Selected(), nullptr);
    area->OnMouseEnter(*piece);
    area->OnMouseClick(*piece);
    EXPECT_EQ(Door("$NS_0_1_State"), "closed");
    EXPECT_EQ(MaintenanceChase::movesThisTurn, std::vector<std::string>{"NS_0_1_State"});
    // During the pursuer's turn the pointer does nothing.
    board->takeInput = false;
    area->OnMouseClick(*piece);
    EXPECT_EQ(Door("$NS_0_1_State"), "closed");
}

// ---- Door changes per turn --------------------------------------------------------------------------

struct ToggleCase {
    const char* key;
    State before;
    bool started;
    int spaces;
    const char* after;
    int blocked;
    std::size_t moves;
};

class DoorToggles : public ChaseBoard, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(DoorToggles, EachDoorChangesAsItsStateAndPlaceAllow) {
    const ToggleCase& c = GetParam();
    Player(2, 2, "north", c.started);
    MaintenanceChase::onPlayerCellAffected = nullptr;
    Memory::Set("$PlayerSpaces", c.spaces);
    MaintenanceChase::WriteState(c.key, c.before);
    board->Display(true);
    Choose(c.key);
    EXPECT_EQ(Door(std::string("$") + c.key), c.after);
    EXPECT_EQ(blocked, c.blocked);
    EXPECT_EQ(MaintenanceChase::movesThisTurn.size(), c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Turn, DoorToggles,
    ::testing::Values(ToggleCase{"NS_0_1_State", State::open, true, 1, "closed", 0, 1},
                      ToggleCase{"NS_0_1_State", State::closed, true, 1, "open", 0, 1},
                      ToggleCase{"EW_0_1_State", State::locked, true, 1, "locked", 0, 1},
                      ToggleCase{"NS_0_1_State", State::destroyed, true, 1, "destroyed", 0, 0},
                      // Away from the player before the chase: blocked.
                      ToggleCase{"NS_0_1_State", State::open, false, 2, "open", 1, 0},
                      // The player's own open door: blocked with one space left, closed with two (the
                      // turn then ends at once).
                      ToggleCase{"NS_2_2_State", State::open, true, 1, "open", 1, 0},
                      ToggleCase{"NS_2_2_State", State::open, true, 2, "closed", 0, 0}));

// ---- The pursuer's choices --------------------------------------------------------------------------

struct PursuerCase {
    std::uint64_t seed;
    // Extra door states around the pursuer in (2, 0); the player in (2, 4) unless beeline.
    std::vector<std::pair<std::string, State>> doors;
    bool beeline;
    bool visitedEast;
    // The rooms the pick chooses among, in door order east, west, north, south.
    std::vector<std::pair<int, int>> among;
    bool smash;
};

class PursuerChoices : public ChaseBoard, public ::testing::WithParamInterface<PursuerCase> {};

TEST_P(PursuerChoices, ThePickFollowsTheSeededSource) {
    const PursuerCase& c = GetParam();
    Player(c.beeline ? 4 : 2, c.beeline ? 0 : 4, "north", true);
    MaintenanceChase::WriteState("EW_2_0_State", State::open);
    MaintenanceChase::WriteState("EW_1_0_State", State::open);
    MaintenanceChase::WriteState("NS_2_0_State", State::closed);
    for (const auto& [key, state] : c.doors) {
        MaintenanceChase::WriteState(key, state);
    }
    Memory::Set("DekkerPositionX", 2);
    Memory::Set("DekkerPositionY", 0);
    if (c.visitedEast) {
        MaintenanceChase::dekkerPositions.emplace_back(3, 0);
    }
    board->takeInput = false;
    board->UpdateEnemy(c.beeline ? 9 : 1);
    engine::Random::SeedShared(c.seed);
    // The chase draws from its own stream, seeded with the shared seed: a copy of it foretells the pick.
    engine::Random expected = engine::Random::Stream(game::kChaseStream);
    const auto index = static_cast<std::size_t>(expected.Value() * 1000.0f) % c.among.size();
    stepper.StepSeconds(0.6);
    EXPECT_EQ(MaintenanceChase::ReadCoordinate("DekkerPositionX"), c.among[index].first);
    EXPECT_EQ(MaintenanceChase::ReadCoordinate("DekkerPositionY"), c.among[index].second);
    if (c.smash) {
        EXPECT_EQ(Memory::Get("NS_2_0_State", "").Text(), "8");
        EXPECT_EQ(MaintenanceChase::_extraMoves, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, PursuerChoices,
    ::testing::Values(PursuerCase{1, {}, false, false, {{3, 0}, {1, 0}}, false},
                      PursuerCase{2, {}, false, false, {{3, 0}, {1, 0}}, false},
                      PursuerCase{7, {}, false, false, {{3, 0}, {1, 0}}, false},
                      // A room it stood in is not taken again through an open door.
                      PursuerCase{3, {}, false, true, {{1, 0}}, false},
                      // A beeline takes only doors that bring it closer.
                      PursuerCase{4, {}, true, false, {{3, 0}}, false},
                      // Only a closed door: it is smashed and passed, and earns a step.
                      PursuerCase{5,
                                  {{"EW_2_0_State", State::blank}, {"EW_1_0_State", State::blank}},
                                  false,
                                  false,
                                  {{2, 1}},
                                  true}));

} // namespace
