// The shooting grid: a set menu whose items are the cells of a grid laid over the set. The player
// moves a reticle over the cells (pointer or directions) and fires at the selected cell; every
// registered target whose hit area overlaps the cell is struck. Made from the template
// "Menus/ZapGrid" by the story's `zapGrid` tag; the target manager reports the outcomes.
#pragma once

#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <functional>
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
    // Played when the player is hit, and when a shot strikes something or nothing.
    std::string playerHit;
    float playerHitVolume = 1;
    std::string hitSound;
    std::string missSound;
    float lastTriggerSelectTime = -1000;

    // Makes this the manager's grid; shows it and builds its menu (pushed at the end of the frame)
    // when push is set, else hides it.
    void Setup(bool push);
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

    static void Register();

protected:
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
    void LinkCells();
};

} // namespace game
