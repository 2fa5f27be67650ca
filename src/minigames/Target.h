// A target of the shooting grid: a set object that the player's shots strike. It registers with the
// target manager whenever it is enabled and leaves it when disabled. A shot costs it a hitpoint and
// reports the hit; at no hitpoints left it is killed: it leaves the manager (reporting the kill),
// plays its "death" animation when its sprite has one and is hidden.
//
// The least of a target: no behaviours yet (waiting, moving, shooting back, cover), so a target
// stands still and never hits the player by itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TazzleSprite;

class Target : public engine::Component {
public:
    // Hits left.
    int hitpoints = 1;
    // Hitting it costs no charge, and it can be hit at zero charge.
    bool freeHit = false;
    // The sprite that plays the target's animations; optional.
    TazzleSprite* sprite = nullptr;

    // One shot strikes it.
    void Hit();

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
