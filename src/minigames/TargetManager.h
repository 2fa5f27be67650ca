// The shooting-game service. For now the part that the GUI reads: whether the grid runs and which
// screen shows it. Registering targets, the outcome slots and clearing grow here with the shooting
// game.
#pragma once

#include "src/state/Manager.h"

#include "engine/core/Ref.h"

#include <string_view>

namespace game {

class ZapWidget;

class TargetManager : public Manager {
public:
    static constexpr std::string_view ObjectName = "TargetManager";
    static TargetManager& Instance() { return GetInstance<TargetManager>(instance); }

    void Init() override {}

    // The grid runs.
    bool active = false;
    // The shooting screen: set when the screen is set up, none once the service is cleared.
    engine::Ref<ZapWidget> zapWidget;

private:
    static inline engine::Ref<TargetManager> instance;
};

} // namespace game
