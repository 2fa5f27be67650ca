// Shakes the whole scene (the scene root) or only the current set (the set root) through a queue of
// shakes with easing, in whole art pixels. The typewriter's "shake" tag feeds it; the scene director
// hands it out and sets it up (SceneManager::GetScreenShaker).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/templates/FieldCodec.h"

#include <optional>
#include <vector>

namespace game {

class ScreenShaker : public engine::Component {
public:
    struct ScreenShake {
        enum class ShakeEasing { NONE = 0, EASE_IN = 1, EASE_OUT = 2, EASE_INOUT = 3 };

        // Radians per second of the horizontal wave (the vertical one runs 1.5 times as fast).
        float speed = 0;
        // Largest offset, in pixels.
        float distance = 0;
        // Seconds of shaking; the offset then settles until it is below 0.1 pixel horizontally.
        float duration = 0;
        bool shakeX = false;
        bool shakeY = false;
        // Shake the scene root instead of the set root.
        bool fullscreen = false;
        ShakeEasing easing = ShakeEasing::NONE;

        static void DescribeFields(engine::RecordTable<ScreenShake>& table);
    };

    // The queue, played front first. Templates may fill it; the shakes then play once set up.
    std::vector<ScreenShake> _screenshakes;
    // Seconds into the current shake.
    float _currTime = 0;
    // Current offsets: the settling wave, and the horizontal and vertical offsets.
    float _shaker = 0;
    float _shakeX = 0;
    float _shakeY = 0;
    // The roots and their rest positions (world). Templates may name the roots: the shaker then sets
    // itself up at start.
    engine::Ref<engine::Object> _sceneRoot;
    engine::Vector3 _sceneRootPos;
    engine::Ref<engine::Object> _setRoot;
    engine::Vector3 _setRootPos;
    // The roots are known; shaking is processed.
    bool _setup = false;

    // Remembers both roots (either may be null) and their current world positions as rest positions.
    void Setup(engine::Object* sceneRoot, engine::Object* setRoot);
    // Queues a shake; shakes play one after another.
    void AddScreenShake(float speed, float dist, float duration, bool shakeX, bool shakeY, bool fullscreen,
                        ScreenShake::ShakeEasing easing);
    // Duration of the shake being played by any shaker, 0 when none.
    static float CurrentDuration();
    // The shake being played; one for all shakers.
    static const std::optional<ScreenShake>& CurrentShake() { return _currShake; }
    // The amplitude factor of the easing at t seconds into a shake of `duration` seconds.
    static float EasingFactor(ScreenShake::ShakeEasing easing, float t, float duration);

    // One frame's step on `deltaSeconds` of frame time (Update passes the frame's delta).
    void Step(float deltaSeconds);

    static void Register();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Object* ShakenRoot(const ScreenShake& shake) const;
    engine::Vector3 RestPosition(const ScreenShake& shake) const;

    static inline std::optional<ScreenShake> _currShake;
    // This shaker started the current shake (so that destroying it mid-shake can put its root back).
    bool playing_ = false;
};

} // namespace game
