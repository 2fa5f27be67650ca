// How a sprite walks the frame list of an animation; TazzleSprite::AnimationMode names it.
#pragma once

namespace game {

enum class TazzleAnimationMode {
    PlayOnce = 0,
    PlayOnceReverse = 1,
    Loop = 2,
    LoopReverse = 3,
    PingPong = 4,
};

} // namespace game
