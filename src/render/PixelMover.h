// Walks its object through a queue of points one whole art pixel at a time, so that sprites never sit
// between pixels. Each point can start a sprite animation, set the sprite's mirroring, change depth
// and wait; a default path can loop. The typewriter's "move" tag, the taxi chase and the shooting
// game's targets feed it.
#pragma once

#include "src/render/TazzleSprite.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/templates/FieldCodec.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PixelMover : public engine::Component {
public:
    // One queued move. Units are art pixels and seconds.
    struct MovePoint {
        // An offset from the position at the point's start (relative) or a target (absolute).
        engine::Vector2 point;
        // Seconds for the move; 0 jumps at once; below 0 does nothing.
        float time = 1;
        // Up to this many seconds are added when the point is queued.
        float randomTime = 0;
        // The point lasts its whole time even when the target is reached earlier.
        bool wait = false;
        std::string animationToPlay;
        // One is chosen at random and takes precedence over animationToPlay.
        std::vector<std::string> randomAnimations;
        // Added to the depth (relative) or the depth itself (absolute).
        float zDepth = 0;
        bool relative = true;
        // The sprite's mirroring while this point is walked.
        bool flipHorizontal = false;
        bool flipVertical = false;

        static void DescribeFields(engine::RecordTable<MovePoint>& table);
    };

    // Scene fields, in the order the scenes know them.
    // Pixels per second of the current point (derived per point).
    engine::Vector2 velocity;
    // Plays the points' animations and takes their mirroring; the object's own sprite when not set.
    engine::Ref<TazzleSprite> sprite;
    // A scene switch that nothing reads.
    bool useInput = false;
    // Called when a point completes and the queue is empty.
    std::function<void()> endMoveCallback;
    // Stops movement and point taking; the parent's movement is still followed.
    bool paused = false;
    // Pause when the last queued point completes.
    bool pauseAtLoopEnd = false;
    // Time gathered towards the next x and y pixel step; carried over from point to point.
    float timeBucketX = 0;
    float timeBucketY = 0;
    // Seconds left of the current point.
    float totalTimeBucket = 0;
    // The default path given with the object.
    std::vector<MovePoint> defaultPath;
    // Queue the default path again whenever the queue is empty.
    bool loopDefault = false;
    // Ties the sprite's animation speed to the horizontal velocity (times animSpeedMod).
    bool linkAnimationToSpeed = false;
    float animSpeedMod = 0;
    std::string currAnimation;
    // The queue; made at start or by the first Move. Holds copies.
    std::optional<std::deque<MovePoint>> moveList;
    // The point being walked; its target replaces `point` once it is taken.
    std::optional<MovePoint> currentMovePoint;
    // The default path's points themselves (AddNewDefaultPoint keeps the caller's point).
    std::vector<std::shared_ptr<MovePoint>> defaultList;
    // Seconds per x step (0: x does not move) and the step, (+1 or -1, 0, 0).
    float velX = 0;
    engine::Vector3 dirX;
    float velY = 0;
    engine::Vector3 dirY;
    // The exact position being walked, in world units.
    engine::Vector3 position;
    // The parent's world position at start, so that the mover follows its parent's movement.
    engine::Vector3 initialParentPosition;
    // The current point was the last one queued.
    bool lastFrame = false;

    // Queues a copy of the point with `randomTime` x r (r uniform in [0, 1)) added to its time.
    void Move(const MovePoint& sourcePoint);
    // Empties the queue and the default path, clears loopDefault and drops the current point. The
    // step intervals stay: a mover cleared mid-move keeps stepping until it takes its next point.
    void Clear();
    // Unpauses; a current point's animation restarts from its beginning.
    void Resume();
    // Appends the point itself to the default path.
    void AddNewDefaultPoint(std::shared_ptr<MovePoint> point);
    // Runs the per-frame step at once, on this frame's time.
    void ImmediateUpdate();
    // Step intervals and directions from velocity.
    void BuildSpeed();

    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    void Step(float deltaSeconds);
    // Places the object at `position` plus its parent's movement, with whole local coordinates.
    void FollowAndSnap();
    void TakeNextPoint();
    void StepAxes(float deltaSeconds);
    // The sprite, when it still exists.
    TazzleSprite* Sprite() const { return sprite.Get(); }
};

} // namespace game
