#include "src/ui/MenuKeys.h"

#include "src/input/InputEvent.h"
#include "src/input/InputManager.h"
#include "src/ui/Menu.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/templates/ComponentRegistry.h"

#include <array>
#include <utility>

namespace game {
namespace {

struct KeyFlag {
    engine::Key key;
    InputFlag flag;
};

const std::array<KeyFlag, 8>& KeyTable() {
    static const std::array<KeyFlag, 8> table = [] {
        auto named = [](const char* name) {
            return engine::KeyFromName(name).value_or(0);
        };
        return std::array<KeyFlag, 8>{{
            {named("Up"), InputFlag::UP},
            {named("Down"), InputFlag::DOWN},
            {named("Left"), InputFlag::LEFT},
            {named("Right"), InputFlag::RIGHT},
            {engine::keys::Return(), InputFlag::SELECT},
            {engine::keys::KeypadEnter(), InputFlag::SELECT},
            {engine::keys::Space(), InputFlag::SELECT},
            {engine::keys::Backspace(), InputFlag::BACK},
        }};
    }();
    return table;
}

} // namespace

InputFlag MenuKeys::FlagsOf(const engine::InputState& input) {
    InputFlag flags = InputFlag::NONE;
    for (const KeyFlag& entry : KeyTable()) {
        if (input.GetKeyDown(entry.key)) {
            flags |= entry.flag;
        }
    }
    return flags;
}

void MenuKeys::Update() {
    const InputFlag flags = FlagsOf(InputManager::State());
    if (!Any(flags) || InputManager::Blocked()) {
        return;
    }
    Menu* menu = MenuManager::ActiveMenu();
    if (menu == nullptr || !Any(menu->GetInputFlags() & flags)) {
        return;
    }
    InputEvent event(flags);
    const engine::Vector3 pointer = InputManager::Instance().MousePosition;
    event.MousePosition = {pointer.x, pointer.y};
    GetScene().Guarded(*menu, "HandleInput", [&] { menu->HandleInput(event); });
}

void MenuKeys::Register() {
    engine::RegisterComponent<MenuKeys>("MenuKeys");
}

} // namespace game
