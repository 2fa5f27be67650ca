// The tunnel chase's pursuer: its frame-stepped turn, one step through the doors towards the player,
// and the check whether it has reached the player, from which side.
#include "src/puzzles/MaintenanceChase.h"

#include "src/audio/AudioManager.h"
#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Typewriter.h"
#include "src/state/Memory.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cstdlib>

namespace game {

using State = MaintenanceChase::Node::State;

namespace {

// A door of the pursuer's room and the room it leads to.
struct Way {
    // The door's variable key without "$", as NSKey and EWKey build it; ReadState and the smashing
    // write in UpdateEnemyPosition both use it.
    std::string key;
    int tx = 0;
    int ty = 0;
    // Stays blank, which counts as a wall, until the loop at the end of WaysOut reads the door's
    // variable.
    State state = State::blank;
};

// The doors of room (ex, ey) that lie inside the board: east, west, north, south.
std::vector<Way> WaysOut(int ex, int ey) {
    // A door is keyed by the room on its west or south side, so the west and south ways use the
    // neighbour's coordinates. From (2, 3), east is EWKey(2, 3), west EWKey(1, 3), north NSKey(2,
    // 3) and south NSKey(2, 2). The edge tests leave a corner room such as (0, 0) with two ways.
    std::vector<Way> ways;
    if (ex < 4) {
        ways.push_back({MaintenanceChase::EWKey(ex, ey), ex + 1, ey});
    }
    if (ex > 0) {
        ways.push_back({MaintenanceChase::EWKey(ex - 1, ey), ex - 1, ey});
    }
    if (ey < 4) {
        ways.push_back({MaintenanceChase::NSKey(ex, ey), ex, ey + 1});
    }
    if (ey > 0) {
        ways.push_back({MaintenanceChase::NSKey(ex, ey - 1), ex, ey - 1});
    }
    for (Way& way : ways) {
        way.state = MaintenanceChase::ReadState(way.key);
    }
    return ways;
}

// The result is used as an index at once, so callers test that their list is not empty first.
std::size_t Pick(std::size_t count) {
    return engine::Random::Stream(kChaseStream).Pick(count);
}

void PlayChaseMusic(const std::string& track, float volume) {
    AudioManager::Instance().playMusic(track, volume, 1.0f, true, true);
}

Typewriter* DialogPrinter() {
    return DialogManager::Instance().dialogTypewriter.Get();
}

} // namespace

// The four variables must change together. This file reads back only the two without "$", under
// the literal names "DekkerPositionX" and "DekkerPositionY", so those literals have to keep
// matching enemyString.
void MaintenanceChase::UpdateEnemyPositionValues(int x, int y) {
    Memory::Set(std::string(enemyString) + "X", x);
    Memory::Set(std::string(enemyString) + "Y", y);
    Memory::Set("$" + std::string(enemyString) + "X_string", x);
    Memory::Set("$" + std::string(enemyString) + "Y_string", y);
}

void MaintenanceChase::UpdateEnemy(int steps) {
    // These flags are static and outlive a board, so a hit left from an earlier turn would
    // otherwise be reported again in this one.
    dekkerToFront = dekkerToBack = dekkerToLeft = dekkerToRight = false;
    _extraMoves = 0;
    // A turn of nine or more steps switches beeline on. The end of the turn does not switch it
    // off, but a hit from the side or behind does, through MoveEnemyToPlayer.
    if (steps > 8) {
        beeline = true;
    }
    engine::Log("--- maintenancePuzzle: the pursuer moves " + std::to_string(steps) + " steps");
    StartRoutine(UpdateEnemyRoutine(steps));
}

// Puts the pursuer in the player's own room after a catch and forgets its route. While both share
// a room, CheckEnemyToPlayerPosition finds no direction and returns false, so the pursuer steps on
// instead of hitting again.
void MaintenanceChase::MoveEnemyToPlayer() {
    dekkerPositions.clear();
    beeline = false;
    UpdateEnemyPositionValues(ReadCoordinate("$PlayerPositionX"), ReadCoordinate("$PlayerPositionY"));
    PlayChaseMusic("DekkerChase3", 0.4f);
}

void MaintenanceChase::UpdateEnemyPosition() {
    // A room with no way out at all (walls and locked doors only) keeps the pursuer there for the
    // step; forgetting its rooms once is the only retry.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int ex = ReadCoordinate("DekkerPositionX");
        const int ey = ReadCoordinate("DekkerPositionY");
        const int px = ReadCoordinate("$PlayerPositionX");
        const int py = ReadCoordinate("$PlayerPositionY");
        const int d = std::abs(ex - px) + std::abs(ey - py);
        // The current room counts as visited before the ways are filtered, so the list holds the
        // whole trail since it was last cleared, across turns too.
        dekkerPositions.emplace_back(ex, ey);
        std::vector<Way> passable;
        std::vector<Way> closed;
        for (const Way& way : WaysOut(ex, ey)) {
            // With beeline on, only ways that shorten the walking distance remain. From (0, 0) to
            // a player in (2, 1), d is 3, and both (1, 0) and (0, 1) give 2 and stay; a way giving
            // 4 is dropped.
            if (beeline && std::abs(way.tx - px) + std::abs(way.ty - py) >= d) {
                continue;
            }
            if (way.state == State::open || way.state == State::destroyed) {
                passable.push_back(way);
            } else if (way.state == State::closed) {
                closed.push_back(way);
            }
        }
        // Only open and destroyed doors are barred from leading back to a visited room; a closed
        // door may still be smashed into one.
        std::erase_if(passable, [](const Way& way) {
            return std::find(dekkerPositions.begin(), dekkerPositions.end(), std::pair{way.tx, way.ty}) !=
                   dekkerPositions.end();
        });
        if (!passable.empty()) {
            const Way& way = passable[Pick(passable.size())];
            // Passing a door that is already destroyed earns an extra step, just as smashing one
            // does below, so broken doors lengthen the turn.
            if (way.state == State::destroyed) {
                ++_extraMoves;
            }
            UpdateEnemyPositionValues(way.tx, way.ty);
            CheckEnemyToPlayerPosition();
            return;
        }
        if (!closed.empty()) {
            dekkerPositions.emplace_back(ex, ey);
            const Way& way = closed[Pick(closed.size())];
            // Only a mark for UpdateEnemyRoutine, which plays the sound once the new position is
            // drawn and then clears it.
            dekkerDestroyedServer = true;
            UpdateEnemyPositionValues(way.tx, way.ty);
            Memory::Set(way.key, State::destroyed);
            ++_extraMoves;
            CheckEnemyToPlayerPosition();
            return;
        }
        // Reached when no way was usable. The second attempt can go back to visited rooms, but if
        // beeline has just been switched on it may also have fewer ways to choose from.
        dekkerPositions.clear();
        if (engine::Random::Stream(kChaseStream).Value() > 0.5f) {
            beeline = true;
        }
    }
}

// Returns true, with one dekkerTo flag set, when the pursuer is in a room next to the player's, no
// wall lies between them and the player's facing is known. It is not a pure test: it also changes
// the music and can smash doors. It runs before a step, for a pursuer already in reach, and again
// after each move.
bool MaintenanceChase::CheckEnemyToPlayerPosition() {
    const int ex = ReadCoordinate("DekkerPositionX");
    const int ey = ReadCoordinate("DekkerPositionY");
    const int px = ReadCoordinate("$PlayerPositionX");
    const int py = ReadCoordinate("$PlayerPositionY");
    const std::string facing = Memory::Get("$PlayerOrientation", "").Text();
    if (std::abs(ex - px) + std::abs(ey - py) <= 3) {
        PlayChaseMusic("DekkerChase2", 0.4f);
    } else {
        PlayChaseMusic("DekkerChase1", 0.5f);
    }
    // D: the way from the player's room to the pursuer's, and the player's door that way.
    std::string d;
    std::string between;
    if (ex == px && ey == py + 1) {
        d = "north";
        between = NSKey(px, py);
    } else if (ex == px && ey == py - 1) {
        d = "south";
        between = NSKey(px, py - 1);
    } else if (ey == py && ex == px + 1) {
        d = "east";
        between = EWKey(px, py);
    } else if (ey == py && ex == px - 1) {
        d = "west";
        between = EWKey(px - 1, py);
    } else {
        return false;
    }
    const State betweenState = ReadState(between);
    if (Node::IsWall(betweenState)) {
        return false;
    }
    // This happens before the facing is checked, so the door is smashed even when the facing is
    // unknown and the result is false.
    if (betweenState == State::closed) {
        Memory::Set(between, State::destroyed);
        Memory::Set("$dekkerDoorExplosion", true);
    }
    // The order matters: the hit's side comes from the distance between two indexes, modulo 4.
    static const char* const clockwise[] = {"north", "east", "south", "west"};
    const auto indexOf = [](const std::string& way) {
        for (int i = 0; i < 4; ++i) {
            if (way == clockwise[i]) {
                return i;
            }
        }
        return -1;
    };
    const int f = indexOf(facing);
    if (f < 0) {
        return false;
    }
    // Facing west is 3, so a pursuer to the east (1) is behind, as (3 + 2) % 4 is 1, and one to
    // the north (0) is on the right, as (3 + 1) % 4 is 0. What remains is the left.
    const int di = indexOf(d);
    if (di == f) {
        dekkerToFront = true;
        return true;
    }
    if (di == (f + 2) % 4) {
        dekkerToBack = true;
        return true;
    }
    if (di == (f + 1) % 4) {
        dekkerToRight = true;
    } else {
        dekkerToLeft = true;
    }
    // A side hit smashes the player's door away from the pursuer too, when the pursuer's own far door
    // is closed.
    std::string away;
    std::string pursuerFar;
    // With the player in (2, 2) and the pursuer north in (2, 3), away is the player's south door
    // NSKey(2, 1) and pursuerFar is NSKey(2, 3). The range tests leave a key empty where the door
    // would lie on the border, and then nothing more is smashed.
    if (d == "north" && py >= 1) {
        away = NSKey(px, py - 1);
        pursuerFar = ey < 4 ? NSKey(ex, ey) : "";
    } else if (d == "south" && py <= 3) {
        away = NSKey(px, py);
        pursuerFar = ey > 0 ? NSKey(ex, ey - 1) : "";
    } else if (d == "east" && px >= 1) {
        away = EWKey(px - 1, py);
        pursuerFar = ex < 4 ? EWKey(ex, ey) : "";
    } else if (d == "west" && px <= 3) {
        away = EWKey(px, py);
        pursuerFar = ex > 0 ? EWKey(ex - 1, ey) : "";
    }
    if (!away.empty() && !pursuerFar.empty() && ReadState(pursuerFar) == State::closed) {
        Memory::Set(away, State::destroyed);
    }
    return true;
}

// Runs after the front hit's dialogue, before the pass is counted off. A front hit in the first
// pass of a one-step turn therefore still sees times at 1 and goes on to the catch from behind;
// times is 0 only when the turn is running on extra steps. If the callback for the case is not
// set, enemyEnded stays false and the turn continues.
void MaintenanceChase::FrontHitContinuation() {
    int& times = enemyTimes;
    ShowBoard(true);
    if (times != 0) {
        if (dekkerBack) {
            times = 0;
            dekkerBack();
            MoveEnemyToPlayer();
            enemyEnded = true;
        }
    } else if (dekkerMove) {
        times = 0;
        dekkerMove();
        enemyEnded = true;
    }
}

engine::Routine MaintenanceChase::UpdateEnemyRoutine(int steps) {
    // The turn's state lives on the board, where the front-hit continuation reaches it.
    int& times = enemyTimes;
    bool& waiting = enemyWaiting;
    bool& ended = enemyEnded;
    times = steps;
    waiting = false;
    ended = false;
    _extraMoves = 0;
    while (true) {
        // Extra steps are never used up; they lower the point at which times ends the turn.
        // Complete takes the board away, so each call to it is followed at once by co_return.
        if (times + _extraMoves <= 0 || ended) {
            Complete();
            co_return;
        }
        waiting = false;
        Display(false);
        co_await engine::Seconds(0.4);
        // A pursuer already in reach hits from where it stands; otherwise it moves one step and
        // the board is drawn again.
        if (!CheckEnemyToPlayerPosition()) {
            DestroyChildren();
            UpdateEnemyPosition();
            Display(false);
        }
        if (dekkerDestroyedServer) {
            dekkerDestroyedServer = false;
            AudioManager::Instance().PlaySound("SingleServerClose", 0.6f);
        }
        // The pause shrinks as extra steps add up: one second with none or one, half a second with
        // two, a quarter with four.
        co_await engine::Seconds(_extraMoves > 0 ? 1.0 / _extraMoves : 1.0);
        DestroyChildren();
        // Points at the callback itself, so a side hit without a callback still differs from no
        // side hit: it skips the front and move outcomes below and only uses up the pass.
        std::function<void()>* side = dekkerToLeft    ? &dekkerLeft
                                      : dekkerToRight ? &dekkerRight
                                      : dekkerToBack  ? &dekkerBack
                                                      : nullptr;
        if (side && *side) {
            times = 0;
            (*side)();
            MoveEnemyToPlayer();
            Complete();
            co_return;
        }
        if (!side && dekkerToFront) {
            if (dekkerFront) {
                waiting = true;
                ShowBoard(false);
                if (Typewriter* printer = DialogPrinter()) {
                    // The callback holds a Ref and tests it when it runs, as the board may be gone
                    // by the time the dialogue finishes.
                    printer->onFinishCallback = [self = engine::Ref<MaintenanceChase>(this)] {
                        if (MaintenanceChase* board = self.Get()) {
                            board->enemyWaiting = false;
                        }
                    };
                }
                // The front hit is reported once: the continuation decides what follows.
                dekkerToFront = false;
                dekkerFront();
            }
        } else if (!side && dekkerMove && times + _extraMoves <= 1) {
            // This is the last pass. Three steps without extras end here at times 1; with one
            // smashed door they end a pass later, at times 0 plus 1 extra.
            times = 0;
            dekkerMove();
            Complete();
            co_return;
        }
        if (waiting) {
            while (waiting) {
                co_await engine::EndOfFrame();
            }
            // The front hit's dialogue has ended and been put away; what follows may start another.
            co_await engine::NextFrame();
            FrontHitContinuation();
        }
        if (ended) {
            Complete();
            co_return;
        }
        --times;
    }
}

} // namespace game
