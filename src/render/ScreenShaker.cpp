/*
 * Plays queued shakes by moving one of two roots around a remembered rest position. Step takes the
 * front shake when none is current, samples a sine and a cosine wave while its duration lasts,
 * lets the offsets settle, then puts the root back. The current shake is one static value shared
 * by all shakers, while the queue, the clock and the offsets belong to each instance. Nothing
 * plays before Setup has run, either directly or through Start.
 */
#include "src/render/ScreenShaker.h"

#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

#include <cmath>

namespace game {
namespace {

// Clamped to [0, 1]; a shake of no duration divides 0 by 0, which counts as 0 rather than poisoning
// the offsets (and with them the root's position) with NaN.
float Clamp01(float value) {
    if (!(value > 0)) {
        return 0;
    }
    return value > 1 ? 1 : value;
}

// The clamp keeps a long frame from overshooting: 8 with t 0.25 gives 6, and with t 2 it gives 0
// instead of -8.
float LerpToZero(float from, float t) {
    return from + (0 - from) * Clamp01(t);
}

} // namespace

void ScreenShaker::ScreenShake::DescribeFields(engine::RecordTable<ScreenShake>& table) {
    table.Field("speed", &ScreenShake::speed)
        .Field("distance", &ScreenShake::distance)
        .Field("duration", &ScreenShake::duration)
        .Field("shakeX", &ScreenShake::shakeX)
        .Field("shakeY", &ScreenShake::shakeY)
        .Field("fullscreen", &ScreenShake::fullscreen)
        .Field("easing", &ScreenShake::easing);
}

void ScreenShaker::Setup(engine::Object* sceneRoot, engine::Object* setRoot) {
    _sceneRoot = sceneRoot;
    _setRoot = setRoot;
    _sceneRootPos = sceneRoot ? sceneRoot->Position() : engine::Vector3{};
    _setRootPos = setRoot ? setRoot->Position() : engine::Vector3{};
    _setup = true;
}

void ScreenShaker::AddScreenShake(float speed, float dist, float duration, bool shakeX, bool shakeY,
                                  bool fullscreen, ScreenShake::ShakeEasing easing) {
    _screenshakes.push_back({speed, dist, duration, shakeX, shakeY, fullscreen, easing});
}

float ScreenShaker::CurrentDuration() {
    return _currShake ? _currShake->duration : 0;
}

// With a duration of 2, EASE_IN gives 0.5 at t 0.5 and 1 from t 1 on; EASE_OUT holds 1 until t 1
// and is down to 0.5 at t 1.5; EASE_INOUT rises to 1 at t 1 and is back at 0 at t 2.
float ScreenShaker::EasingFactor(ScreenShake::ShakeEasing easing, float t, float duration) {
    const float half = duration / 2;
    switch (easing) {
    case ScreenShake::ShakeEasing::EASE_IN:
        return Clamp01(t / half);
    case ScreenShake::ShakeEasing::EASE_OUT:
        return 1 - Clamp01((t - half) / half);
    case ScreenShake::ShakeEasing::EASE_INOUT:
        return 1 - Clamp01(std::fabs((t / duration - 0.5f) * 2));
    case ScreenShake::ShakeEasing::NONE:
    default:
        return 1;
    }
}

void ScreenShaker::Start() {
    if (!_setup && (_sceneRoot || _setRoot)) {
        Setup(_sceneRoot.Get(), _setRoot.Get());
    }
}

void ScreenShaker::Update() {
    Step(GetTime().Delta());
}

void ScreenShaker::OnDestroy() {
    // The static shake would outlive this object, so the shaker that started it clears it. The
    // root goes back first, because choosing the root needs the shake.
    if (playing_ && _currShake) {
        if (engine::Object* root = ShakenRoot(*_currShake)) {
            root->SetPosition(RestPosition(*_currShake));
        }
        _currShake.reset();
    }
}

engine::Object* ScreenShaker::ShakenRoot(const ScreenShake& shake) const {
    return shake.fullscreen ? _sceneRoot.Get() : _setRoot.Get();
}

engine::Vector3 ScreenShaker::RestPosition(const ScreenShake& shake) const {
    return shake.fullscreen ? _sceneRootPos : _setRootPos;
}

void ScreenShaker::Step(float deltaSeconds) {
    if (!_setup) {
        return;
    }
    // Tests what the previous step left, and comes before the queue is read so that the next shake
    // can start in this same step from a root at rest. _shaker follows the horizontal wave even in
    // a vertical-only shake, so it decides the end there too.
    if (_currShake && _currShake->duration < _currTime && std::fabs(_shaker) < 0.1f) {
        if (engine::Object* root = ShakenRoot(*_currShake)) {
            root->SetPosition(RestPosition(*_currShake));
        }
        _currShake.reset();
        playing_ = false;
    }
    if (!_currShake && !_screenshakes.empty()) {
        // Read again: the root may have moved (a scroll) since Setup, or the last shake just reset it.
        if (engine::Object* root = _sceneRoot.Get()) {
            _sceneRootPos = root->Position();
        }
        if (engine::Object* root = _setRoot.Get()) {
            _setRootPos = root->Position();
        }
        _currShake = _screenshakes.front();
        _screenshakes.erase(_screenshakes.begin());
        _currTime = 0;
        playing_ = true;
    }
    if (!_currShake) {
        return;
    }
    const ScreenShake& shake = *_currShake;
    _currTime += deltaSeconds;
    const float t = _currTime;
    const float amplitude = shake.distance * EasingFactor(shake.easing, t, shake.duration);
    if (t <= shake.duration) {
        _shaker = amplitude * std::sin(t * shake.speed);
        _shakeX = _shaker;
        _shakeY = amplitude * std::cos(t * shake.speed * 1.5f);
    } else {
        // With speed 30 and frames of 1/60 s each step halves the offset: 4, 2, 1 and so on down
        // to 0.0625, after which the next step ends the shake.
        _shaker = LerpToZero(_shaker, deltaSeconds * shake.speed);
        _shakeX = _shaker;
        _shakeY = LerpToZero(_shakeY, deltaSeconds * shake.speed);
    }
    if (engine::Object* root = ShakenRoot(shake)) {
        // Truncation goes towards zero: 2.7 becomes 2 and -2.7 becomes -2. Adding to the rest
        // position, not the current one, keeps offsets from piling up.
        const engine::Vector3 offset{shake.shakeX ? std::trunc(_shakeX) : 0,
                                     shake.shakeY ? std::trunc(_shakeY) : 0, 0};
        root->SetPosition(RestPosition(shake) + offset);
    }
}

void ScreenShaker::Register() {
    engine::RegisterComponent<ScreenShaker>("ScreenShaker")
        .Field("_screenshakes", &ScreenShaker::_screenshakes)
        .Field("_sceneRoot", &ScreenShaker::_sceneRoot)
        .Field("_setRoot", &ScreenShaker::_setRoot);
}

} // namespace game
