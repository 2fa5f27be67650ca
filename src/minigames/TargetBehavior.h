// The base of a shooting-grid target's behaviours: one component per thing a target can do (wait,
// move, shoot, flinch, die, follow a script). The target runs one behaviour at a time; when it is done
// the target draws the next one from the behaviour's weighted candidates, or goes back to the one
// before. A hit switches to the behaviour's hit or death behaviour. Several behaviours of one type may
// sit on one object: templates name them by their position on the object ({"object", "component"}).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class Target;

// The random stream the targets draw their timings, moves, shots and next behaviours from: their own,
// so that the drones a seed gives do not move with every page of dialogue read before the grid.
inline constexpr std::string_view kTargetStream = "shooting grid";

class TargetBehavior : public engine::Component {
public:
    // How a shot that strikes the target in this behaviour sounds; ordered, the highest of one shot wins.
    enum class HitType { none = 0, hit = 1, destroy = 2, bigDestroy = 3 };

    // One candidate for the next behaviour. Priority p puts it in the draw p + 1 times.
    struct BehaviorSwitch {
        engine::Ref<TargetBehavior> behavior;
        int priority = 1;
        bool onlyAfterHit = false;
        bool onlyWithoutHit = false;
        static void DescribeFields(engine::RecordTable<BehaviorSwitch>& table);
    };

    // Animations by damage level: the entry with the largest hp not above the target's hitpoints.
    struct TargetAnimation {
        struct AnimHP {
            std::string animation;
            int hp = 0;
            static void DescribeFields(engine::RecordTable<AnimHP>& table);
        };
        std::vector<AnimHP> anims;
        static void DescribeFields(engine::RecordTable<TargetAnimation>& table);
    };

    // The target's hitpoints when the behaviour was set.
    int hp = 0;
    float maxTimeForBehavior = 0;
    float minTimeForBehavior = 0;
    HitType hitType = HitType::none;
    float timeForBehavior = 0;
    float timeInBehavior = 0;
    // When done, go back to the previous behaviour.
    bool returnToLast = false;
    std::vector<BehaviorSwitch> behaviors;
    engine::Ref<TargetBehavior> hitBehavior;
    engine::Ref<TargetBehavior> deathBehavior;
    // Coming back to this behaviour resumes it instead of setting it up again.
    bool resumeOnHit = false;
    // Hits cost no hitpoint.
    bool invulnerable = false;
    std::string lastAnimation;
    // The owner; set when the behaviour is set.
    engine::Ref<Target> parent;

    // A fresh run: the time spent is cleared and a duration drawn between min and max.
    virtual void Reset();
    // Every time the behaviour becomes current.
    virtual void Setup();
    virtual void OnHit() {}
    virtual void OnResume() {}
    // Starts the animation for the damage level on the target's sprite; answers its name ("" for none).
    virtual std::string Play(const TargetAnimation& anim);
    // One frame of the behaviour while it is current.
    virtual void UpdateBehavior();
    virtual bool Done();

    // The animation started last by Play has ended (or another one replaced it).
    bool AnimationFinished() const;
    // This frame's game time.
    float FrameTime() const;

    // Registers the base type ("TargetBehavior"); every behaviour type extends its fields.
    static void Register();
};

} // namespace game
