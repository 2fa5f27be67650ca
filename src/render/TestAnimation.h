// Plays one named animation on its object's sprite when it starts (scene dressing that animates on its
// own).
#pragma once

#include "src/render/TazzleSprite.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

class TestAnimation : public engine::Component {
public:
    // Set in the scenes.
    std::string AnimationName;
    engine::Ref<TazzleSprite> sprite;

    static void Register();

protected:
    void Start() override;
};

} // namespace game
