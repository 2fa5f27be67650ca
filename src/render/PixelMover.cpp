/*
 * Turns queued points into whole-unit steps of `position`, which rules over the object's
 * transform: Step overwrites the object from it, so moving the object directly has no lasting
 * effect. A Step places the object, refills a looping queue, takes a point if none is current,
 * advances the axes and then tests for completion. Placing comes first, so axis steps show at the
 * next Step. Pausing stops everything after the placing.
 */
#include "src/render/PixelMover.h"

#include "src/render/AnimationManager.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/templates/ComponentRegistry.h"

#include <cmath>

namespace game {
namespace {

// The sign of 0 counts as +1: an axis that lands exactly on its target while moving up has not
// arrived yet, it arrives at the step that would pass it.
float SignOf(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

} // namespace

void PixelMover::MovePoint::DescribeFields(engine::RecordTable<MovePoint>& table) {
    table.Field("point", &MovePoint::point)
        .Field("time", &MovePoint::time)
        .Field("randomTime", &MovePoint::randomTime)
        .Field("wait", &MovePoint::wait)
        .Field("animationToPlay", &MovePoint::animationToPlay)
        .Field("randomAnimations", &MovePoint::randomAnimations)
        .Field("zDepth", &MovePoint::zDepth)
        .Field("relative", &MovePoint::relative)
        .Field("flipHorizontal", &MovePoint::flipHorizontal)
        .Field("flipVertical", &MovePoint::flipVertical);
}

void PixelMover::Start() {
    if (!Sprite()) {
        sprite = GetObject().GetComponent<TazzleSprite>();
    }
    // A Move made before Start may already have created the queue; its points are kept and walked
    // ahead of the default path.
    if (!moveList) {
        moveList.emplace();
    }
    position = GetObject().Position();
    const engine::Object* parent = GetObject().Parent();
    initialParentPosition = parent ? parent->Position() : engine::Vector3{};
    for (const MovePoint& point : defaultPath) {
        defaultList.push_back(std::make_shared<MovePoint>(point));
    }
    if (!defaultPath.empty()) {
        for (const auto& point : defaultList) {
            Move(*point);
        }
    }
}

void PixelMover::Update() {
    Step(GetTime().Delta());
}

void PixelMover::ImmediateUpdate() {
    Step(GetTime().Delta());
}

void PixelMover::Move(const MovePoint& sourcePoint) {
    if (!moveList) {
        moveList.emplace();
    }
    MovePoint copy = sourcePoint;
    // With time 1, randomTime 0.5 and a draw of 0.4 the copy lasts 1.2 seconds. A looping path is
    // queued through here again each round, so its times are drawn anew.
    copy.time = sourcePoint.time + sourcePoint.randomTime * engine::Random::Shared().Value();
    moveList->push_back(std::move(copy));
}

void PixelMover::Clear() {
    if (moveList) {
        moveList->clear();
    }
    defaultList.clear();
    loopDefault = false;
    currentMovePoint.reset();
}

void PixelMover::Resume() {
    paused = false;
    TazzleSprite* shown = Sprite();
    if (!currentMovePoint || currAnimation.empty() || !shown) {
        return;
    }
    AnimationManager::Instance().StopAnimation(shown->GetObject().Name());
    shown->lastAnimation = currAnimation;
    shown->PlayNamedAnimation(currAnimation);
}

void PixelMover::AddNewDefaultPoint(std::shared_ptr<MovePoint> point) {
    if (point) {
        defaultList.push_back(std::move(point));
    }
}

void PixelMover::BuildSpeed() {
    // Seconds per unit step: a velocity of -20 gives an interval of 0.05 and a direction of -1.
    // Zero marks an axis at rest and avoids a division by zero.
    velX = velocity.x == 0 ? 0 : 1 / std::fabs(velocity.x);
    velY = velocity.y == 0 ? 0 : 1 / std::fabs(velocity.y);
    dirX = {SignOf(velocity.x), 0, 0};
    dirY = {0, SignOf(velocity.y), 0};
    if (linkAnimationToSpeed) {
        if (TazzleSprite* shown = Sprite()) {
            shown->animationSpeed = std::trunc(animSpeedMod * velocity.x);
        }
    }
}

void PixelMover::FollowAndSnap() {
    engine::Object& object = GetObject();
    const engine::Object* parent = object.Parent();
    // Only the parent's displacement since Start counts: a parent that went from x 100 to x 110
    // shifts the object by 10, while `position` itself stays unchanged.
    const engine::Vector3 parentMove =
        parent ? parent->Position() - initialParentPosition : engine::Vector3{};
    object.SetPosition(position + parentMove);
    object.SetLocalPosition(Utils::SnapToInt(object.LocalPosition()));
}

void PixelMover::Step(float deltaSeconds) {
    if (!moveList) {
        return;
    }
    FollowAndSnap();
    if (paused) {
        return;
    }
    if (loopDefault && moveList->empty()) {
        for (const auto& point : defaultList) {
            Move(*point);
        }
    }
    if (!moveList->empty() && !currentMovePoint) {
        TakeNextPoint();
    }
    totalTimeBucket -= deltaSeconds;
    StepAxes(deltaSeconds);
    // A point ends when both axes rest and, with `wait` set, its time has also run out. A relative
    // point with offset (0, 0) and time 2 moves no axis, so without `wait` it ends in the Step
    // that took it.
    if (currentMovePoint && velX == 0 && velY == 0 && !(currentMovePoint->wait && totalTimeBucket > 0)) {
        currentMovePoint.reset();
        if (moveList->empty() && endMoveCallback) {
            endMoveCallback();
        }
        if (pauseAtLoopEnd && lastFrame) {
            paused = true;
        }
        lastFrame = false;
    }
}

void PixelMover::TakeNextPoint() {
    currentMovePoint = std::move(moveList->front());
    moveList->pop_front();
    if (moveList->empty()) {
        // Noted now because a looping queue is refilled while this point is still being walked,
        // after which an empty queue no longer marks the end of a round.
        lastFrame = true;
    }
    // This is the mover's own copy, so turning its offset into an absolute target below leaves the
    // default path's points relative for the next round.
    MovePoint& point = *currentMovePoint;
    TazzleSprite* shown = Sprite();

    std::string animation;
    if (!point.animationToPlay.empty() && shown) {
        animation = point.animationToPlay;
    }
    if (!point.randomAnimations.empty()) {
        animation = point.randomAnimations[engine::Random::Shared().Pick(point.randomAnimations.size())];
    }
    // The current point's animation, none included: Resume replays only what this point started.
    currAnimation = animation;
    if (!animation.empty() && shown) {
        AnimationManager::Instance().StopAnimation(shown->GetObject().Name());
        shown->lastAnimation = animation;
        shown->PlayNamedAnimation(animation);
    }

    if (point.time > 0) {
        if (point.relative) {
            point.point = {point.point.x + position.x, point.point.y + position.y};
            position.z += point.zDepth;
        } else {
            if (shown && &shown->GetObject() != &GetObject()) {
                // The sprite hangs off another object: aim so that the sprite lands on the target.
                const engine::Vector3 offset = shown->GetObject().Position() - GetObject().Position();
                point.point = {point.point.x + offset.x, point.point.y + offset.y};
            }
            position.z = point.zDepth;
        }
        if (shown &&
            (shown->flipHorizontal != point.flipHorizontal || shown->flipVertical != point.flipVertical)) {
            shown->flipHorizontal = point.flipHorizontal;
            shown->flipVertical = point.flipVertical;
            shown->meshIsDirty = true;
            shown->refreshMesh();
        }
        totalTimeBucket = point.time;
        // From (10, 5) an offset of (20, 0) over 2 seconds has the target (30, 5) and the velocity
        // (10, 0): one x step every 0.1 seconds.
        velocity = {(point.point.x - position.x) / point.time, (point.point.y - position.y) / point.time};
        BuildSpeed();
    } else if (point.time == 0) {
        if (point.relative) {
            position = position + engine::Vector3{point.point.x, point.point.y, point.zDepth};
        } else {
            position = {point.point.x, point.point.y, 0};
        }
        // Step placed the object before this point was taken, so without a second placing the jump
        // would show one Step late.
        FollowAndSnap();
    }
}

void PixelMover::StepAxes(float deltaSeconds) {
    const engine::Vector2* target = currentMovePoint ? &currentMovePoint->point : nullptr;
    if (velX != 0 && velX == velY) {
        // Diagonal at 45 degrees: both axes step together on the x bucket.
        timeBucketX += deltaSeconds;
        if (timeBucketX > velX) {
            // A long frame can hold several steps: a bucket of 0.12 with an interval of 0.05 gives
            // 2 steps and leaves about 0.02.
            const float steps = std::trunc(timeBucketX / velX);
            position.x += dirX.x * steps;
            position.y += dirY.y * steps;
            timeBucketX -= steps * velX;
            // Arrival means the target no longer lies ahead. Going right to 30, the step to 31
            // turns the sign and x is set back to 30; going left to 10, landing on 10 is enough.
            // Here x decides for both axes.
            if (target && SignOf(target->x - position.x) != SignOf(dirX.x)) {
                velX = 0;
                velY = 0;
                position.x = target->x;
                position.y = target->y;
            }
        }
        // Without this return the blocks below would add the same frame time to x again and step y
        // a second time.
        return;
    }
    if (velX != 0) {
        timeBucketX += deltaSeconds;
        if (timeBucketX > velX) {
            const float steps = std::trunc(timeBucketX / velX);
            position.x += dirX.x * steps;
            timeBucketX -= steps * velX;
            if (target && SignOf(target->x - position.x) != SignOf(dirX.x)) {
                velX = 0;
                position.x = target->x;
            }
        }
    }
    if (velY != 0) {
        timeBucketY += deltaSeconds;
        if (timeBucketY > velY) {
            const float steps = std::trunc(timeBucketY / velY);
            position.y += dirY.y * steps;
            timeBucketY -= steps * velY;
            if (target && SignOf(target->y - position.y) != SignOf(dirY.y)) {
                velY = 0;
                position.y = target->y;
            }
        }
    }
}

void PixelMover::Register() {
    engine::RegisterComponent<PixelMover>("PixelMover")
        .Field("sprite", &PixelMover::sprite)
        .Field("useInput", &PixelMover::useInput)
        .Field("paused", &PixelMover::paused)
        .Field("pauseAtLoopEnd", &PixelMover::pauseAtLoopEnd)
        .Field("defaultPath", &PixelMover::defaultPath)
        .Field("loopDefault", &PixelMover::loopDefault)
        .Field("linkAnimationToSpeed", &PixelMover::linkAnimationToSpeed)
        .Field("animSpeedMod", &PixelMover::animSpeedMod);
}

} // namespace game
