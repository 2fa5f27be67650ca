/*
 * Routes hand-outs and take-backs of pooled objects: the list of pools is walked in order, and the
 * first pool that claims the id, template or object, or bears the requested pool id, gets the
 * call. Generation fills that list and Start prepares what is in it, so the list has to be filled
 * before Start runs. Generation comes in two forms over the same list, one that finishes within
 * the call and one that is awaited pool by pool.
 */
#include "src/audio/VintrelSpawnPoolOverlord.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <string>

namespace game::Vintrel::SpawnSystem {

VintrelSpawnPoolOverlord* VintrelSpawnPoolOverlord::singleton = nullptr;

// The newest overlord takes over the pointer, even when an earlier one is still alive.
VintrelSpawnPoolOverlord::VintrelSpawnPoolOverlord() {
    singleton = this;
}

VintrelSpawnPoolOverlord::~VintrelSpawnPoolOverlord() {
    // An overlord that has been replaced must not clear its successor's pointer.
    if (singleton == this) {
        singleton = nullptr;
    }
}

void VintrelSpawnPoolOverlord::Start() {
    GetScene().DontDestroyOnLoad(&GetObject());
    // Only pools listed at this moment are set up; Start does not search for pools itself. An
    // empty list still ends with the system marked ready.
    for (VintrelSpawnPool* pool : masterPoolList) {
        pool->setupPoolForRuntime();
    }
    poolSystemReady = true;
}

void VintrelSpawnPoolOverlord::WarnWhenNotReady() const {
    if (!poolSystemReady) {
        engine::LogWarning("--- Pool system not yet ready - could cause problems!");
    }
}

// The first pool that claims the id decides the result. If pools A and B both hold the id "spark"
// and A comes first, A is asked and its answer is final: a nullptr from A is returned as it is,
// without trying B.
engine::Object* VintrelSpawnPoolOverlord::getObjectFromPool(std::string_view prefabId) {
    WarnWhenNotReady();
    for (VintrelSpawnPool* pool : masterPoolList) {
        if (pool->isObjectMine(prefabId)) {
            engine::Object* object = pool->getObjFromPool(prefabId);
            // A refusal at the entry's limit has logged its own error.
            return object;
        }
    }
    engine::LogError("--- ERROR:: Failed to getObjectFromPool for prefab id " + std::string(prefabId));
    return nullptr;
}

engine::Object* VintrelSpawnPoolOverlord::getObjectFromPool(std::string_view prefabId,
                                                            engine::Vector3 position, float rotation) {
    WarnWhenNotReady();
    for (VintrelSpawnPool* pool : masterPoolList) {
        if (pool->isObjectMine(prefabId)) {
            return pool->getObjFromPool(prefabId, position, rotation);
        }
    }
    engine::LogError("--- getObjectFromPool:: failed to find a pool with prefabid " + std::string(prefabId));
    return nullptr;
}

// A null prefab is still offered to the pools; if none claims it, the log line says "null" instead
// of reading a name through the pointer.
engine::Object* VintrelSpawnPoolOverlord::getObjectFromPool(engine::Object* prefab, engine::Vector3 position,
                                                            float rotation) {
    WarnWhenNotReady();
    for (VintrelSpawnPool* pool : masterPoolList) {
        if (pool->isPrefabMine(prefab)) {
            return pool->getObjFromPool(prefab, position, rotation);
        }
    }
    engine::LogError("--- getObjectFromPool:: failed to find a pool with prefabObject " +
                     (prefab ? prefab->Name() : std::string("null")));
    return nullptr;
}

engine::Object* VintrelSpawnPoolOverlord::getObjectFromPool(std::string_view poolId,
                                                            std::string_view prefabId) {
    // getSpawnPool gives the not-ready warning, so this form does not call WarnWhenNotReady
    // itself; a second call would log it twice.
    VintrelSpawnPool* pool = getSpawnPool(poolId);
    if (pool == nullptr) {
        engine::LogError("--- ERROR: No pool could be found with id " + std::string(poolId));
        return nullptr;
    }
    return pool->getObjFromPool(prefabId);
}

engine::Object* VintrelSpawnPoolOverlord::getObjectFromPool(std::string_view poolId, engine::Object* prefab) {
    VintrelSpawnPool* pool = getSpawnPool(poolId);
    if (pool == nullptr) {
        engine::LogError("--- ERROR: No pool could be found with id " + std::string(poolId));
        return nullptr;
    }
    return pool->getObjFromPool(prefab);
}

void VintrelSpawnPoolOverlord::returnObjectToPool(engine::Object* object) {
    WarnWhenNotReady();
    if (object == nullptr) {
        engine::LogError("--- returnObjectToPool:: cannot remove a null entry!");
        return;
    }
    // The search stops at the first owner, so an object is handed back to one pool only.
    for (VintrelSpawnPool* pool : masterPoolList) {
        if (pool->isObjectMine(object)) {
            pool->returnObjToPool(object);
            return;
        }
    }
    engine::LogError("--- ERROR: No spawn pool could be found to return object " + object->Name());
    // The rename comes after the log line, which therefore still shows the object's real name. The
    // object is otherwise left as it was, and the caller gets no result to test.
    object->SetName("FAIL");
}

VintrelSpawnPool* VintrelSpawnPoolOverlord::getSpawnPool(std::string_view poolId) {
    WarnWhenNotReady();
    for (VintrelSpawnPool* pool : masterPoolList) {
        // Ids must match exactly, including case; when two pools share an id, the earlier one in
        // the list is found.
        if (pool->poolId == poolId) {
            return pool;
        }
    }
    return nullptr;
}

bool VintrelSpawnPoolOverlord::doesPoolExist(std::string_view poolId) const {
    return std::any_of(masterPoolList.begin(), masterPoolList.end(),
                       [&](const VintrelSpawnPool* pool) { return pool->poolId == poolId; });
}

std::vector<VintrelSpawnPool*> VintrelSpawnPoolOverlord::CollectPools() const {
    return GetObject().GetComponentsInChildren<VintrelSpawnPool>(false);
}

void VintrelSpawnPoolOverlord::preGenerateSpawnPools() {
    // The loops below run over this separate list because removeSpawnPool erases from
    // masterPoolList, which would upset a loop over that list itself.
    const std::vector<VintrelSpawnPool*> pools = CollectPools();
    for (VintrelSpawnPool* pool : pools) {
        removeSpawnPool(pool);
    }
    // This drops pools that were still listed but are no longer found under this object: with A, B
    // and C listed and only A and B found, C goes here.
    masterPoolList.clear();
    for (VintrelSpawnPool* pool : pools) {
        addSpawnPoolForEditor(pool);
    }
}

// Removes every occurrence of the pool from the list. A pool that is not listed leaves the list
// unchanged but still has its generated entries cleared. The pool must not be null.
void VintrelSpawnPoolOverlord::removeSpawnPool(VintrelSpawnPool* pool, bool /*keepObjects*/) {
    masterPoolList.erase(std::remove(masterPoolList.begin(), masterPoolList.end(), pool),
                         masterPoolList.end());
    pool->clearGeneratedPoolEntries();
}

void VintrelSpawnPoolOverlord::addSpawnPoolForEditor(VintrelSpawnPool* pool) {
    engine::Log("--- Adding Spawn Pool: " + pool->poolId);
    masterPoolList.push_back(pool);
    pool->generateObjectPoolForEditor();
}

engine::Routine VintrelSpawnPoolOverlord::generateSpawnPools() {
    if (initialPoolGenerationCompleted) {
        engine::LogWarning("--- Initial spawn pools already generated.");
        co_return;
    }
    const std::vector<VintrelSpawnPool*> pools = CollectPools();
    if (pools.empty()) {
        engine::LogWarning("--- No spawn pools to generate!");
    } else {
        engine::Log("--- Found " + std::to_string(pools.size()) + " spawn pools to generate.");
    }
    // Pools are generated one after another: the next is listed only once the previous one's
    // routine has finished.
    for (VintrelSpawnPool* pool : pools) {
        co_await addSpawnPool(pool);
    }
    // Raised after the last pool, and also when no pools were found, so a later run stops at the
    // check above.
    initialPoolGenerationCompleted = true;
}

engine::Routine VintrelSpawnPoolOverlord::addSpawnPool(VintrelSpawnPool* pool) {
    engine::Log("--- Adding Spawn Pool: " + pool->poolId);
    // The pool is listed before its stock is made, so look-ups can already reach it while
    // generation is being awaited.
    masterPoolList.push_back(pool);
    co_await pool->generateObjectPool();
}

} // namespace game::Vintrel::SpawnSystem
