// One template's stock in an object pool: the pre-made copies and the run-time lists handed out from.
#pragma once

#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace game::Vintrel::SpawnSystem {

// Plain data, owned by its pool. The objects are scene objects that the pool keeps for the whole run
// (pool objects are never destroyed during play), so the lists hold them by pointer.
struct VintrelSpawnPoolEntry {
    // The template that copies are made from; an entry without one is skipped by generation.
    engine::Object* myPrefab = nullptr;
    // How many copies pre-generation makes.
    int generationCount = 0;
    // The most objects (available plus in use) the entry may own; 0 or less means no limit.
    int generationLimit = 0;
    // The pre-made objects; absent until generation made some.
    std::optional<std::vector<engine::Object*>> availableObjectArray;
    // The id clients ask for this entry by.
    std::string prefabId;
    // Ready to hand out, front first; returned and new objects go to the back.
    std::vector<engine::Object*> runtimeAvailableObjectArray;
    // Handed out and not yet returned.
    std::vector<engine::Object*> runtimeInUseObjectArray;
};

} // namespace game::Vintrel::SpawnSystem
