// One press of the pointer being recognised as a gesture. The same object lives from the frame the
// press begins to the frame it ends; its Flags are rewritten each frame with that frame's gesture.
#pragma once

#include "src/input/InputEvent.h"

#include "engine/core/Vector3.h"

namespace game {

class CursorEvent : public InputEvent {
public:
    // Presses shorter than this are taps or swipes; longer ones are holds or drags.
    static constexpr float TAP_TIME = 0.4f;

    // Begins a press with the frame's flags: the tap radius is fixed from the screen width and the
    // press starts where the pointer is (screen pixels). No gesture is judged on this first frame.
    CursorEvent(InputFlag flags, engine::Vector3 position, float screenWidth);

    // A later frame of the press: frameTime seconds (scaled game time) have passed and the pointer
    // is at position.
    void Update(InputFlag flags, engine::Vector3 position, float frameTime);
    // The press ended: exactly one of DRAG_END, RELEASE, SWIPE with BACK, or TAP is added. The end
    // frame takes no new position; distances use the last frame of the press.
    void End(InputFlag newFlags);

    bool InDrag() const { return _inDrag; }
    float Duration() const { return _duration; }

private:
    void Evaluate();
    float SquaredDistanceMoved() const;

    // Squared tap radius, (0.2 x screen width)^2; past it a short press is a swipe.
    float _tapSqdist = 0;
    engine::Vector3 _initPosition;
    engine::Vector3 _lastPosition;
    float _duration = 0;
    bool _inDrag = false;
};

} // namespace game
