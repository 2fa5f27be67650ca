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
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

#include <algorithm>
#include <limits>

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

void TargetManager::Init() {
    // The movement grid is built on its first need (EnsureMovementGrid, before the first grid
    // opens): setting up the grid's copy asks the scene director, which starts after this service.
}

void TargetManager::EnsureMovementGrid() {
    if (gridBuilt) {
        return;
    }
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    const std::string path(ZapWidget::TEMPLATE);
    if (resources == nullptr || !resources->Exists<engine::Template>(path)) {
        return;
    }
    const std::shared_ptr<const engine::Template> source = resources->Load<engine::Template>(path);
    if (!source) {
        return;
    }
    gridBuilt = true;
    // The copy is only read for its cells: its targets stay out of the game, and the running grid,
    // if any, stays the manager's grid.
    buildingGrid = true;
    const engine::Ref<ZapWidget> running = zapWidget;
    engine::Object* copy = GetScene().Instantiate(*source, engine::Vector3{0, 0, -25}, 0);
    if (ZapWidget* widget = copy != nullptr ? copy->GetComponent<ZapWidget>() : nullptr) {
        widget->Setup(false, &movementGrid);
    } else {
        engine::LogWarning("--- TargetManager: " + path +
                           " has no ZapWidget; the targets stay where they are");
    }
    if (copy != nullptr) {
        GetScene().DestroyImmediate(copy);
    }
    zapWidget = running;
    buildingGrid = false;
    // Targets that came before the grid take their cells now.
    for (const auto& ref : targets) {
        if (Target* target = ref.Get(); target != nullptr && CurrentCell(target) == nullptr) {
            PlaceInNearestCell(target);
        }
    }
}

void TargetManager::RegisterTarget(Target* target) {
    if (target == nullptr || buildingGrid || IsRegistered(target) ||
        Installed<ScreenDirector>::Get().GuiRoot() == nullptr) {
        return;
    }
    targets.emplace_back(target);
    PlaceInNearestCell(target);
}

void TargetManager::PlaceInNearestCell(Target* target) {
    // The nearest cell by squared distance; the first in grid order wins a tie.
    const engine::Vector2 offset = Installed<ScreenDirector>::Get().GuiOffset();
    const engine::Vector3 at = target->GetObject().Position();
    MovementCell* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& cell : movementGrid) {
        const float dx = cell->position.x + offset.x - at.x;
        const float dy = cell->position.y + offset.y - at.y;
        const float distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = cell.get();
        }
    }
    if (nearest != nullptr) {
        SwitchCells(target, nearest);
    }
}

void TargetManager::UnregisterTarget(Target* target, bool killed) {
    UnregisterTarget(target, killed, false, 0, 0);
}

void TargetManager::UnregisterTarget(Target* target, bool killed, bool bombDamage, int healthBoost,
                                     int recharge) {
    if (!IsRegistered(target)) {
        return;
    }
    const engine::Ref<Target> self(target);
    if (bombDamage) {
        const std::vector<engine::Ref<Target>> struck = targets;
        for (const auto& ref : struck) {
            if (Target* other = ref.Get()) {
                other->Hit();
            }
        }
    }
    if (ZapWidget* widget = zapWidget.Get()) {
        if (healthBoost != 0) {
            widget->AddHealth(healthBoost);
        }
        if (recharge != 0) {
            widget->AddCharge(recharge);
        }
    }
    // The bomb's hits may have taken it out already (or its object).
    if (!self || !IsRegistered(target)) {
        return;
    }
    LeaveCell(target);
    std::erase_if(targets, [target](const auto& ref) { return ref.Get() == target; });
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

void TargetManager::RegisterHit(Target*) {
    RegisterHit();
}

TargetManager::MovementCell* TargetManager::CurrentCell(const Target* target) const {
    const auto found = targetCell.find(target);
    return found != targetCell.end() ? found->second : nullptr;
}

void TargetManager::LeaveCell(const Target* target) {
    if (MovementCell* cell = CurrentCell(target)) {
        std::erase_if(cell->targets, [target](const auto& ref) { return ref.Get() == target || !ref; });
    }
    targetCell.erase(target);
}

void TargetManager::SwitchCells(Target* target, MovementCell* cell) {
    LeaveCell(target);
    if (cell != nullptr) {
        cell->targets.emplace_back(target);
        targetCell[target] = cell;
    }
}

void TargetManager::TargetHit() {
    minigames::Fire(onTargetHit);
}

void TargetManager::TargetHit(Target*) {
    TargetHit();
}

void TargetManager::Clear(bool destroy) {
    active = false;
    waitingForWave = false;
    onClear = nullptr;
    onHit = nullptr;
    onKill = nullptr;
    onFire = nullptr;
    onTargetHit = nullptr;
    const std::vector<engine::Ref<Target>> cleared = std::move(targets);
    targets.clear();
    targetCell.clear();
    for (const auto& cell : movementGrid) {
        cell->targets.clear();
    }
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
        // Out of the stack wherever it lies: the dialogue that ends the grid stands above it, and a
        // closed grid left under it would take the input back when that dialogue pops.
        MenuManager::RemoveMenu(widget);
        GetScene().Destroy(&widget->GetObject());
        // Tests and input scripts wait on the grid's end, whichever way it came.
        engine::Log("--- shooting grid closed");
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
        // The count is read again at each step: a target that leaves during the pass makes the next
        // one wait a frame.
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (Target* target = targets[i].Get()) {
                target->UpdateTarget();
            }
            if (!active) {
                return;
            }
        }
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
