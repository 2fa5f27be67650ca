// The shooting-grid target's behaviours that need no script: waiting, moving to a neighbouring cell,
// shooting at the player, flinching, entering, leaving and dying.
#pragma once

#include "src/minigames/TargetBehavior.h"

#include <string>
#include <vector>

namespace game {

class PixelMover;

// Waits, playing its idle animation; a maximum time of 0 waits forever.
class TargetStatic : public TargetBehavior {
public:
    TargetAnimation idle;

    void Setup() override;
    bool Done() override;
    static void Register();
};

// Moves the target to a free neighbouring cell of the movement grid (one of those allowed by
// vertical and horizontal), at speed cells per second; done when the move ends or when there is
// nowhere to go.
class TargetMove : public TargetBehavior {
public:
    bool canOverlap = false;
    bool vertical = true;
    bool horizontal = true;
    float speed = 3;
    engine::Ref<PixelMover> mover;
    bool done = false;

    void Reset() override;
    void Setup() override;
    void UpdateBehavior() override {}
    bool Done() override { return done; }
    void OnHit() override;
    void OnResume() override;
    static void Register();
};

// Plays its fire animation and, once its time is up and the animation has ended, hits the player.
// A target in cover holds its fire: the behaviour is done without a shot.
class TargetShoot : public TargetBehavior {
public:
    TargetAnimation fire;
    bool fired = false;
    std::vector<std::string> fireSound;

    void Reset() override;
    void Setup() override;
    void UpdateBehavior() override;
    bool Done() override { return fired; }
    static void Register();
};

// Plays its hit animation; done when it has ended.
class TargetHit : public TargetBehavior {
public:
    TargetAnimation hit;
    bool done = false;

    void Setup() override;
    void UpdateBehavior() override;
    bool Done() override { return done; }
    static void Register();
};

// Waits its time, then plays its animation once; done when it has ended. Enter and exit differ only in
// the animation's name in templates.
class TargetEnterExit : public TargetBehavior {
public:
    bool done = false;

    void Reset() override;
    void UpdateBehavior() override;
    bool Done() override { return done; }

protected:
    virtual const TargetAnimation& Animation() const = 0;

private:
    bool played = false;
};

class TargetEnter : public TargetEnterExit {
public:
    TargetAnimation enter;
    static void Register();

protected:
    const TargetAnimation& Animation() const override { return enter; }
};

class TargetExit : public TargetEnterExit {
public:
    TargetAnimation exit;
    static void Register();

protected:
    const TargetAnimation& Animation() const override { return exit; }
};

// Plays the death animation and sound, invulnerable; when the animation has ended the target leaves
// the game (killed, with its bomb, health boost and recharge) and is hidden when removeFromScene.
class TargetDeath : public TargetBehavior {
public:
    TargetAnimation death;
    bool removeFromScene = false;
    // Every target in the game takes a hit when this one dies.
    bool bomb = false;
    int healthBoost = 0;
    int recharge = 0;
    std::string deathSound;
    float deathVolume = 1;

    void Setup() override;
    void UpdateBehavior() override;
    bool Done() override { return false; }
    static void Register();

private:
    bool unregistered = false;
};

} // namespace game
