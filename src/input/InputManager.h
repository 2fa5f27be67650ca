// The per-frame input dispatch service. Once per frame, after all other per-frame work (its
// LateUpdate), it samples the pointer (mouse or touch) and the Escape key, turns presses into
// gestures (tap, hold, release, drag, swipe, two-touch skip), packs the frame into one InputEvent and
// hands it to every registered InputHandler whose mask shares a bit with it: first the ordinary
// handlers in registration order, then those of the interaction menu. While input is Blocked only
// pointer movement reaches the handlers; every other event goes to the scene director's hook
// (InputDirector::SendBlockedInput), which lets the player skip a cutscene.
#pragma once

#include "src/input/CursorEvent.h"
#include "src/input/InputEvent.h"
#include "src/input/InputFlag.h"
#include "src/input/InputHandler.h"
#include "src/state/Manager.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
struct InputState;
}

namespace game {

class InputManager : public Manager {
public:
    static constexpr std::string_view ObjectName = "InputManager";
    static InputManager& Instance() { return GetInstance<InputManager>(); }

    // While blocked, taps and presses do not reach the handlers (the scene director's hook gets
    // them); pointer movement still does, as MOVE alone. Set by the scene director, the block and
    // unblock tags, keyboards, mini-games and menus around transitions.
    static bool Blocked() { return blocked; }
    static void SetBlocked(bool value) { blocked = value; }

    // Called by the handler base when a handler is created and destroyed. Both do nothing while the
    // application shuts down. Registering files the handler in the interaction menu's list when
    // IsInteractionMenuHandler, else in the ordinary list (a second registration lists it twice);
    // unregistering removes its first occurrence from each list.
    static void RegisterHandler(InputHandler* handler);
    static void UnregisterHandler(InputHandler* handler);
    // Every registered handler of the list leaves and joins again, in the given order: each goes last
    // in the list that registering chooses now, as unregistering and registering each in turn would
    // (for handlers listed once; a handler listed twice keeps one entry). One pass over the lists.
    static void RegisterAgain(const std::vector<InputHandler*>& handlers);
    // True for the interaction menu itself and for every handler on its object or below it.
    static bool IsInteractionMenuHandler(const InputHandler& handler);

    // Puts the pointer on a world position until the real pointer moves: the next event's
    // MousePosition is that point, and the jump gives no MOVE.
    void SetVirtualMousePosition(engine::Vector3 position);
    // The pointer's screen position (pixels, origin bottom left): the first touch when a touch is
    // down, else the mouse; z 0.
    engine::Vector3 MouseInputPosition() const;

    // The world position of the pointer as of the last dispatch, z 0.
    engine::Vector3 MousePosition;
    // An offset in screen pixels added to the real pointer; a real movement resets it.
    engine::Vector2 VirtualMousePosition;
    // Set by every pointer press and movement, never cleared.
    bool UsingKeyboard = false;
    // Directional navigation in use: cleared by every pointer press and movement, set by nothing here.
    bool DPad = false;
    // With the right button held, every frame of a press ends it at once (rapid taps).
    bool TurboMouse = false;
    // Read by the set menu, cleared by the text menu.
    bool ReplaceSelectWithTap = false;

    // One place in a handler list: the handler as registered, and whether it still lives.
    struct HandlerEntry {
        InputHandler* handler = nullptr;
        engine::Ref<InputHandler> life;
        // The handler, or null once it was destroyed.
        InputHandler* Get() const { return life.Get(); }
    };
    // The handler lists, in dispatch order.
    const std::vector<HandlerEntry>& Handlers() const { return _handlers; }
    const std::vector<HandlerEntry>& InteractionMenuHandlers() const { return _interactionMenuHandlers; }
    // The press being recognised, or null between presses.
    const CursorEvent* CurrentPress() const { return _cursorEvent.get(); }

    // Samples this frame's input into its event (null when the frame has none) and dispatches it.
    // The service's LateUpdate calls it once per frame; tests may call it directly.
    void DispatchFrame();
    // This frame's event after DispatchFrame, or null when the frame had none.
    const InputEvent* LastEvent() const { return lastEvent; }

    // Reads this state instead of the engine's input (engine::Input::State()); null restores it.
    // Tests drive touches and buttons frame by frame with it.
    static void SetInputSource(const engine::InputState* state) { inputSource = state; }
    // This frame's input as the manager reads it: the test source when one is set.
    static const engine::InputState& State();

    void Init() override;

    // A scene may carry an object named "InputManager" with this component to switch TurboMouse
    // or ReplaceSelectWithTap on.
    static void Register();

protected:
    void LateUpdate() override { DispatchFrame(); }
    void OnDestroy() override;

private:
    // Gesture sampling: this frame's event, or null.
    InputEvent* GetInput();
    InputEvent* GetCursorInput(InputFlag flags);
    void Dispatch(std::vector<HandlerEntry>& handlers, const InputEvent& event);
    engine::Vector3 ScreenToWorld(engine::Vector3 screen) const;

    std::vector<HandlerEntry> _handlers;
    std::vector<HandlerEntry> _interactionMenuHandlers;
    std::unique_ptr<CursorEvent> _cursorEvent;
    // A press that ended this frame; kept until the next frame so handlers can read it.
    std::unique_ptr<CursorEvent> endedPress;
    // The event of a frame without a press (Escape, movement).
    std::optional<InputEvent> frameEvent;
    InputEvent* lastEvent = nullptr;
    engine::Vector3 _lastMousePosition;
    engine::Vector3 _lastActualMousePousition;

    static inline bool blocked = false;
    static inline const engine::InputState* inputSource = nullptr;
};

} // namespace game
