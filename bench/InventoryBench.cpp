// Opening the whole inventory: reading which of the catalogue's items are held, making an item object
// for each with its picture, showing the screen and its backing panel, and building the grid's menu
// items with their hit areas and wrapping neighbours (each item against every other, five searches
// per item). Forty held items fill four rows.
#include "src/flow/Game.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/menus/InventoryMenu.h"
#include "src/render/RenderComponents.h"
#include "src/state/Manager.h"
#include "src/state/Memory.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/support/FrameStepper.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct InventoryScene {
    explicit InventoryScene(int items) {
        engine::RegisterRenderTypes();
        game::RegisterRenderComponents();
        game::StartManagers(stepper.Scene());
        engine::Object* object = stepper.Scene().CreateObject("Inventory");
        inventory = object->AddComponent<game::InventoryMenu>();
        inventory->itemSheet = sheet;
        for (int k = 0; k < 4; ++k) {
            engine::Object* panel = stepper.Scene().CreateObject("Backing" + std::to_string(k), object);
            auto* box = panel->AddComponent<game::BoxCollider2D>();
            box->size = {204, 24 + 20.0f * static_cast<float>(k)};
            auto* area = panel->AddComponent<game::CursorCollider>();
            area->Colliders.emplace_back(box);
            inventory->backing.emplace_back(area);
        }
        for (int i = 0; i < items; ++i) {
            const std::string id = "$item" + std::to_string(i);
            inventory->catalogue.push_back({id, "use" + std::to_string(i), "Item", "Walker", "Look."});
            game::Memory::Set(id, true);
        }
        stepper.Step();
    }
    ~InventoryScene() { game::Manager::StopAll(); }

    test::FrameStepper stepper;
    std::shared_ptr<game::TazzleSpriteSheet> sheet = rendertest::MakeSheet();
    game::InventoryMenu* inventory = nullptr;
};

void BM_InventoryOpenWhole(benchmark::State& state) {
    InventoryScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.inventory->Create(nullptr);
        benchmark::DoNotOptimize(s.inventory->menuItems.size());
        state.PauseTiming();
        // The items are destroyed at the end of the frame, as when the player leaves.
        s.inventory->Clear();
        s.stepper.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InventoryOpenWhole)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
