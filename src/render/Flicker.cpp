/*
 * Adds up frame time and, once the sum exceeds the shown snapshot's time, moves on to the next
 * one, wrapping at the end of the list. Start shows the first snapshot, which also sets the delay
 * that Step compares with.
 */
#include "src/render/Flicker.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/templates/ComponentRegistry.h"

namespace game {

void Flicker::FlickerSnapshot::DescribeFields(engine::RecordTable<FlickerSnapshot>& table) {
    table.Field("color", &FlickerSnapshot::color).Field("time", &FlickerSnapshot::time);
}

void Flicker::Start() {
    sprite = GetObject().GetComponent<TazzleSprite>();
    if (!Snapshots.empty()) {
        Show(Snapshots.front());
    }
}

void Flicker::Update() {
    Step(GetTime().Delta());
}

void Flicker::Step(float deltaSeconds) {
    if (Snapshots.empty()) {
        return;
    }
    timer += deltaSeconds;
    if (timer > currentDelay) {
        // The excess is dropped: each snapshot shows for at least its time, frame by frame.
        timer = 0;
        // With three snapshots, index 2 goes to (2 + 1) % 3 = 0. The empty check above keeps this
        // from dividing by zero.
        currentSnapshot = (currentSnapshot + 1) % static_cast<int>(Snapshots.size());
        Show(Snapshots[static_cast<std::size_t>(currentSnapshot)]);
    }
}

void Flicker::Show(const FlickerSnapshot& snapshot) {
    if (TazzleSprite* shown = sprite.Get()) {
        shown->SetTintColor(snapshot.color);
    }
    currentDelay = snapshot.time;
}

void Flicker::Register() {
    engine::RegisterComponent<Flicker>("Flicker").Field("Snapshots", &Flicker::Snapshots);
}

} // namespace game
