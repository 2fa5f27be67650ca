#include "src/state/Manager.h"

#include "engine/platform/Log.h"

#include <cstdlib>
#include <string>

namespace game {

engine::Object* Manager::ServiceObject(engine::Scene& scene, std::string_view name) {
    // Start-up is the one place that looks a service's object up by name: content may place one
    // (the achievements sit below theirs).
    if (engine::Object* placed = scene.Find(name)) {
        scene.DontDestroyOnLoad(&placed->Root());
        return placed;
    }
    engine::Object* root = servicesRoot.Get();
    if (root == nullptr) {
        root = scene.Find("Managers");
        if (root == nullptr) {
            root = scene.CreateObject("Managers");
        }
        scene.DontDestroyOnLoad(root);
        servicesRoot = engine::Ref<engine::Object>(root);
    }
    return scene.CreateObject(std::string(name), root);
}

void Manager::NotRunning(std::string_view name) {
    engine::LogError("service " + std::string(name) +
                     " asked for while it is not running (before start-up or after teardown)");
    std::abort();
}

void Manager::ReportStartedTwice(std::string_view name) {
    engine::LogError("service " + std::string(name) + " started twice; the running one stays");
}

void Manager::StopAll() {
    // Each service is destroyed while the ones started before it still run (its own OnDestroy and
    // its children's may reach them), then unbound.
    std::vector<RunningService> stopping;
    stopping.swap(running);
    for (auto it = stopping.rbegin(); it != stopping.rend(); ++it) {
        Manager* service = it->service.Get();
        if (service != nullptr) {
            service->GetScene().DestroyImmediate(&service->GetObject());
        }
        it->unbind();
    }
    if (engine::Object* root = servicesRoot.Get()) {
        root->GetScene().DestroyImmediate(root);
    }
    servicesRoot = {};
}

std::vector<std::string_view> Manager::RunningNames() {
    std::vector<std::string_view> names;
    for (const RunningService& entry : running) {
        names.push_back(entry.name);
    }
    return names;
}

} // namespace game
