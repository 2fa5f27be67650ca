/*
 * Sorts one press into a gesture by its duration and by the distance from where it began. Update
 * runs on each later frame and adds hold or drag flags through Evaluate; End then picks the
 * closing gesture from the state gathered so far.
 */
#include "src/input/CursorEvent.h"

namespace game {

namespace {

// A long press that has moved past this share of the tap radius (squared) becomes a drag: about
// 2.83 % of the screen width.
constexpr float kDragShareOfTapSqdist = 0.02f;

} // namespace

CursorEvent::CursorEvent(InputFlag flags, engine::Vector3 position, float screenWidth)
    : InputEvent(flags), _initPosition(position), _lastPosition(position) {
    const float radius = 0.2f * screenWidth;
    // Kept squared so that distances can be compared without a square root: a width of 1000 gives
    // a radius of 200 and 40000 here.
    _tapSqdist = radius * radius;
}

void CursorEvent::Update(InputFlag flags, engine::Vector3 position, float frameTime) {
    Flags = flags;
    _duration += frameTime;
    // Must be compared before _lastPosition is overwritten, or MOVE would never be set.
    if (position != _lastPosition) {
        Flags |= InputFlag::MOVE;
    }
    _lastPosition = position;
    Evaluate();
}

void CursorEvent::Evaluate() {
    // A drag stays a drag until the press ends, even if the pointer returns to its start.
    if (_inDrag) {
        Flags |= InputFlag::DRAG_UPDATE;
        return;
    }
    if (_duration > TAP_TIME) {
        if (SquaredDistanceMoved() > kDragShareOfTapSqdist * _tapSqdist) {
            Flags |= InputFlag::DRAG_BEGIN;
            _inDrag = true;
        } else {
            Flags |= InputFlag::HOLD;
        }
    }
}

void CursorEvent::End(InputFlag newFlags) {
    Flags = newFlags;
    if (_inDrag) {
        Flags |= InputFlag::DRAG_END;
    } else if (_duration > TAP_TIME) {
        Flags |= InputFlag::RELEASE;
    } else if (SquaredDistanceMoved() > _tapSqdist) {
        Flags |= InputFlag::SWIPE | InputFlag::BACK;
    } else {
        Flags |= InputFlag::TAP;
    }
}

float CursorEvent::SquaredDistanceMoved() const {
    const float dx = _lastPosition.x - _initPosition.x;
    const float dy = _lastPosition.y - _initPosition.y;
    return dx * dx + dy * dy;
}

} // namespace game
