// The shooting game's service: the registry of targets and the hub of the game's outcomes. While a
// game runs (`active`) it watches the targets once per frame; when none is left it reports
// `onClear` once and either waits for the story's next wave ("$hasWave" true; the story adds it with
// `addTarget`) or ends the game, closing the grid. The five outcome slots are bound by the story's
// `zapGrid` tag to dialogue requests.
#pragma once

#include "src/minigames/detail/Outcome.h"
#include "src/state/Manager.h"

#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace game {

class Target;
class ZapWidget;

class TargetManager : public Manager {
public:
    static constexpr std::string_view ObjectName = "TargetManager";
    static TargetManager& Instance() { return GetInstance<TargetManager>(); }
    // The bound service, or nullptr while none lives (objects being torn down must not make one).
    static TargetManager* Existing() {
        TargetManager* bound = GetInstanceOrNull<TargetManager>();
        return bound != nullptr && !bound->IsDestroyed() ? bound : nullptr;
    }

    void Init() override {}

    // The running grid, or none.
    engine::Ref<ZapWidget> zapWidget;
    // Registered targets, in registration order.
    std::vector<engine::Ref<Target>> targets;
    // A game runs: the targets are watched.
    bool active = false;
    // The targets ran out and the next wave is awaited.
    bool waitingForWave = false;
    // No targets left; the player is hit; a target is killed; a shot that counts as fired; a target
    // lost a hitpoint.
    Outcome onClear;
    Outcome onHit;
    Outcome onKill;
    Outcome onFire;
    Outcome onTargetHit;

    // Adds a target once; ignored while no GUI root is loaded.
    void RegisterTarget(Target* target);
    // Takes a registered target out; with killed, `onKill` runs.
    void UnregisterTarget(Target* target, bool killed);
    bool IsRegistered(const Target* target) const;
    // The player is hit: the grid shows it, then `onHit` runs.
    void RegisterHit();
    // A target lost a hitpoint: `onTargetHit` runs.
    void TargetHit();
    // Ends a game: not active, no wave awaited, onClear, onHit and onKill unbound (the next zapGrid
    // tag with a path rebinds all five), the targets forgotten (their objects destroyed when destroy
    // is set), the grid popped off the menu stack and destroyed. A second Clear does nothing more.
    void Clear(bool destroy);

protected:
    void Update() override;

private:
    void CloseGrid();

};

} // namespace game
