// One frame of a busy scene: 10,000 objects with an updating component and 1,000 routines.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 90 * GetTime().Delta(); }
};

class Waiter : public engine::Component {
public:
    int resumed = 0;
    engine::Routine Sleep() {
        co_await engine::Seconds(1e9);
        ++resumed;
    }
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame();
            ++resumed;
        }
    }
};

// Makes and destroys one object each frame, so the frame lists are rebuilt every frame.
class Churn : public engine::Component {
public:
    void Update() override {
        auto* made = GetScene().CreateObject("Spark");
        made->AddComponent<Spinner>();
        GetScene().Destroy(made);
    }
};

// Objects in groups of ten under a parent, like sets of sprites under set roots.
void BuildScene(engine::Scene& scene, int objects, int routines, bool routinesResume) {
    engine::Object* group = nullptr;
    for (int i = 0; i < objects; ++i) {
        if (i % 10 == 0) {
            group = scene.CreateObject("Group");
        }
        scene.CreateObject("Sprite", group)->AddComponent<Spinner>();
    }
    auto* host = scene.CreateObject("Routines");
    for (int i = 0; i < routines; ++i) {
        auto* waiter = host->AddComponent<Waiter>();
        waiter->StartRoutine(routinesResume ? waiter->EveryFrame() : waiter->Sleep());
    }
}

void BM_FrameOfABusyScene(benchmark::State& state) {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::Engine engine(scene);
    BuildScene(scene, 10000, 1000, state.range(0) == 1);
    if (state.range(0) == 2) {
        scene.CreateObject("Churn")->AddComponent<Churn>();
    }
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
    }
    const char* labels[] = {"routines wait", "routines resume every frame",
                            "an object made and destroyed each frame"};
    state.SetLabel(labels[state.range(0)]);
    engine::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameOfABusyScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
