/*
 * Slides two halves between closed and open positions that Setup derives from the layout. Without
 * immediate, Open and Close just record the wish in shouldClose; Update compares it with close and
 * starts Slide when they differ and no slide runs, so a wish changed during a slide waits for its
 * end. An immediate wish goes through Snap, which places the halves directly.
 */
#include "src/flow/DoorWidget.h"

#include "src/audio/AudioManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace game {
namespace {

void Place(engine::Object* half, engine::Vector3 position) {
    if (half != nullptr) {
        half->SetLocalPosition(position);
    }
}

} // namespace

void DoorWidget::Register() {
    engine::RegisterComponent<DoorWidget>("DoorWidget")
        .Field("upper", &DoorWidget::upper)
        .Field("lower", &DoorWidget::lower)
        .Field("openSound", &DoorWidget::openSound)
        .Field("closeSound", &DoorWidget::closeSound)
        .Field("closeFinish", &DoorWidget::closeFinish)
        .Field("animTime", &DoorWidget::animTime)
        .Field("offset", &DoorWidget::offset);
}

void DoorWidget::Start() {
    if (!setup) {
        Setup();
    }
}

// Must read the halves while they still stand closed; a second run after opening would take the
// open positions for the closed ones. With closed y 0 for both and offset 71, the open positions
// are 71 and -71.
void DoorWidget::Setup() {
    // The layout places the halves closed.
    closeUpper = upper ? upper->LocalPosition() : engine::Vector3{};
    closeLower = lower ? lower->LocalPosition() : engine::Vector3{};
    openUpper = closeUpper + engine::Vector3{0, offset, 0};
    openLower = closeLower - engine::Vector3{0, offset, 0};
    setup = true;
    close = shouldClose;
    Snap();
}

void DoorWidget::Snap() {
    // A slide left running would move the halves again, and a stopped one never reaches the line
    // that clears moving.
    StopAllRoutines();
    moving = false;
    Place(upper, close ? closeUpper : openUpper);
    Place(lower, close ? closeLower : openLower);
}

void DoorWidget::Close(bool immediate) {
    Wish(true, immediate);
}

void DoorWidget::Open(bool immediate) {
    Wish(false, immediate);
}

void DoorWidget::Wish(bool closed, bool immediate) {
    shouldClose = closed;
    if (immediate) {
        close = closed;
        if (!setup) {
            Setup();
        }
        Snap();
    }
}

void DoorWidget::Appear() {
    for (engine::Object* half : {upper, lower}) {
        if (half != nullptr) {
            if (auto* sprite = half->GetComponent<TazzleSprite>()) {
                sprite->PlayNamedAnimation("appear");
            }
        }
    }
}

void DoorWidget::Update() {
    if (setup && !moving && shouldClose != close) {
        close = shouldClose;
        moving = true;
        StartRoutine(Slide());
    }
}

engine::Routine DoorWidget::Slide() {
    const bool closing = close;
    AudioManager::Instance().PlaySound(closing ? closeSound : openSound, 0.5f);
    const engine::Vector3 toUpper = closing ? closeUpper : openUpper;
    const engine::Vector3 toLower = closing ? closeLower : openLower;
    const engine::Vector3 fromUpper = closing ? openUpper : closeUpper;
    const engine::Vector3 fromLower = closing ? openLower : closeLower;
    float elapsed = 0;
    while (elapsed < animTime) {
        elapsed += GetTime().Delta();
        // With animTime 0.5 and 0.125 seconds elapsed t is 0.25, so a half has covered 17.75 of 71
        // units before snapping; the cap at 1 keeps a long last frame from overshooting.
        const float t = animTime > 0 ? std::min(elapsed / animTime, 1.0f) : 1.0f;
        Place(upper, Utils::SnapToInt(fromUpper + (toUpper - fromUpper) * t));
        Place(lower, Utils::SnapToInt(fromLower + (toLower - fromLower) * t));
        co_await engine::NextFrame();
    }
    // Snapped steps can miss a fractional target, and an animTime of 0 skips the loop, so the
    // exact ends are set here.
    Place(upper, toUpper);
    Place(lower, toLower);
    if (closing) {
        AudioManager::Instance().PlaySound(closeFinish, 1.0f);
    }
    moving = false;
}

} // namespace game
