// The shooting grid: a set menu whose items are the cells of a grid laid over the set. The player
// moves a reticle over the cells (pointer or directions) and fires at the selected cell; every
// registered target whose hit area overlaps the cell is struck, unless it is in cover. Made from the
// template "Menus/ZapGrid" by the story's `zapGrid` tag; the target manager reports the outcomes.
// Each cell's set tag lists its neighbours by hand (its manual layout); the target manager builds its
// movement grid from a copy of the same template, so targets walk the links the reticle follows.
#pragma once

#include "src/minigames/TargetBehavior.h"
#include "src/minigames/TargetManager.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class S>
class RecordTable;
}

namespace game {

class TazzleSprite;

class ZapWidget : public SetMenu {
public:
    static constexpr std::string_view TEMPLATE = "Menus/ZapGrid";
    // Seconds of game time between two accepted shots.
    static constexpr float SHOT_INTERVAL = 0.1f;
    static constexpr std::string_view OUT_OF_CHARGE_SOUND = "Operating System Click";

    // One cell of the grid: its object and where the reticle sits on it.
    struct ZapCell {
        engine::Object* sprite = nullptr;
        engine::Vector3 offset;
        static void DescribeFields(engine::RecordTable<ZapCell>& table);
    };
    // The sound of a shot by the highest hit type it struck (none: a miss).
    struct HitSound {
        TargetBehavior::HitType hitType = TargetBehavior::HitType::none;
        std::string sound;
        float volume = 1;
        static void DescribeFields(engine::RecordTable<HitSound>& table);
    };

    // Pointer callbacks are accepted.
    bool takeInput = true;
    std::vector<ZapCell> cells;
    // The aiming mark; its sprite plays "shoot" and "lowcharge".
    engine::Object* reticle = nullptr;
    // Parent of the meters; moved to the other side of the screen unless the GUI is mirrored.
    engine::Object* UI = nullptr;
    // The meters: each plays the animation named after its variable's value; hidden until used.
    TazzleSprite* health = nullptr;
    TazzleSprite* charge = nullptr;
    // Variables of the health and charge values (whole numbers 0 to 10); empty: not used.
    std::string healthVariable;
    std::string chargeVariable;
    // Set at the end of Setup.
    bool setup = false;
    // Played when the player is hit.
    std::string playerHit;
    float playerHitVolume = 1;
    // The list to fill with movement cells while building the manager's grid; none otherwise.
    TargetManager::MovementGrid* movementGrid = nullptr;
    std::map<const SetMenuItem*, TargetManager::MovementCell*> movementDict;
    std::vector<HitSound> hitSounds;
    std::map<TargetBehavior::HitType, HitSound> hitSoundDict;
    float lastTriggerSelectTime = -1000;

    // Makes this the manager's grid; shows it and builds its menu (pushed at the end of the frame)
    // when push is set, else hides it.
    void Setup(bool push);
    // The same, filling the movement grid with one cell per grid cell (linked as the cells are).
    void Setup(bool push, TargetManager::MovementGrid* grid);
    // Selects the cell named "center".
    void SelectCenter();
    // The player is hit: the sound, and every cell plays "hit".
    void Hit();
    // Adds to the health or charge variable, kept within 0 to 10; nothing when it is not named.
    void AddHealth(int boost);
    void AddCharge(int boost);

    bool BuildSetMenu(const std::string& tag, bool push) override;
    void OnPush() override;
    void SetRollover(const std::string&) override {}
    // The reticle goes to the selected cell; hidden with nothing selected.
    void HighlightSelection(bool playSound) override;
    // Fires at the selected cell.
    void TriggerSelected() override;
    // Directions move the reticle along the cells' links, select fires.
    void HandleInput(const InputEvent& inputEvent) override;

    static void Register();

protected:
    void Start() override;
    // Once set up, the meters follow their variables.
    void Update() override;

private:
    bool OutOfCharge() const;
    // Shows the meter the first time it is found hidden (placed by place), then plays the
    // animation named by the variable's value, from its first picture.
    static void ShowMeter(TazzleSprite* meter, const std::string& variable, bool& placed,
                          const std::function<void(engine::Object&)>& place);
    bool healthPlaced = false;
    bool chargePlaced = false;
    // The charge the meter last showed; each new value is logged, for the runs that wait on it.
    std::string shownCharge;
    void LinkCells();
    void LinkNearest(SetMenuItem& item);
};

} // namespace game
