// The steps of one frame, in the order the frame loop runs them.
#pragma once

namespace engine {

enum class FramePhase {
    Idle,       // between frames (start-up, tests calling the scene directly)
    Events,     // platform events pumped, input state of the frame latched
    Start,      // Start of components created since the last frame
    Update,     // Update of every enabled component of every active object
    Routines,   // routines whose frame, time or condition has come
    LateUpdate, // LateUpdate; the game's input dispatch runs here
    Draw,       // drawing, then the screenshot hook
    EndOfFrame, // routines waiting for the end of the frame
    Destroy,    // deferred destroys
};

} // namespace engine
