// Instantiating a 200-object template (and reading it), the cost of opening a menu or a set.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateTypes.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Measures reading a menu template and copying it into a scene as two separate costs. Both
// benchmarks register the component type first and take the same generated JSON, so their results
// describe the same menu. One parses the text anew on every pass; the other parses it once and
// then instantiates that one template repeatedly.
class Item : public engine::Component {
public:
    std::string label;
    float speed = 0;
    engine::Vector3 offset;
    std::vector<int> frames;
    // Given in the JSON as an object's name, such as "Row7", but held here as a pointer.
    engine::Object* anchor = nullptr;
};

void Register() {
    engine::RegisterTemplateTypes();
    engine::RegisterComponent<Item>("BenchItem")
        .Field("label", &Item::label)
        .Field("speed", &Item::speed)
        .Field("offset", &Item::offset)
        .Field("frames", &Item::frames)
        .Field("anchor", &Item::anchor);
}

// A root with a header and 18 rows of 10 items: 200 objects, each with one component whose
// fields include a reference to its row.
std::string MenuJson() {
    nlohmann::json root = {
        {"name", "Menu"}, {"components", nlohmann::json::array()}, {"children", nlohmann::json::array()}};
    root["children"].push_back({{"name", "Header"}});
    for (int row = 0; row < 18; ++row) {
        nlohmann::json rowNode = {{"name", "Row" + std::to_string(row)},
                                  {"children", nlohmann::json::array()}};
        for (int i = 0; i < 10; ++i) {
            // Item 3 of row 2 lands at (48, -24, 0). The extra braces around the component make a
            // list with one object in it.
            rowNode["children"].push_back({{"name", "Item" + std::to_string(i)},
                                           {"position", {i * 16, row * -12, 0}},
                                           {"components",
                                            {{{"type", "BenchItem"},
                                              {"label", "item " + std::to_string(i)},
                                              {"speed", 1.5},
                                              {"offset", {1, 2, 3}},
                                              {"frames", {1, 2, 3, 4}},
                                              {"anchor", "Row" + std::to_string(row)}}}}});
        }
        root["children"].push_back(rowNode);
    }
    // The total is 1 root, 1 header, 18 rows and 180 items, which makes 200.
    return root.dump();
}

void BM_InstantiateTemplate(benchmark::State& state) {
    Register();
    auto parsed = engine::Template::Parse(MenuJson(), "Menus/Bench.json");
    if (!parsed) {
        state.SkipWithError(parsed.Error().c_str());
        return;
    }
    // Only a reference into the parse result, so `parsed` has to outlive the loop.
    const engine::Template& menu = *parsed.Value();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    for (auto _ : state) {
        engine::Object* copy = scene.Instantiate(menu);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        // Each copy is removed while the clock is stopped, so teardown is not counted and the
        // scene does not grow from one pass to the next.
        scene.DestroyImmediate(copy);
        scene.FlushDestroys();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(menu.ObjectCount()) + " objects");
    engine::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_ParseTemplate(benchmark::State& state) {
    Register();
    const std::string json = MenuJson();
    for (auto _ : state) {
        // The result goes out of scope at the end of each pass, so freeing the template is part of
        // the measured time.
        auto parsed = engine::Template::Parse(json, "Menus/Bench.json");
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseTemplate)->Unit(benchmark::kMicrosecond);

} // namespace
