#include "src/state/Manager.h"

#include <string>

namespace game {

engine::Object* Manager::FindOrCreateServiceObject(std::string_view name) {
    engine::Scene& scene = engine::Scene::Current();
    if (engine::Object* existing = scene.Find(name)) {
        return existing;
    }
    engine::Object* managers = scene.Find("Managers");
    if (managers == nullptr) {
        managers = scene.CreateObject("Managers");
    }
    return scene.CreateObject(std::string(name), managers);
}

} // namespace game
