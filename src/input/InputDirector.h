// What input dispatch asks of the folders above it: where an event goes while input is blocked (the
// scene director's hook, which lets the player skip a cutscene) and which handlers belong to the
// interaction ring, which hears after all the others. The director implements it and installs it at
// start-up (`Installed<InputDirector>`); tests install fakes.
#pragma once

namespace game {

class InputEvent;
class InputHandler;

class InputDirector {
public:
    virtual ~InputDirector() = default;

    // Takes an event that arrived while input is blocked.
    virtual void SendBlockedInput(const InputEvent& inputEvent) = 0;
    // True for the interaction ring itself and for every handler on its object or below it.
    virtual bool InInteractionMenu(const InputHandler& handler) = 0;
};

} // namespace game
