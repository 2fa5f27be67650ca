// The one object-pool overlord: knows every pool and routes hand-outs and take-backs to them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "src/audio/VintrelSpawnPool.h"

#include <string_view>
#include <vector>

namespace game::Vintrel::SpawnSystem {

// Lives for the whole run (its object is kept across scene loads from its start on). Every look-up
// but doesPoolExist warns "--- Pool system not yet ready - could cause problems!" before the start
// has run, and still works on whatever lists exist. Failures are log lines and answer nullptr.
class VintrelSpawnPoolOverlord : public engine::Component {
public:
    // The one overlord; set when it is created, cleared when it is destroyed.
    static VintrelSpawnPoolOverlord* singleton;

    // The pools, in order; filled by pre-generation.
    std::vector<VintrelSpawnPool*> masterPoolList;
    bool initialPoolGenerationCompleted = false;
    bool poolSystemReady = false;

    VintrelSpawnPoolOverlord();
    ~VintrelSpawnPoolOverlord() override;

    // From the first pool with an entry of that id, at the origin (the sound service's form).
    engine::Object* getObjectFromPool(std::string_view prefabId);
    engine::Object* getObjectFromPool(std::string_view prefabId, engine::Vector3 position, float rotation);
    engine::Object* getObjectFromPool(engine::Object* prefab, engine::Vector3 position, float rotation);
    // From the pool with that id.
    engine::Object* getObjectFromPool(std::string_view poolId, std::string_view prefabId);
    engine::Object* getObjectFromPool(std::string_view poolId, engine::Object* prefab);

    void returnObjectToPool(engine::Object* object);
    VintrelSpawnPool* getSpawnPool(std::string_view poolId);
    bool doesPoolExist(std::string_view poolId) const;

    // Rebuilds the pool list from the pools on this object and its active descendants, and makes
    // every pool's stock at once.
    void preGenerateSpawnPools();
    void removeSpawnPool(VintrelSpawnPool* pool, bool keepObjects = false);
    void addSpawnPoolForEditor(VintrelSpawnPool* pool);
    // The routine form of generation (the game does not start it).
    engine::Routine generateSpawnPools();
    engine::Routine addSpawnPool(VintrelSpawnPool* pool);

protected:
    void Start() override;

private:
    void WarnWhenNotReady() const;
    std::vector<VintrelSpawnPool*> CollectPools() const;
};

} // namespace game::Vintrel::SpawnSystem
