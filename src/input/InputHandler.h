// The base of everything that takes input: menus, hit areas, the pointer follower, the printer.
//
// A handler registers itself with the input manager when it is created (Awake) and leaves it when it
// is destroyed; whether it is enabled decides only its mask, never its membership. Each frame the
// manager hands the frame's event to every handler whose GetInputFlags() shares a bit with it.
//
// Derived classes that override Awake, OnDestroy or OnApplicationQuit call the base version.
#pragma once

#include "src/input/InputEvent.h"
#include "src/input/InputFlag.h"

#include "engine/core/Component.h"

namespace game {

class InputHandler : public engine::Component {
public:
    // The handler's `Enabled` property: whether it wants input now. Named apart from the engine's
    // Component::Enabled (which switches the per-frame calls) so the two are never confused; menus
    // override the write to react to being switched on and off.
    virtual bool InputEnabled() const { return inputEnabled; }
    virtual void SetInputEnabled(bool value) { inputEnabled = value; }

    // The flags this handler wants.
    virtual InputFlag InputFlags() const = 0;
    // Receives the frame's event when the mask shares a bit with it.
    virtual void HandleInput(const InputEvent& event) = 0;
    // The mask the dispatcher uses: InputFlags() while enabled, else NONE.
    virtual InputFlag GetInputFlags() const { return InputEnabled() ? InputFlags() : InputFlag::NONE; }

    // Whether the handler is in one of the input manager's lists.
    bool registered = false;
    // Set when the handler's object is being destroyed; derived handlers read it to stop work.
    bool shouldDestroy = false;

protected:
    // Creation: enables the handler (through SetInputEnabled) and registers it.
    void Awake() override;
    // Destruction: marks shouldDestroy and, when registered, unregisters.
    void OnDestroy() override;
    // On quit the lists are left alone by the destructions that follow.
    void OnApplicationQuit() override { registered = false; }

private:
    bool inputEnabled = false;
};

} // namespace game
