#include "src/input/InputManager.h"

#include "src/input/InputDirector.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <typeinfo>

namespace game {

namespace {

// Touches still on the screen (an ended touch stays listed in the frame it ended).
int TouchesDown(const engine::InputState& input) {
    return static_cast<int>(
        std::count_if(input.touches.begin(), input.touches.end(),
                      [](const engine::Touch& t) { return t.phase != engine::TouchPhase::Ended; }));
}

void NotePointerUse() {
    Memory::Set("$computerKeyboard", true);
}

} // namespace

void InputManager::Init() {
    _handlers.clear();
    _interactionMenuHandlers.clear();
}

const engine::InputState& InputManager::State() {
    return inputSource ? *inputSource : engine::Input::State();
}

void InputManager::RegisterHandler(InputHandler* handler) {
    if (handler == nullptr || ShuttingDown()) {
        return;
    }
    InputManager& manager = Instance();
    auto& list = IsInteractionMenuHandler(*handler) ? manager._interactionMenuHandlers : manager._handlers;
    list.push_back({handler, engine::Ref<InputHandler>(handler)});
    handler->registered = true;
}

void InputManager::UnregisterHandler(InputHandler* handler) {
    if (handler == nullptr || ShuttingDown()) {
        return;
    }
    // Only a live service holds lists; a handler outliving it has nothing to leave.
    if (InputManager* manager = GetInstanceOrNull<InputManager>(); manager != nullptr && !manager->IsDestroyed()) {
        // By address: a handler being destroyed no longer answers through its Ref.
        for (auto* list : {&manager->_handlers, &manager->_interactionMenuHandlers}) {
            auto it = std::find_if(list->begin(), list->end(),
                                   [&](const HandlerEntry& entry) { return entry.handler == handler; });
            if (it != list->end()) {
                list->erase(it);
            }
        }
    }
    handler->registered = false;
}

void InputManager::RegisterAgain(const std::vector<InputHandler*>& handlers) {
    if (ShuttingDown()) {
        return;
    }
    std::vector<InputHandler*> leaving;
    leaving.reserve(handlers.size());
    for (InputHandler* handler : handlers) {
        if (handler != nullptr && handler->registered) {
            leaving.push_back(handler);
        }
    }
    if (leaving.empty()) {
        return;
    }
    std::vector<InputHandler*> sorted = leaving;
    std::sort(sorted.begin(), sorted.end());
    if (InputManager* manager = GetInstanceOrNull<InputManager>();
        manager != nullptr && !manager->IsDestroyed()) {
        for (auto* list : {&manager->_handlers, &manager->_interactionMenuHandlers}) {
            std::erase_if(*list, [&](const HandlerEntry& entry) {
                return std::binary_search(sorted.begin(), sorted.end(), entry.handler);
            });
        }
    }
    for (InputHandler* handler : leaving) {
        handler->registered = false;
    }
    // The ring is a handler of its own type and whatever lies on its object or below it: handlers of
    // one type, each alone on its object, under one parent, lie alike, and the answer for the first
    // of a run of them serves the rest (a text's click regions are such a run).
    const InputHandler* asked = nullptr;
    bool inRing = false;
    auto alone = [](const InputHandler& handler) {
        return handler.GetObject().Components().size() == 1;
    };
    for (InputHandler* handler : leaving) {
        if (handler->registered) {
            continue;
        }
        const bool sameAsAsked = asked != nullptr && alone(*handler) && typeid(*handler) == typeid(*asked) &&
                                 handler->GetObject().Parent() == asked->GetObject().Parent();
        if (!sameAsAsked) {
            inRing = IsInteractionMenuHandler(*handler);
            asked = alone(*handler) ? handler : nullptr;
        }
        InputManager& manager = Instance();
        auto& list = inRing ? manager._interactionMenuHandlers : manager._handlers;
        list.push_back({handler, engine::Ref<InputHandler>(handler)});
        handler->registered = true;
    }
}

bool InputManager::IsInteractionMenuHandler(const InputHandler& handler) {
    // The ring is a menu of the folders above; without a director to ask (a scene of input alone)
    // there is none, and every handler is an ordinary one.
    InputDirector* director = Installed<InputDirector>::GetOrNull();
    return director != nullptr && director->InInteractionMenu(handler);
}

void InputManager::OnDestroy() {
    for (auto* list : {&_handlers, &_interactionMenuHandlers}) {
        for (const HandlerEntry& entry : *list) {
            if (InputHandler* handler = entry.Get()) {
                handler->registered = false;
            }
        }
        list->clear();
    }
}

engine::Vector3 InputManager::MouseInputPosition() const {
    const engine::InputState& input = State();
    if (!input.touches.empty()) {
        const engine::Vector2 p = input.touches.front().position;
        return {p.x, p.y, 0};
    }
    return {input.mousePosition.x, input.mousePosition.y, 0};
}

engine::Vector3 InputManager::ScreenToWorld(engine::Vector3 screen) const {
    // Without a camera (headless tests of the dispatch) screen and world coincide.
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
        return {world.x, world.y, 0};
    }
    return {screen.x, screen.y, 0};
}

void InputManager::SetVirtualMousePosition(engine::Vector3 position) {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector3 s = camera ? camera->WorldToScreenPoint(position) : position;
    const engine::Vector3 real = MouseInputPosition();
    VirtualMousePosition = {s.x - real.x, s.y - real.y};
    _lastMousePosition = ScreenToWorld({real.x + VirtualMousePosition.x, real.y + VirtualMousePosition.y, 0});
}

InputEvent* InputManager::GetCursorInput(InputFlag flags) {
    const engine::InputState& input = State();
    const int touches = TouchesDown(input);
    const bool leftHeld = input.GetMouseButton(engine::MouseButton::Left);
    const bool rightHeld = input.GetMouseButton(engine::MouseButton::Right);
    const bool active = leftHeld || touches > 0 || input.GetMouseButtonDown(engine::MouseButton::Right);
    endedPress.reset();

    if (!active) {
        if (!_cursorEvent) {
            return nullptr;
        }
        endedPress = std::move(_cursorEvent);
        endedPress->End(flags);
        return endedPress.get();
    }

    UsingKeyboard = true;
    DPad = false;
    NotePointerUse();
    if (touches == 2 && input.touches.size() == 2 &&
        std::all_of(input.touches.begin(), input.touches.end(),
                    [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Stationary; })) {
        flags |= InputFlag::SKIP;
    }
    if (input.GetMouseButtonDown(engine::MouseButton::Left) || rightHeld ||
        (touches > 0 && input.touches.front().phase == engine::TouchPhase::Began)) {
        flags |= InputFlag::MOUSE_DOWN;
    }

    const engine::Vector3 position = MouseInputPosition();
    if (_cursorEvent) {
        _cursorEvent->Update(flags, position, GetTime().Delta());
        if (TurboMouse && rightHeld) {
            endedPress = std::move(_cursorEvent);
            endedPress->End(flags);
            return endedPress.get();
        }
        return _cursorEvent.get();
    }
    _cursorEvent =
        std::make_unique<CursorEvent>(flags, position, static_cast<float>(engine::Screen::Width()));
    return _cursorEvent.get();
}

InputEvent* InputManager::GetInput() {
    InputFlag flags = InputFlag::NONE;
    if (State().GetKeyDown(engine::keys::Escape())) {
        flags = InputFlag::PAUSE;
    }
    InputEvent* result = GetCursorInput(flags);

    const engine::Vector3 p = MouseInputPosition();
    if (p != _lastActualMousePousition) {
        UsingKeyboard = true;
        NotePointerUse();
        VirtualMousePosition = {0, 0};
    }
    const engine::Vector3 w = ScreenToWorld({p.x + VirtualMousePosition.x, p.y + VirtualMousePosition.y, 0});
    if (w != _lastMousePosition) {
        _lastMousePosition = w;
        _lastActualMousePousition = p;
        flags |= InputFlag::MOVE;
        DPad = false;
    }

    // A press carries its own flags, so this frame's MOVE reaches handlers only between presses.
    if (result == nullptr) {
        if (!Any(flags)) {
            return nullptr;
        }
        frameEvent.emplace(flags);
        result = &*frameEvent;
    }
    result->MousePosition = {_lastMousePosition.x, _lastMousePosition.y};
    MousePosition = {_lastMousePosition.x, _lastMousePosition.y, 0};
    return result;
}

void InputManager::DispatchFrame() {
    lastEvent = GetInput();
    if (lastEvent == nullptr) {
        return;
    }
    InputEvent& event = *lastEvent;
    if (Blocked()) {
        if (!event.HasFlag(InputFlag::MOVE)) {
            // Without a director no cutscene plays that the event could end: it goes nowhere.
            if (InputDirector* director = Installed<InputDirector>::GetOrNull()) {
                director->SendBlockedInput(event);
            }
            return;
        }
        event.SetFlags(InputFlag::MOVE);
    }
    Dispatch(_handlers, event);
    Dispatch(_interactionMenuHandlers, event);
}

void InputManager::Dispatch(std::vector<HandlerEntry>& handlers, const InputEvent& event) {
    // By index, reading the count each pass: handlers registered during the dispatch are reached in
    // this same frame.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        InputHandler* handler = handlers[i].Get();
        if (handler == nullptr || handler->IsDestroyed()) {
            continue;
        }
        if (Any(handler->GetInputFlags() & event.Flags)) {
            // One failing handler is logged and the others still get the event.
            GetScene().Guarded(*handler, "HandleInput", [&] { handler->HandleInput(event); });
        }
    }
}

void InputManager::Register() {
    engine::RegisterComponent<InputManager>("InputManager")
        .Field("TurboMouse", &InputManager::TurboMouse)
        .Field("ReplaceSelectWithTap", &InputManager::ReplaceSelectWithTap);
}

} // namespace game
