// One frame of the shooting grid with 30 active targets, each running a graph of waiting, moving
// between the cells of a 3 x 3 movement grid and shooting back: the manager's step of every target,
// the draws of the next behaviour, the walks and the sprites' animations.
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/input/CursorCollider.h"
#include "src/minigames/Target.h"
#include "src/minigames/TargetBehaviors.h"
#include "src/minigames/TargetManager.h"
#include "src/render/RenderComponents.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/support/GameServices.h"

#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderTypes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Sets up a shooting grid once, then times single steps of it. The constructor fills the shared
// target manager with linked cells, adds the targets to the stepper's scene, each with its own
// three behaviours, and activates the manager. Waiting leads to moving or shooting, and both lead
// back to waiting, so the graph has no end state. The benchmark then only calls Step, and the grid
// must stay alive for as long as the manager's state is read.
struct TargetGrid {
    explicit TargetGrid(int count) {
        engine::RegisterRenderTypes();
        game::RegisterRenderComponents();
        // A fixed seed, set before any target exists, makes the random draws start from the same
        // point on each run.
        engine::Random::SeedShared(3);
        gui = stepper.Scene().CreateObject("GUI")->AddComponent<game::GUIObjects>();
        game::SceneManager::Instance().TakeGuiPieces(gui);
        game::TargetManager& manager = game::TargetManager::Instance();
        // Nine cells 24 units apart, linked along rows and columns.
        game::TargetManager::MovementCell* cells[3][3] = {};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                auto cell = std::make_unique<game::TargetManager::MovementCell>();
                cell->position = {24.0f * static_cast<float>(column), 24.0f * static_cast<float>(row)};
                // The raw pointer stays valid after the move below: the manager's list takes
                // ownership of the cell, and only the unique_ptr moves when that list grows.
                cells[row][column] = cell.get();
                manager.movementGrid.push_back(std::move(cell));
            }
        }
        // Linking needs a second pass, since a cell's right and up neighbours come later in the
        // order of creation. Up means the next row, as y grows with the row. Edges get null: the
        // cell at row 0, column 0 has no left or down, but has right and up.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                game::TargetManager::MovementCell& cell = *cells[row][column];
                cell.left = column > 0 ? cells[row][column - 1] : nullptr;
                cell.right = column < 2 ? cells[row][column + 1] : nullptr;
                cell.down = row > 0 ? cells[row - 1][column] : nullptr;
                cell.up = row < 2 ? cells[row + 1][column] : nullptr;
            }
        }
        for (int i = 0; i < count; ++i) {
            engine::Object* object = stepper.Scene().CreateObject("Target" + std::to_string(i));
            // Targets fill the cells row by row and start over after nine, 4 units in from the
            // cell's position. Target 10 gets column 1 and row 0, so (28, 4), the same place as
            // target 1.
            object->SetPosition(
                {static_cast<float>((i % 3) * 24 + 4), static_cast<float>((i / 3 % 3) * 24 + 4), 0});
            auto* sprite = object->AddComponent<game::TazzleSprite>();
            sprite->spriteSheet = sheet;
            sprite->SetSprite("Walker");
            game::CursorCollider::OwnOrBox(*object, {8, 8}, {4, 4});
            auto* wait = object->AddComponent<game::TargetStatic>();
            auto* move = object->AddComponent<game::TargetMove>();
            auto* shoot = object->AddComponent<game::TargetShoot>();
            wait->minTimeForBehavior = 0.1f;
            wait->maxTimeForBehavior = 0.5f;
            wait->idle = {{{"walk", 0}}};
            wait->behaviors = {{move, 2}, {shoot, 0}};
            move->canOverlap = true;
            move->speed = 4;
            move->behaviors = {{wait, 1}};
            // Equal bounds leave no spread, so shooting has a fixed time, unlike the 0.1 to 0.5 of
            // waiting.
            shoot->minTimeForBehavior = shoot->maxTimeForBehavior = 0.2f;
            shoot->fire = {{{"once", 0}}};
            shoot->behaviors = {{wait, 1}};
            auto* target = object->AddComponent<game::Target>();
            target->sprite = sprite;
            target->startingBehavior = wait;
        }
        manager.active = true;
        // The first step runs here, outside the timed loop, so one-off work of a first frame is
        // not measured.
        stepper.Step();
    }
    testsupport::ServiceFrames stepper;
    std::shared_ptr<game::TazzleSpriteSheet> sheet = rendertest::MakeSheet();
    game::GUIObjects* gui = nullptr;
};

void BM_TargetGridFrame(benchmark::State& state) {
    TargetGrid grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        grid.stepper.Step();
    }
    state.counters["targets"] = static_cast<double>(game::TargetManager::Instance().targets.size());
}
BENCHMARK(BM_TargetGridFrame)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
