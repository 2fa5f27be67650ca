/*
 * Steps a target through its `actions` one at a time, as a small state machine polled each frame.
 * SetAction starts the action at currActionIndex; UpdateBehavior waits for its time, animation and
 * walk, then advances, loops or takes the target out. A MOVE action goes through Move, at once or
 * by way of DelayedMove, and the walk's end callback sets `done`, which UpdateBehavior polls.
 * currAction points into `actions`, so the vector must not be resized while a script runs; null
 * means that nothing runs.
 */
#include "src/minigames/TargetScripted.h"

#include "src/audio/AudioManager.h"
#include "src/minigames/Target.h"
#include "src/minigames/TargetManager.h"
#include "src/render/PixelMover.h"
#include "src/render/TazzleSprite.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {
namespace {

using Action = TargetScripted::TargetScriptAction;

// The neighbour of the cell in the direction.
TargetManager::MovementCell* Neighbour(const TargetManager::MovementCell& cell, Action::Direction direction) {
    switch (direction) {
    case Action::Direction::UP:
        return cell.up;
    case Action::Direction::DOWN:
        return cell.down;
    case Action::Direction::LEFT:
        return cell.left;
    case Action::Direction::RIGHT:
        return cell.right;
    }
    return nullptr;
}

// The direction is the way the target walks, not the side it comes from: LEFT gives (-67, 0, 0), a
// walk towards smaller x.
engine::Vector3 EntryMove(Action::Direction direction) {
    switch (direction) {
    case Action::Direction::UP:
        return {0, TargetScripted::ENTRY_DISTANCE_VERTICAL, 0};
    case Action::Direction::DOWN:
        return {0, -TargetScripted::ENTRY_DISTANCE_VERTICAL, 0};
    case Action::Direction::LEFT:
        return {-TargetScripted::ENTRY_DISTANCE_HORIZONTAL, 0, 0};
    case Action::Direction::RIGHT:
        return {TargetScripted::ENTRY_DISTANCE_HORIZONTAL, 0, 0};
    }
    return {};
}

} // namespace

// `done` is not in the table because it is run-time state: it starts true, so actions other than
// MOVE do not hold up the script.
void TargetScripted::TargetScriptAction::DescribeFields(engine::RecordTable<TargetScriptAction>& table) {
    table.Field("type", &Action::type)
        .Field("time", &Action::time)
        .Field("animation", &Action::animation)
        .Field("animationSync", &Action::animationSync)
        .Field("direction", &Action::direction)
        .Field("moveSpeed", &Action::moveSpeed)
        .Field("startOffscreen", &Action::startOffscreen)
        .Field("invulnerable", &Action::invulnerable)
        .Field("startSound", &Action::startSound)
        .Field("startVolume", &Action::startVolume)
        .Field("newMusic", &Action::newMusic)
        .Field("newMusicVolume", &Action::newMusicVolume)
        .Field("newMusicCrossfade", &Action::newMusicCrossfade)
        .Field("delayMove", &Action::delayMove);
}

void TargetScripted::Register() {
    engine::RegisterComponent<TargetScripted>("TargetScripted")
        .Extends("TargetBehavior")
        .Field("actions", &TargetScripted::actions)
        .Field("loopActions", &TargetScripted::loopActions)
        .Field("loopStart", &TargetScripted::loopStart);
}

// With no actions currAction stays null, and UpdateBehavior returns at once every frame.
void TargetScripted::Setup() {
    if (!actions.empty()) {
        SetAction();
    }
}

void TargetScripted::SetAction() {
    if (currActionIndex < 0 || currActionIndex >= static_cast<int>(actions.size())) {
        currAction = nullptr;
        return;
    }
    currAction = &actions[static_cast<std::size_t>(currActionIndex)];
    Action& action = *currAction;
    // An action without animations leaves whatever is playing as it is.
    if (!action.animation.anims.empty()) {
        Play(action.animation);
    }
    actionTime = 0;
    if (!action.startSound.empty()) {
        AudioManager::Instance().PlaySound(action.startSound, action.startVolume);
    }
    if (!action.newMusic.empty()) {
        AudioManager::Instance().playMusic(action.newMusic, action.newMusicVolume, 1,
                                           action.newMusicCrossfade);
    }
    invulnerable = action.invulnerable;
    if (action.type != Action::Type::MOVE) {
        return;
    }
    // The action lasts until its walk ends.
    action.done = false;
    if (action.delayMove <= 0) {
        Move();
        return;
    }
    // Overrides the action's own flag for the length of the delay; Move puts the action's value
    // back when the walk starts.
    invulnerable = true;
    StopRoutine(delayedMove);
    delayedMove = StartRoutine(DelayedMove(action.delayMove, currAction));
}

engine::Routine TargetScripted::DelayedMove(float seconds, TargetScriptAction* action) {
    co_await engine::Seconds(seconds);
    // Only while the action still runs: a hit or the end of the game cancels the walk.
    const Target* owner = parent.Get();
    if (currAction == action && owner != nullptr && owner->currBehavior.Get() == this) {
        Move();
    }
}

void TargetScripted::Move() {
    if (currAction == nullptr) {
        return;
    }
    Action& action = *currAction;
    // Needed after a delayed start, where SetAction had forced the flag to true.
    invulnerable = action.invulnerable;
    Target* owner = parent.Get();
    TazzleSprite* drawn = owner != nullptr ? owner->sprite.Get() : nullptr;
    // Without a sprite there is nothing to walk and no callback would come, so the action is
    // marked done here; otherwise the script would wait on it forever.
    if (drawn == nullptr) {
        action.done = true;
        return;
    }
    PixelMover* walker = drawn->GetObject().GetComponent<PixelMover>();
    if (walker == nullptr) {
        walker = drawn->GetObject().AddComponent<PixelMover>();
    } else {
        // The old callback is dropped before Clear, so that an interrupted walk cannot mark its
        // action as done.
        walker->endMoveCallback = nullptr;
        walker->Clear();
    }
    TargetManager& manager = TargetManager::Instance();
    TargetManager::MovementCell* from = manager.CurrentCell(owner);
    if (from == nullptr || action.startOffscreen) {
        // Coming in from off the grid: the target takes its nearest cell; without one it walks the
        // entry distance in, else it repeats its last move.
        if (from == nullptr) {
            manager.RegisterTarget(owner);
        }
        if (manager.CurrentCell(owner) == nullptr) {
            lastMove = EntryMove(action.direction);
        }
    } else if (TargetManager::MovementCell* to = Neighbour(*from, action.direction)) {
        manager.SwitchCells(owner, to);
        // A displacement between the two cells, not a destination: from (100, 50) to (130, 50)
        // gives (30, 0, 0). It is kept in a member so that a later move can reuse it.
        lastMove = {to->position.x - from->position.x, to->position.y - from->position.y, 0};
    }
    PixelMover::MovePoint step;
    step.point = {lastMove.x, lastMove.y};
    // Speed is in cells per second and a step is one cell, so 2 gives 0.5 seconds; zero or a
    // negative speed gives a time of 0 instead of a division by zero.
    step.time = action.moveSpeed > 0 ? 1 / action.moveSpeed : 0;
    walker->Move(step);
    // The callback sits on the sprite's object and may outlive this behaviour. `which` points into
    // this object's `actions`, so it may be touched only while the Ref still holds.
    const engine::Ref<TargetScripted> self(this);
    walker->endMoveCallback = [self, which = &action] {
        if (self) {
            which->done = true;
        }
    };
}

void TargetScripted::UpdateBehavior() {
    if (currAction == nullptr) {
        return;
    }
    actionTime += FrameTime();
    const Action& running = *currAction;
    // All three conditions must be over, and the time must be exceeded, not just reached: with
    // time 1 and frames of 0.25 seconds, the fourth frame gives 1.0 and waits, the fifth gives
    // 1.25 and ends the action.
    if (actionTime <= running.time || (running.animationSync && !AnimationFinished()) || !running.done) {
        return;
    }
    // Copied because the type is still needed after Remove, which clears currAction and can set
    // off other code.
    const Action::Type finished = running.type;
    ++currActionIndex;
    bool removed = false;
    if (currActionIndex >= static_cast<int>(actions.size())) {
        if (loopActions) {
            if (loopStart >= static_cast<int>(actions.size())) {
                engine::LogWarning("--- TargetScripted on " + GetObject().Name() + ": loopStart " +
                                   std::to_string(loopStart) +
                                   " is past the actions; the loop starts at the first");
            }
            // With three actions, a loopStart of 1 restarts at the second; -1 and 3 both fall back
            // to index 0, and 3 also logs the warning above.
            currActionIndex = loopStart >= 0 && loopStart < static_cast<int>(actions.size()) ? loopStart : 0;
        } else {
            Remove();
            removed = true;
        }
    }
    const engine::Ref<TargetScripted> self(this);
    if (finished == Action::Type::EXIT) {
        Remove();
        removed = true;
    } else if (finished == Action::Type::ATTACK) {
        TargetManager::Instance().RegisterHit(parent.Get());
    }
    // RegisterHit runs the `onHit` outcome, which may destroy this object, so the Ref is tested
    // before any member is used. A removed target must not start another action.
    if (self && !removed) {
        SetAction();
    }
}

void TargetScripted::Remove() {
    // Cleared first, so that UpdateBehavior has nothing to run and a delayed walk finds its action
    // gone.
    currAction = nullptr;
    StopRoutine(delayedMove);
    Target* owner = parent.Get();
    if (owner == nullptr) {
        return;
    }
    // Held across the call because unregistering may end with the target destroyed; it is hidden
    // only if it still exists.
    const engine::Ref<Target> target(owner);
    TargetManager::Instance().UnregisterTarget(owner, false, false, 0, 0);
    if (target) {
        target->GetObject().SetActive(false);
    }
}

} // namespace game
