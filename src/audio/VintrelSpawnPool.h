// An object pool: a component whose scene object parents the stock of every entry it holds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "src/audio/VintrelSpawnPoolEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Vintrel::SpawnSystem {

// Hands out inactive ready-made objects and takes them back instead of creating and destroying
// objects during play. Failures are log lines; nothing is raised to the caller. Rotations are
// degrees about z, as everywhere in the engine.
class VintrelSpawnPool : public engine::Component {
public:
    // The entries, searched in order; absent when the pool has none.
    std::optional<std::vector<VintrelSpawnPoolEntry>> entryArray;
    std::string poolId;
    // Nothing in the game sets it; while set, taking an object logs an error and goes on.
    bool poolIsBeingDestroyed = false;
    // The object that generation made last.
    engine::Object* newEntry = nullptr;

    // Generation, routine form: like generateObjectPoolForEditor, but each copy waits for the end
    // of the frame before it is parented and recorded.
    virtual engine::Routine generateObjectPool();
    // Generation at once: `generationCount` copies of every entry's template, inactive under the pool.
    void generateObjectPoolForEditor();

    // The main hand-out: the front available object of the template's entry (a new copy when the
    // stock is empty and the limit allows), placed, activated and sent "OnSpawned". nullptr on failure.
    engine::Object* getObjFromPool(engine::Object* prefab, engine::Vector3 position, float rotation);
    engine::Object* getObjFromPool(engine::Object* prefab);
    engine::Object* getObjFromPool(std::string_view prefabId);
    engine::Object* getObjFromPool(std::string_view prefabId, engine::Vector3 position, float rotation);

    // Take-back: parents the object under the pool, sends "OnDespawned", deactivates it and puts it
    // at the back of its entry's available list.
    virtual void returnObjToPool(engine::Object* object);

    VintrelSpawnPoolEntry* getEntryWithPrefab(const engine::Object* prefab);
    VintrelSpawnPoolEntry* getEntryWithPrefabId(std::string_view prefabId);
    engine::Object* getPrefabById(std::string_view prefabId);
    bool isPrefabMine(const engine::Object* prefab) const;
    bool isObjectMine(std::string_view prefabId) const;
    // True when an entry has the object in use; an available object also answers true, with a warning.
    bool isObjectMine(const engine::Object* object) const;

    // Appends every entry's pre-made objects to its available list (the overlord's start).
    void setupPoolForRuntime();
    // During play appends to the available list; during generation to the pre-made array.
    void addObjectToEntry(VintrelSpawnPoolEntry& entry, engine::Object* object);
    void flipObjFromAvailableToInUse(VintrelSpawnPoolEntry& entry, engine::Object* object);
    void flipObjFromInUseToAvailable(VintrelSpawnPoolEntry& entry, engine::Object* object);
    // Destroys every entry's pre-made objects at once and forgets those arrays.
    void clearGeneratedPoolEntries();
    // Destroys the pre-made objects of the template's entry; the array itself stays.
    void clearPrefabEntriesFromPool(const engine::Object* prefab);
    void destroyObjectPool();
    void removeObjectFromEntry(VintrelSpawnPoolEntry& entry, const engine::Object* object);
    std::vector<engine::Object*> cloneCurrentArray(const VintrelSpawnPoolEntry& entry, int extraCount) const;

private:
    engine::Object* MakeCopy(VintrelSpawnPoolEntry& entry);
    void PlaceNewCopy(engine::Object* copy);

    bool generating = false;
};

} // namespace game::Vintrel::SpawnSystem
