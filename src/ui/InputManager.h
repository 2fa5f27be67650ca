// The per-frame input dispatch service. For now it holds the switch that blocks input around
// transitions; sampling and dispatch to the input handlers grow here.
#pragma once

#include "src/state/Manager.h"

#include <string_view>

namespace game {

class InputManager : public Manager {
public:
    static constexpr std::string_view ObjectName = "InputManager";
    static InputManager& Instance() { return GetInstance<InputManager>(instance); }

    // While blocked, taps and presses do not reach the menus (the scene director's hook gets them).
    // Set by the scene director, the block/unblock tags, keyboards, mini-games and menus.
    static bool Blocked() { return blocked; }
    static void SetBlocked(bool value) { blocked = value; }

    void Init() override {}

private:
    static inline engine::Ref<InputManager> instance;
    static inline bool blocked = false;
};

} // namespace game
