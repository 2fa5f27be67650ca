#include "src/ui/MenuKeys.h"

#include "src/input/InputEvent.h"
#include "src/input/InputManager.h"
#include "src/ui/Menu.h"
#include "src/ui/MenuManager.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/templates/ComponentRegistry.h"

#include <array>
#include <cstdint>
#include <utility>

namespace game {
namespace {

struct KeyFlag {
    engine::Key key;
    InputFlag flag;
};

engine::Key Named(const char* name) {
    return engine::KeyFromName(name).value_or(0);
}

// Keys that give their flag on the frame they are pressed.
const std::array<KeyFlag, 13>& PressTable() {
    static const std::array<KeyFlag, 13> table{{
        {Named("Up"), InputFlag::UP},
        {Named("Down"), InputFlag::DOWN},
        {Named("Left"), InputFlag::LEFT},
        {Named("Right"), InputFlag::RIGHT},
        {engine::keys::Return(), InputFlag::SELECT},
        {engine::keys::KeypadEnter(), InputFlag::SELECT},
        {engine::keys::Space(), InputFlag::SELECT},
        {engine::keys::Backspace(), InputFlag::BACK},
        // Keys no text entry types: the shoulders, the triggers' first frame, and a back that the
        // text-entry keyboards take as leaving rather than as deleting a character.
        {Named("PageUp"), InputFlag::LEFT_SHOULDER},
        {Named("PageDown"), InputFlag::RIGHT_SHOULDER},
        {Named("Home"), InputFlag::LEFT_TRIGGER},
        {Named("End"), InputFlag::RIGHT_TRIGGER},
        {Named("Tab"), InputFlag::BACK_NO_KB},
    }};
    return table;
}

// Keys that give their flag on every frame they are held: the triggers held.
const std::array<KeyFlag, 2>& HoldTable() {
    static const std::array<KeyFlag, 2> table{{
        {Named("Home"), InputFlag::LEFT_TRIGGER_HOLD},
        {Named("End"), InputFlag::RIGHT_TRIGGER_HOLD},
    }};
    return table;
}

struct PadFlag {
    engine::PadButton button;
    InputFlag flag;
};

// Pad buttons that give their flag on the frame they are pressed: the d-pad steers, the south face
// button confirms and the east one goes back, as on the pads' own menus; the shoulders and the
// triggers' first frame are the keys' Page Up/Down and Home/End, and Back (the small button left of
// the guide) is the back that text entry takes as leaving, as Tab is.
const std::array<PadFlag, 11>& PadPressTable() {
    using engine::PadButton;
    static const std::array<PadFlag, 11> table{{
        {PadButton::DpadUp, InputFlag::UP},
        {PadButton::DpadDown, InputFlag::DOWN},
        {PadButton::DpadLeft, InputFlag::LEFT},
        {PadButton::DpadRight, InputFlag::RIGHT},
        {PadButton::South, InputFlag::SELECT},
        {PadButton::East, InputFlag::BACK},
        {PadButton::LeftShoulder, InputFlag::LEFT_SHOULDER},
        {PadButton::RightShoulder, InputFlag::RIGHT_SHOULDER},
        {PadButton::LeftTrigger, InputFlag::LEFT_TRIGGER},
        {PadButton::RightTrigger, InputFlag::RIGHT_TRIGGER},
        {PadButton::Back, InputFlag::BACK_NO_KB},
    }};
    return table;
}

const std::array<PadFlag, 2>& PadHoldTable() {
    using engine::PadButton;
    static const std::array<PadFlag, 2> table{{
        {PadButton::LeftTrigger, InputFlag::LEFT_TRIGGER_HOLD},
        {PadButton::RightTrigger, InputFlag::RIGHT_TRIGGER_HOLD},
    }};
    return table;
}

} // namespace

InputFlag MenuKeys::FlagsOf(const engine::InputState& input) {
    InputFlag flags = InputFlag::NONE;
    for (const KeyFlag& entry : PressTable()) {
        if (input.GetKeyDown(entry.key)) {
            flags |= entry.flag;
        }
    }
    for (const KeyFlag& entry : HoldTable()) {
        if (input.GetKey(entry.key)) {
            flags |= entry.flag;
        }
    }
    for (const PadFlag& entry : PadPressTable()) {
        if (input.GetPadButtonDown(entry.button)) {
            flags |= entry.flag;
        }
    }
    for (const PadFlag& entry : PadHoldTable()) {
        if (input.GetPadButton(entry.button)) {
            flags |= entry.flag;
        }
    }
    return flags;
}

void MenuKeys::Update() {
    // A screen that brings its own keys into a scene that has them already: one hands them on.
    static std::int64_t handledFrame = -1;
    static const engine::Scene* handledScene = nullptr;
    if (handledFrame == GetTime().FrameCount() && handledScene == &GetScene()) {
        return;
    }
    handledFrame = GetTime().FrameCount();
    handledScene = &GetScene();
    InputFlag flags = FlagsOf(InputManager::State());
    if (!Any(flags) || InputManager::Blocked()) {
        return;
    }
    const engine::Vector3 pointer = InputManager::Instance().MousePosition;
    // A page being printed or held is the reader's business before the menus': its confirm prints
    // the rest or turns the page, as a tap does, and reaches no menu in the same press.
    if (Any(flags & InputFlag::SELECT) && SetMenu::dialogTypewriter != nullptr) {
        InputEvent select(InputFlag::SELECT);
        select.MousePosition = {pointer.x, pointer.y};
        bool taken = false;
        GetScene().Guarded(*this, "TakeKeyInput",
                           [&] { taken = SetMenu::dialogTypewriter->TakeKeyInput(select); });
        if (taken) {
            flags &= ~InputFlag::SELECT;
            if (!Any(flags)) {
                return;
            }
        }
    }
    Menu* menu = MenuManager::ActiveMenu();
    if (menu == nullptr || !Any(menu->GetInputFlags() & flags)) {
        return;
    }
    InputEvent event(flags);
    event.MousePosition = {pointer.x, pointer.y};
    GetScene().Guarded(*menu, "HandleInput", [&] { menu->HandleInput(event); });
}

void MenuKeys::Register() {
    engine::RegisterComponent<MenuKeys>("MenuKeys");
}

} // namespace game
