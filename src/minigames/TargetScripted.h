// A target that follows a script of actions (enter, idle, attack, move a cell, leave), each lasting
// at least its time; a move lasts until the target has walked to the neighbouring cell. The script
// may loop from a chosen action. An attack hits the player when it ends; leaving, or the end of a
// script that does not loop, takes the target out of the game without a kill.
#pragma once

#include "src/minigames/TargetBehavior.h"

#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace game {

class TargetScripted : public TargetBehavior {
public:
    struct TargetScriptAction {
        enum class Type { ENTER = 0, EXIT = 1, IDLE = 2, ATTACK = 3, MOVE = 4 };
        enum class Direction { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
        Type type = Type::ENTER;
        float time = 1;
        TargetAnimation animation;
        // The action also waits for its animation to end.
        bool animationSync = false;
        Direction direction = Direction::UP;
        // Cells per second.
        float moveSpeed = 1;
        bool startOffscreen = false;
        bool invulnerable = false;
        std::string startSound;
        float startVolume = 1;
        // The action's own part is over (a move: the walk has ended).
        bool done = true;
        std::string newMusic;
        float newMusicVolume = 1;
        bool newMusicCrossfade = false;
        // Seconds before a move starts; the target is invulnerable until then.
        float delayMove = 0;
        static void DescribeFields(engine::RecordTable<TargetScriptAction>& table);
    };
    // How far a target that enters from off the grid walks in, by direction (up and down, left and
    // right): the distance from beyond the grid's edge to its outer cells.
    static constexpr float ENTRY_DISTANCE_VERTICAL = 27;
    static constexpr float ENTRY_DISTANCE_HORIZONTAL = 67;

    std::vector<TargetScriptAction> actions;
    bool loopActions = false;
    // The action a loop starts again at; negative: the first.
    int loopStart = -1;
    int currActionIndex = 0;
    // The running action, or none.
    TargetScriptAction* currAction = nullptr;
    engine::Vector3 lastMove;
    float actionTime = 0;

    void Setup() override;
    void UpdateBehavior() override;
    bool Done() override { return false; }

    // Starts the action at currActionIndex.
    void SetAction();
    // The current action's move to the neighbouring cell in its direction.
    void Move();
    // Takes the target out of the game without a kill and hides it.
    void Remove();

    static void Register();

private:
    engine::Routine DelayedMove(float seconds, TargetScriptAction* action);
    engine::RoutineHandle delayedMove;
};

} // namespace game
