// Flicker: the sprite's tint steps through the snapshots, each held for at least its time, wrapping.
#include "src/render/Flicker.h"

#include "tests/render/SpriteFixtures.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using game::Flicker;

struct FlickerCase {
    const char* label;
    double frameStep;
    std::vector<float> times;
    // Frames each snapshot is shown, in order from the first, over two laps.
    std::vector<int> shown;
};

void PrintTo(const FlickerCase& c, std::ostream* out) {
    *out << c.label;
}

class FlickerTest : public ::testing::TestWithParam<FlickerCase> {};

TEST_P(FlickerTest, HoldsEachSnapshotAtLeastItsTime) {
    const FlickerCase& c = GetParam();
    rendertest::SpriteScene scene;
    scene.stepper.SetStep(c.frameStep);
    auto* flicker = scene.object->AddComponent<Flicker>();
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (std::size_t i = 0; i < c.times.size(); ++i) {
        flicker->Snapshots.push_back({colours[i], c.times[i]});
    }
    // Frame 1 starts it on the first snapshot (and steps it once).
    std::vector<int> shown;
    std::vector<int> which;
    for (int frame = 0; frame < 400 && shown.size() <= c.shown.size(); ++frame) {
        scene.stepper.Step();
        if (shown.empty() || flicker->currentSnapshot != which.back()) {
            shown.push_back(0);
            which.push_back(flicker->currentSnapshot);
            EXPECT_EQ(scene.sprite->tintColor, colours[flicker->currentSnapshot]);
        }
        ++shown.back();
    }
    shown.resize(c.shown.size());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(which.front(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Snapshots, FlickerTest,
    ::testing::Values(
        // 0.11 s at 60 frames: the timer passes it in the 7th frame after a change; the excess is
        // dropped. The first snapshot loses one frame: the start and the first step share a frame.
        FlickerCase{"sixty frames", 1.0 / 60, {0.11f, 0.21f}, {6, 13, 7, 13}},
        FlickerCase{"ten frames", 0.1, {0.15f, 0.05f, 0.25f}, {1, 1, 3, 2, 1, 3}},
        FlickerCase{"a single snapshot wraps onto itself", 0.1, {0.15f}, {400}}),
    [](const auto& info) { return rendertest::CaseName(info.param.label); });

TEST(FlickerEmptyTest, WithoutSnapshotsTheTintStays) {
    rendertest::SpriteScene scene;
    scene.sprite->SetTintColor({0.5f, 0.5f, 0.5f, 1});
    scene.object->AddComponent<Flicker>();
    scene.stepper.Step(30);
    EXPECT_EQ(scene.sprite->tintColor, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

} // namespace
