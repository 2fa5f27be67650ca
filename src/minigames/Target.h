// A target of the shooting grid: a set object that the player's shots strike. It runs one of its
// behaviours at a time (TargetBehavior.h), stepped by the target manager once per frame while a game
// runs; when a behaviour is done the next one is drawn from its weighted candidates. A hit costs a
// hitpoint (unless the behaviour is invulnerable) and switches to the behaviour's hit or death
// behaviour. It registers with the manager whenever it is enabled and leaves it when disabled.
//
// A graph that leads nowhere (no candidates, a candidate that names no behaviour, going back with no
// behaviour before) stops the target where it is with one log line; behaviours change at most once
// per step, so a cycle of behaviours that are done at once moves on one behaviour per frame and never
// holds the frame.
#pragma once

#include "src/minigames/TargetBehavior.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class BoxCollider2D;
class TazzleSprite;

class Target : public engine::Component {
public:
    // Hits left.
    int hitpoints = 1;
    // Hitting it costs no charge, and it can be hit at zero charge.
    bool freeHit = false;
    // The first behaviour; without one the target never starts.
    engine::Ref<TargetBehavior> startingBehavior;
    // The sprite that behaviours animate and move.
    engine::Ref<TazzleSprite> sprite;
    engine::Ref<TargetBehavior> currBehavior;
    engine::Ref<TargetBehavior> lastBehavior;
    // Give the object a box hit area the size of its sprite when it has none.
    bool useRectangle = false;
    // Boxes that hide the target: while one of them overlaps its hit area, shots pass it by and it
    // holds its fire.
    std::vector<engine::Ref<BoxCollider2D>> cover;
    // The weighted draw of the last behaviour change.
    std::vector<TargetBehavior::BehaviorSwitch> nextBehaviors;

    // Makes the behaviour current: it takes the target's hitpoints and parent and is set up.
    void SetBehavior(TargetBehavior* behavior);
    // One step: the current behaviour's frame, and the change when it is done.
    void UpdateTarget();
    // The current behaviour is done: back to the one before, or a weighted draw of the next. The draw
    // follows a hit when the target was struck since the last draw (a return to the behaviour before
    // keeps that record): entries marked onlyAfterHit are drawn only then, onlyWithoutHit ones only
    // otherwise.
    void ChangeBehavior();
    // One shot (or a bomb) strikes it.
    void Hit();
    TargetBehavior::HitType CurrentHitType() const;
    // One of its hit boxes overlaps one of its cover boxes.
    bool InCover() const;

    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Logs once per behaviour that the target cannot go on from it.
    void Stuck(const TargetBehavior& from, const char* why);
    engine::Ref<TargetBehavior> stuckAt;
    // A hit struck the target (invulnerable or not) since the last weighted draw.
    bool hitSinceDraw = false;
};

} // namespace game
