// The shooting game's service: the registry of targets and the hub of the game's outcomes. It knows
// which cell of the movement grid each target is in. While a game runs (`active`) it steps every
// target once per frame; when none is left it reports
// `onClear` once and either waits for the story's next wave ("$hasWave" true; the story adds it with
// `addTarget`) or ends the game, closing the grid. The five outcome slots are bound by the story's
// `zapGrid` tag to dialogue requests.
#pragma once

#include "src/minigames/detail/Outcome.h"
#include "src/state/Manager.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <map>
#include <memory>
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

    // One cell of the grid the targets move on: where it is (world x and y of the grid's cell, without
    // the GUI's offset), its neighbours, and the targets in it (several may share a cell).
    struct MovementCell {
        engine::Vector2 position;
        MovementCell* left = nullptr;
        MovementCell* right = nullptr;
        MovementCell* up = nullptr;
        MovementCell* down = nullptr;
        std::vector<engine::Ref<Target>> targets;
    };
    using MovementGrid = std::vector<std::unique_ptr<MovementCell>>;

    void Init() override;
    // Builds the movement grid, once per run, from a throw-away copy of the grid template; the grid
    // tag asks for it before the first grid opens, and the targets registered so far take their
    // cells then. Nothing while the content has no grid template.
    void EnsureMovementGrid();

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

    // Each registered target's cell.
    std::map<const Target*, MovementCell*> targetCell;
    // The grid's cells, built once; empty while the content has no grid template.
    MovementGrid movementGrid;

    // Adds a target once and puts it in the cell nearest to it; ignored while no GUI root is loaded
    // (and while the movement grid is being built: the template copy's own targets take no part).
    void RegisterTarget(Target* target);
    // Takes a registered target out; with killed, `onKill` runs.
    void UnregisterTarget(Target* target, bool killed);
    // The same with a dying target's effects: with bombDamage every registered target takes a hit
    // first; a health boost and a recharge go to the grid's meters.
    void UnregisterTarget(Target* target, bool killed, bool bombDamage, int healthBoost, int recharge);
    bool IsRegistered(const Target* target) const;
    // The player is hit: the grid shows it, then `onHit` runs.
    void RegisterHit();
    void RegisterHit(Target* target);
    MovementCell* CurrentCell(const Target* target) const;
    // Moves the target from its cell to the given one.
    void SwitchCells(Target* target, MovementCell* cell);
    // A target lost a hitpoint: `onTargetHit` runs.
    void TargetHit();
    // The same, for a caller that names the target that lost the hitpoint; `onTargetHit` takes no
    // argument, so the target only identifies the report. A target's own hits use the form above.
    void TargetHit(Target* target);
    // Ends a game: not active, no wave awaited, the five outcomes unbound, the targets forgotten
    // (their objects destroyed when destroy is set) and gone from their cells, the grid popped off
    // the menu stack and destroyed. A second Clear does nothing more.
    void Clear(bool destroy);

protected:
    void Update() override;

private:
    void CloseGrid();
    void PlaceInNearestCell(Target* target);
    void LeaveCell(const Target* target);
    // The movement grid is being built from its template copy.
    bool buildingGrid = false;
    bool gridBuilt = false;
};

} // namespace game
