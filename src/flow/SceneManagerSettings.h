// The scene values of the scene director: its timings and switches, written on an object of the scene
// "Main" and handed to the running director when that object wakes (the director starts before any
// scene loads, so the scene cannot carry the director itself). A scene without one keeps the
// director's own values.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MouseFollow;

class SceneManagerSettings : public engine::Component {
public:
    float TransitionsFadeTime = 0.5f;
    float TitleCardFadeTime = 0.25f;
    float TimeCardFadeTime = 0.5f;
    float TimeCardReadTime = 1.5f;
    float WaitBeforeMenuTime = 0.5f;
    bool EXWarp = false;
    bool WordwrapEnabled = true;
    // The on-screen pointer follower of the scene, when it has one.
    MouseFollow* cursor = nullptr;

    static void Register();

protected:
    void Awake() override;
};

} // namespace game
