/*
 * Builds the grid of cells the player aims at, resolves each shot against the registered targets
 * and shows the health and charge meters. Setup announces the grid to TargetManager and calls
 * BuildSetMenu, which turns `cells` into linked menu items and, when given a movement grid, fills
 * that with matching cells. After that, input moves `selected`, the reticle follows it through
 * HighlightSelection, and TriggerSelected fires at the selected cell. Health and charge live in
 * story variables, not in the widget: AddHealth and AddCharge write them, and Update reads them
 * again every frame.
 */
#include "src/minigames/ZapWidget.h"

#include "src/minigames/detail/GridInput.h"
#include "src/minigames/detail/ScreenItems.h"

#include "src/audio/AudioManager.h"
#include "src/input/CursorCollider.h"
#include "src/menus/ScreenDirector.h"
#include "src/minigames/Target.h"
#include "src/minigames/TargetManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetObject.h"

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace game {
namespace {

// A variable's whole number; an undefined or unreadable value counts as 0.
int WholeNumber(const std::string& variable) {
    return InvariantNumber::ParseInt(Memory::Get(variable, 0).Text()).value_or(0);
}

// Keeps the variable within 0 to 10: 8 with a boost of 5 becomes 10, and 3 with a boost of -7
// becomes 0. An undefined variable counts from 0, and an empty name means the grid has no such
// meter.
void AddClamped(const std::string& variable, int boost) {
    if (!variable.empty()) {
        Memory::Set(variable, std::clamp(WholeNumber(variable) + boost, 0, 10));
    }
}

void PlayIfNamed(const std::string& clip, float volume) {
    if (!clip.empty()) {
        AudioManager::Instance().PlaySound(clip, volume);
    }
}

} // namespace

void ZapWidget::ZapCell::DescribeFields(engine::RecordTable<ZapCell>& table) {
    table.Field("sprite", &ZapCell::sprite).Field("offset", &ZapCell::offset);
}

void ZapWidget::HitSound::DescribeFields(engine::RecordTable<HitSound>& table) {
    table.Field("hitType", &HitSound::hitType)
        .Field("sound", &HitSound::sound)
        .Field("volume", &HitSound::volume);
}

void ZapWidget::Register() {
    engine::RegisterComponent<ZapWidget>("ZapWidget")
        .Extends("SetMenu")
        .Field("takeInput", &ZapWidget::takeInput)
        .Field("cells", &ZapWidget::cells)
        .Field("reticle", &ZapWidget::reticle)
        .Field("UI", &ZapWidget::UI)
        .Field("health", &ZapWidget::health)
        .Field("charge", &ZapWidget::charge)
        .Field("healthVariable", &ZapWidget::healthVariable)
        .Field("chargeVariable", &ZapWidget::chargeVariable)
        .Field("playerHit", &ZapWidget::playerHit)
        .Field("playerHitVolume", &ZapWidget::playerHitVolume)
        .Field("hitSounds", &ZapWidget::hitSounds);
}

// Indexes the sounds by hit type for TriggerSelected. try_emplace keeps the first entry, so a
// later duplicate of a hit type has no effect.
void ZapWidget::Start() {
    for (const HitSound& entry : hitSounds) {
        hitSoundDict.try_emplace(entry.hitType, entry);
    }
}

void ZapWidget::Setup(bool push) {
    Setup(push, nullptr);
}

// movementGrid must be set before BuildSetMenu, which decides by it whether to create movement
// cells. `setup` is set last, so Update leaves the meters alone until the menu is built.
void ZapWidget::Setup(bool push, TargetManager::MovementGrid* grid) {
    TargetManager::Instance().zapWidget = this;
    movementGrid = grid;
    GetObject().SetActive(push);
    // Unless the GUI is flipped, the panel moves 265 units left of its present place: x 300
    // becomes 35.
    if (UI != nullptr && !Installed<ScreenDirector>::Get().GuiFlipped()) {
        UI->SetPosition(UI->Position() - engine::Vector3{265, 0, 0});
    }
    BuildSetMenu("", push);
    setup = true;
}

bool ZapWidget::BuildSetMenu(const std::string&, bool push) {
    // `selected` and the keys of movementDict are raw pointers to items that menuItems owns, so
    // all three are reset together; keeping any of them would leave dangling pointers.
    selected = nullptr;
    menuItems.clear();
    movementDict.clear();
    for (const ZapCell& cell : cells) {
        if (cell.sprite == nullptr) {
            continue;
        }
        engine::Object& object = *cell.sprite;
        const auto* sprite = object.GetComponent<TazzleSprite>();
        CursorCollider& area =
            minigames::EnsureHitArea(object, sprite ? static_cast<float>(sprite->pixelSizeX) : 1,
                                     sprite ? static_cast<float>(sprite->pixelSizeY) : 1);
        minigames::BindPointer(*this, area);
        menuItems.push_back(std::make_unique<SetMenuItem>(&object));
        if (movementGrid != nullptr) {
            auto movement = std::make_unique<TargetManager::MovementCell>();
            // World position plus the cell's offset: a sprite at (40, 20) with offset (0, 5) gives
            // a movement cell at (40, 25).
            const engine::Vector3 at = object.Position() + cell.offset;
            movement->position = {at.x, at.y};
            // The dictionary keeps a plain pointer while the grid takes ownership below. The cell
            // is on the heap, so its address holds when the grid's vector grows.
            movementDict[menuItems.back().get()] = movement.get();
            movementGrid->push_back(std::move(movement));
        }
    }
    // Links can be made only now, when every item exists; the movement cells then copy them.
    LinkCells();
    if (movementGrid != nullptr) {
        for (const auto& [item, movement] : movementDict) {
            // Translates an item link into a movement cell link. A null link is not in the
            // dictionary, so a missing neighbour stays null.
            auto cellOf = [this](const SetMenuItem* link) {
                const auto found = movementDict.find(link);
                return found != movementDict.end() ? found->second : nullptr;
            };
            movement->left = cellOf(item->left);
            movement->right = cellOf(item->right);
            movement->up = cellOf(item->up);
            movement->down = cellOf(item->down);
        }
    }
    // Sorting moves the owning pointers, not the items, so the links and dictionary keys made
    // above stay valid. Items that compare equal keep their listed order.
    std::stable_sort(menuItems.begin(), menuItems.end(),
                     [](const auto& a, const auto& b) { return SetMenuSorter()(a.get(), b.get()); });
    // No usable cell: nothing is selected or pushed, and the caller gets false.
    if (menuItems.empty()) {
        return false;
    }
    SelectCenter();
    if (push) {
        MenuManager::PushMenuNextFrame(this);
    }
    return true;
}

void ZapWidget::LinkCells() {
    for (const auto& item : menuItems) {
        if (const auto* setTag = item->Item()->GetComponent<SetObject>()) {
            // A cell with a set tag links by its manual layout only: in each direction the first
            // listed tag that is a cell of this grid, else nothing.
            const SetObject::Layout layout = setTag->ManualLayout();
            auto first = [this](const std::vector<const SetObject*>& entries) -> SetMenuItem* {
                for (const SetObject* entry : entries) {
                    if (SetMenuItem* found = MenuItemFromTag(entry)) {
                        return found;
                    }
                }
                return nullptr;
            };
            item->up = first(layout.up);
            item->down = first(layout.down);
            item->left = first(layout.left);
            item->right = first(layout.right);
            continue;
        }
        // A cell without one links to the nearest cell on its row (left, right) and its column (up,
        // down).
        LinkNearest(*item);
    }
}

// Offsets under 1 unit count as the same row or column. From (0, 0), cells at (30, 0) and (60,
// 0.5) are both to the right and the one at 30 wins; a cell at (30, 30) is diagonal and is passed
// over.
void ZapWidget::LinkNearest(SetMenuItem& item) {
    {
        const engine::Vector3 from = item.Item()->Position();
        // Nearest distance so far for left, right, up and down. Starting at the maximum lets the
        // first candidate win, and the strict comparison keeps the earlier of two equally near
        // cells.
        float best[4] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        for (const auto& other : menuItems) {
            if (other.get() == &item) {
                continue;
            }
            const engine::Vector3 to = other->Item()->Position();
            const float dx = to.x - from.x;
            const float dy = to.y - from.y;
            const bool sameRow = std::abs(dy) < 1;
            const bool sameColumn = std::abs(dx) < 1;
            auto take = [&](int slot, SetMenuItem*& link, float distance) {
                if (distance < best[slot]) {
                    best[slot] = distance;
                    link = other.get();
                }
            };
            if (sameRow && dx < 0) {
                take(0, item.left, -dx);
            } else if (sameRow && dx > 0) {
                take(1, item.right, dx);
            } else if (sameColumn && dy > 0) {
                take(2, item.up, dy);
            } else if (sameColumn && dy < 0) {
                take(3, item.down, -dy);
            }
        }
    }
}

// The middle cell is found by its object's name, "center"; if no cell has that name, the selection
// and the reticle stay as they are.
void ZapWidget::SelectCenter() {
    for (const auto& item : menuItems) {
        if (item->Item() != nullptr && item->Item()->Name() == "center") {
            selected = item.get();
            HighlightSelection(false);
            return;
        }
    }
}

// A grid with cells skips the base class's handling and starts at the center each time it is
// pushed.
void ZapWidget::OnPush() {
    if (menuItems.empty()) {
        SetMenu::OnPush();
        return;
    }
    SelectCenter();
}

void ZapWidget::HighlightSelection(bool) {
    if (reticle == nullptr) {
        return;
    }
    engine::Object* cellObject = selected != nullptr ? selected->Item() : nullptr;
    // With nothing selected the reticle is hidden, not left on its last cell.
    if (cellObject == nullptr) {
        reticle->SetActive(false);
        return;
    }
    engine::Vector3 offset;
    for (const ZapCell& cell : cells) {
        if (cell.sprite == cellObject) {
            offset = cell.offset;
        }
    }
    // The reticle becomes a child of the cell, so it must be parented before its local position is
    // set; the position is then relative to the new cell.
    reticle->SetParent(cellObject, false);
    reticle->SetLocalPosition({offset.x, offset.y, -1});
    reticle->SetActive(true);
}

// Without a charge variable shots are unlimited. With one, an undefined or unreadable value counts
// as 0 and so as empty.
bool ZapWidget::OutOfCharge() const {
    return !chargeVariable.empty() && WholeNumber(chargeVariable) <= 0;
}

// Fires one shot at the selected cell: it checks the interval, plays the reticle's animation,
// collects the struck targets, reports the shot and then applies the hits.
void ZapWidget::TriggerSelected() {
    engine::Object* cellObject = selected != nullptr ? selected->Item() : nullptr;
    if (cellObject == nullptr) {
        return;
    }
    const auto now = static_cast<float>(GetTime().Now());
    if (now - lastTriggerSelectTime < SHOT_INTERVAL) {
        return;
    }
    // Stamped before the charge check, so empty shots are held to the interval too. Presses
    // rejected above do not stamp it, so rapid pressing does not push back the next shot.
    lastTriggerSelectTime = now;

    const bool outOfCharge = OutOfCharge();
    if (outOfCharge) {
        AudioManager::Instance().PlaySound(std::string(OUT_OF_CHARGE_SOUND), 0.4f);
    }
    if (reticle != nullptr) {
        if (auto* sprite = reticle->GetComponent<TazzleSprite>()) {
            sprite->PlayNamedAnimation(outOfCharge ? "lowcharge" : "shoot");
        }
    }

    TargetManager& manager = TargetManager::Instance();
    const CursorCollider* cellArea = cellObject->GetComponent<CursorCollider>();
    // Targets are collected first and hit later, because a hit can unregister targets and so
    // change manager.targets during the loop.
    std::vector<engine::Ref<Target>> struck;
    bool paidHit = false;
    TargetBehavior::HitType loudest = TargetBehavior::HitType::none;
    for (const auto& ref : manager.targets) {
        Target* target = ref.Get();
        // Without charge a shot can still strike targets marked freeHit; targets in cover are
        // skipped in either case.
        if (target == nullptr || cellArea == nullptr || (outOfCharge && !target->freeHit) ||
            target->InCover()) {
            continue;
        }
        const auto* targetArea = target->GetObject().GetComponent<CursorCollider>();
        // A target with colliders is tested by its own area against the cell's area; one without
        // them is struck when its position lies inside the cell's area.
        const bool hit = targetArea != nullptr && !targetArea->Colliders.empty()
                             ? targetArea->Contains(*cellArea)
                             : cellArea->Contains(target->GetObject().Position());
        if (hit) {
            struck.push_back(ref);
            paidHit = paidHit || !target->freeHit;
            // The greatest hit type among the struck targets picks the one sound for the shot. It
            // is read here, before Hit can change the target's state.
            loudest = std::max(loudest, target->CurrentHitType());
        }
    }
    // A shot that strikes only free-hit targets does not count as fired.
    if (!manager.waitingForWave && (struck.empty() || paidHit)) {
        minigames::Fire(manager.onFire);
    }
    for (const auto& ref : struck) {
        // Checked again for each target, since the outcome above or an earlier hit may have
        // destroyed it.
        if (Target* target = ref.Get()) {
            target->Hit();
        }
    }
    if (!outOfCharge) {
        // After a miss the type is still `none`, so a sound plays only if hitSounds has an entry
        // for that type.
        if (const auto entry = hitSoundDict.find(loudest); entry != hitSoundDict.end()) {
            PlayIfNamed(entry->second.sound, entry->second.volume);
        }
    }
}

void ZapWidget::HandleInput(const InputEvent& inputEvent) {
    minigames::GridInput(*this, inputEvent, [this] { SelectCenter(); });
}

// Shows that the player was hit: the sound plays once, and every cell whose sprite has a "hit"
// animation plays it.
void ZapWidget::Hit() {
    PlayIfNamed(playerHit, playerHitVolume);
    for (const ZapCell& cell : cells) {
        if (cell.sprite == nullptr) {
            continue;
        }
        if (auto* sprite = cell.sprite->GetComponent<TazzleSprite>(); sprite && sprite->HasAnimation("hit")) {
            sprite->PlayNamedAnimation("hit");
        }
    }
}

void ZapWidget::Update() {
    if (!setup) {
        return;
    }
    // The meters are shifted only when one of the two is in use; with both variables named, they
    // keep the places the content gave them.
    const bool both = !healthVariable.empty() && !chargeVariable.empty();
    ShowMeter(health, healthVariable, healthPlaced, [both](engine::Object& meter) {
        if (!both) {
            // Relative to its present place, 8 units down: a local y of 20 becomes 12. The charge
            // meter below is instead set to a fixed spot.
            meter.SetLocalPosition(meter.LocalPosition() - engine::Vector3{0, 8, 0});
        }
    });
    ShowMeter(charge, chargeVariable, chargePlaced, [both](engine::Object& meter) {
        if (!both) {
            meter.SetLocalPosition({0, 7, 0});
        }
    });
    if (!chargeVariable.empty()) {
        // Compared with the last value shown, so the log gets a line per change and not one per
        // frame.
        if (std::string value = Memory::Get(chargeVariable, "").Text(); value != shownCharge) {
            engine::Log("--- shooting grid: the charge meter shows " + value);
            shownCharge = std::move(value);
        }
    }
}

// Called every frame, but `placed` lets the meter be switched on and positioned once. A meter that
// is already active is not moved.
void ZapWidget::ShowMeter(TazzleSprite* meter, const std::string& variable, bool& placed,
                          const std::function<void(engine::Object&)>& place) {
    if (meter == nullptr || variable.empty()) {
        return;
    }
    engine::Object& object = meter->GetObject();
    if (!placed && !object.ActiveSelf()) {
        placed = true;
        object.SetActive(true);
        place(object);
    }
    // The variable's text is itself the animation name: a value of 7 plays the animation called
    // "7".
    meter->PlayNamedAnimation(Memory::Get(variable, "").Text());
}

void ZapWidget::AddHealth(int boost) {
    AddClamped(healthVariable, boost);
}

void ZapWidget::AddCharge(int boost) {
    AddClamped(chargeVariable, boost);
}

} // namespace game
