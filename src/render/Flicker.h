// Cycles its object's sprite tint through timed colour snapshots (a flickering lamp, a warning light).
#pragma once

#include "src/render/TazzleSprite.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/FieldCodec.h"

#include <vector>

namespace game {

class Flicker : public engine::Component {
public:
    // One colour, held for `time` seconds.
    struct FlickerSnapshot {
        engine::Color color;
        float time = 0;

        static void DescribeFields(engine::RecordTable<FlickerSnapshot>& table);
    };

    // Set in the scenes; without snapshots the flicker does nothing.
    std::vector<FlickerSnapshot> Snapshots;
    // The object's sprite, taken at start.
    engine::Ref<TazzleSprite> sprite;
    // Seconds the current snapshot lasts, and how long it has been shown.
    float currentDelay = 0;
    float timer = 0;
    int currentSnapshot = 0;

    // One frame's step on `deltaSeconds` of frame time (Update passes the frame's delta).
    void Step(float deltaSeconds);

    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    void Show(const FlickerSnapshot& snapshot);
};

} // namespace game
