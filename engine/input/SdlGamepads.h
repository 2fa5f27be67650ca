// The game controllers of a window run: opens every pad SDL knows as a game controller, at start and
// when one is plugged in, and closes it when it is pulled out. Their button and trigger events then
// reach the input through ApplySdlEvent (engine/input/SdlInput.h).
#pragma once

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputCollector;

class SdlGamepads {
public:
    // Starts SDL's game-controller system; without it (a failure is logged once) no pad is read
    // and the rest of the input works as before.
    SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // Opens or closes a pad on its device event; a pad pulled out lets go of every pad button, since
    // its releases will never come.
    void HandleSdlEvent(const SDL_Event& event, InputCollector& input);

    int Count() const { return static_cast<int>(pads_.size()); }

private:
    bool started_ = false;
    // By joystick instance id, the id that the pad's events carry.
    std::map<int, _SDL_GameController*> pads_;
};

} // namespace engine
