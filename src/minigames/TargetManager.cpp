#include "src/minigames/TargetManager.h"

#include "src/menus/ScreenDirector.h"
#include "src/minigames/Target.h"
#include "src/minigames/ZapWidget.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace game {
namespace {

// "$hasWave" as a truth value; anything else, undefined included, is false.
bool WaveAwaited() {
    const std::string value = InvariantNumber::ToLower(Memory::Get("$hasWave", false).Text());
    return value == "true" || value == "1";
}

} // namespace

bool TargetManager::IsRegistered(const Target* target) const {
    return target != nullptr && std::any_of(targets.begin(), targets.end(),
                                            [target](const auto& ref) { return ref.Get() == target; });
}

void TargetManager::RegisterTarget(Target* target) {
    if (target == nullptr || IsRegistered(target) || Installed<ScreenDirector>::Get().GuiRoot() == nullptr) {
        return;
    }
    targets.emplace_back(target);
}

void TargetManager::UnregisterTarget(Target* target, bool killed) {
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [target](const auto& ref) { return ref.Get() == target; });
    if (found == targets.end()) {
        return;
    }
    targets.erase(found);
    if (killed) {
        minigames::Fire(onKill);
    }
}

void TargetManager::RegisterHit() {
    if (ZapWidget* widget = zapWidget.Get()) {
        widget->Hit();
    }
    minigames::Fire(onHit);
}

void TargetManager::TargetHit() {
    minigames::Fire(onTargetHit);
}

void TargetManager::Clear(bool destroy) {
    active = false;
    waitingForWave = false;
    onClear = nullptr;
    onHit = nullptr;
    onKill = nullptr;
    const std::vector<engine::Ref<Target>> cleared = std::move(targets);
    targets.clear();
    if (destroy) {
        for (const auto& ref : cleared) {
            if (Target* target = ref.Get()) {
                GetScene().Destroy(&target->GetObject());
            }
        }
    }
    CloseGrid();
}

void TargetManager::CloseGrid() {
    if (ZapWidget* widget = zapWidget.Get()) {
        MenuManager::PopMenuIf(widget);
        GetScene().Destroy(&widget->GetObject());
    }
    zapWidget = nullptr;
}

void TargetManager::Update() {
    if (!active || Installed<ScreenDirector>::Get().Paused()) {
        return;
    }
    // A target whose object was destroyed under it is gone from the game.
    std::erase_if(targets, [](const auto& ref) { return ref.Get() == nullptr; });
    if (!targets.empty()) {
        waitingForWave = false;
        return;
    }
    if (waitingForWave) {
        return;
    }
    minigames::Fire(onClear);
    if (!active) {
        // The clearing dialogue ended the game itself.
        return;
    }
    if (WaveAwaited()) {
        waitingForWave = true;
        return;
    }
    active = false;
    CloseGrid();
}

} // namespace game
