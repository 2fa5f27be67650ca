/*
 * Keeps a stock of scene objects per template and lends them out instead of creating new ones each
 * time. Generation fills an entry's pre-made array, setupPoolForRuntime copies that array into the
 * available list, and from then on objects move between the available and in-use lists as they are
 * taken and returned. Lookups walk the entries in order and the first match wins. The generating
 * flag decides which of the two stores a new object is recorded in.
 */
#include "src/audio/VintrelSpawnPool.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace game::Vintrel::SpawnSystem {

namespace {

// Drops one match and keeps the order of the rest, which matters because the available list serves
// as a queue. An object that is not listed changes nothing.
void RemoveFirst(std::vector<engine::Object*>& list, const engine::Object* object) {
    if (auto it = std::find(list.begin(), list.end(), object); it != list.end()) {
        list.erase(it);
    }
}

bool Holds(const std::vector<engine::Object*>& list, const engine::Object* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

} // namespace

// The copy comes back inactive, not yet parented and not yet recorded; the caller still has to run
// PlaceNewCopy and addObjectToEntry on it.
engine::Object* VintrelSpawnPool::MakeCopy(VintrelSpawnPoolEntry& entry) {
    engine::Object* copy = GetScene().Instantiate(*entry.myPrefab);
    copy->SetPosition(GetObject().Position());
    copy->SetRotation(0);
    newEntry = copy;
    copy->SetActive(false);
    return copy;
}

// The local values are set after parenting because they are relative to the new parent; the copy
// ends exactly on the pool's object at scale 1.
void VintrelSpawnPool::PlaceNewCopy(engine::Object* copy) {
    copy->SetParent(&GetObject(), false);
    copy->SetLocalPosition({});
    copy->SetLocalScale({1, 1, 1});
}

void VintrelSpawnPool::generateObjectPoolForEditor() {
    engine::Log("--- Generating Object Pool for " + poolId);
    poolIsBeingDestroyed = false;
    if (!entryArray) {
        return;
    }
    // While this is set, addObjectToEntry writes to the pre-made array, so these copies cannot be
    // handed out until setupPoolForRuntime has run.
    generating = true;
    for (auto& entry : *entryArray) {
        if (entry.myPrefab == nullptr) {
            continue;
        }
        for (int i = 0; i < entry.generationCount; ++i) {
            engine::Object* copy = MakeCopy(entry);
            PlaceNewCopy(copy);
            addObjectToEntry(entry, copy);
        }
    }
    generating = false;
    engine::Log("--- Spawn pool generated for " + GetObject().Name());
}

engine::Routine VintrelSpawnPool::generateObjectPool() {
    engine::Log("--- Generating Object Pool for " + poolId);
    poolIsBeingDestroyed = false;
    if (!entryArray) {
        co_return;
    }
    // Entries are looked up by index after each wait: the array must not be resized meanwhile.
    for (std::size_t e = 0; e < entryArray->size(); ++e) {
        if ((*entryArray)[e].myPrefab == nullptr) {
            continue;
        }
        for (int i = 0; i < (*entryArray)[e].generationCount; ++i) {
            engine::Object* copy = MakeCopy((*entryArray)[e]);
            co_await engine::EndOfFrame();
            PlaceNewCopy(copy);
            // The flag is raised around this one call, with no wait inside. Objects that
            // getObjFromPool makes while the routine is waiting therefore still go to the
            // available list.
            generating = true;
            addObjectToEntry((*entryArray)[e], copy);
            generating = false;
        }
    }
    engine::Log("--- Spawn pool generated for " + GetObject().Name());
}

engine::Object* VintrelSpawnPool::getObjFromPool(engine::Object* prefab, engine::Vector3 position,
                                                 float rotation) {
    if (poolIsBeingDestroyed) {
        engine::LogError("--- ERROR: Attempting to get object from a pool that is being destroyed: " +
                         poolId);
    }
    VintrelSpawnPoolEntry* entry = getEntryWithPrefab(prefab);
    if (entry == nullptr) {
        return nullptr;
    }
    engine::Object* object = nullptr;
    // Taking from the front while returns go to the back means the object that has rested longest
    // is reused first.
    if (!entry->runtimeAvailableObjectArray.empty()) {
        object = entry->runtimeAvailableObjectArray.front();
    } else {
        // A limit of 0 or less means no limit. The available list is empty in this branch, so the
        // total equals the objects in use: with a limit of 3 and 3 in use, 3 >= 3 refuses the
        // request.
        if (entry->generationLimit > 0) {
            const std::size_t made =
                entry->runtimeAvailableObjectArray.size() + entry->runtimeInUseObjectArray.size();
            engine::Log("--- TOTAL MADE COUNT FOR: " + entry->prefabId + " = " + std::to_string(made));
            if (made >= static_cast<std::size_t>(entry->generationLimit)) {
                engine::LogError("--- Hit generation limit for prefab " + prefab->Name() + " in pool " +
                                 poolId);
                return nullptr;
            }
        }
        object = GetScene().Instantiate(*prefab);
        object->SetPosition(position);
        object->SetRotation(rotation);
        object->SetActive(false);
        object->SetParent(&GetObject(), true);
        // During play this puts the new copy in the available list, so the flip below treats new
        // and reused objects alike.
        addObjectToEntry(*entry, object);
    }
    // By the time "OnSpawned" is sent, the object is already listed as in use, placed and active.
    flipObjFromAvailableToInUse(*entry, object);
    object->SetPosition(position);
    object->SetRotation(rotation);
    object->SetActive(true);
    engine::SendMessage(*object, "OnSpawned");
    return object;
}

engine::Object* VintrelSpawnPool::getObjFromPool(engine::Object* prefab) {
    return getObjFromPool(prefab, {}, 0);
}

engine::Object* VintrelSpawnPool::getObjFromPool(std::string_view prefabId) {
    return getObjFromPool(prefabId, {}, 0);
}

// Only turns the id into a template; the limit, placement and message are handled by the template
// form.
engine::Object* VintrelSpawnPool::getObjFromPool(std::string_view prefabId, engine::Vector3 position,
                                                 float rotation) {
    VintrelSpawnPoolEntry* entry = getEntryWithPrefabId(prefabId);
    if (entry == nullptr || entry->myPrefab == nullptr) {
        return nullptr;
    }
    return getObjFromPool(entry->myPrefab, position, rotation);
}

// The owner is found through the in-use lists alone. Returning the same object twice therefore
// finds no owner the second time, logs an error and leaves the lists as they are, so it cannot
// become available twice.
void VintrelSpawnPool::returnObjToPool(engine::Object* object) {
    VintrelSpawnPoolEntry* owner = nullptr;
    if (entryArray) {
        for (auto& entry : *entryArray) {
            if (Holds(entry.runtimeInUseObjectArray, object)) {
                owner = &entry;
                break;
            }
        }
    }
    if (owner == nullptr) {
        engine::LogError("--- ERROR: No in use entry pool could be found for object " +
                         (object ? object->Name() : std::string("null")));
        return;
    }
    object->SetParent(&GetObject(), true);
    // Sent before deactivation, so the object is not yet switched off by the pool when the message
    // goes out. It becomes available again only as the last step.
    engine::SendMessage(*object, "OnDespawned");
    object->SetActive(false);
    flipObjFromInUseToAvailable(*owner, object);
}

VintrelSpawnPoolEntry* VintrelSpawnPool::getEntryWithPrefab(const engine::Object* prefab) {
    // The null test keeps a null argument from matching an entry that has no template.
    if (entryArray && prefab != nullptr) {
        for (auto& entry : *entryArray) {
            if (entry.myPrefab == prefab) {
                return &entry;
            }
        }
    }
    engine::LogError("--- No entry could be found for inPrefab " +
                     (prefab ? prefab->Name() : std::string("null")));
    return nullptr;
}

VintrelSpawnPoolEntry* VintrelSpawnPool::getEntryWithPrefabId(std::string_view prefabId) {
    if (entryArray) {
        for (auto& entry : *entryArray) {
            if (entry.prefabId == prefabId) {
                return &entry;
            }
        }
    }
    engine::LogError("--- No entry could be found for inPrefabId " + std::string(prefabId));
    return nullptr;
}

// Can also return nullptr without a log line, when the id matches an entry whose template is not
// set.
engine::Object* VintrelSpawnPool::getPrefabById(std::string_view prefabId) {
    if (entryArray) {
        for (auto& entry : *entryArray) {
            if (entry.prefabId == prefabId) {
                return entry.myPrefab;
            }
        }
    }
    engine::LogError("--- ERROR: No prefab could be found with id " + std::string(prefabId));
    return nullptr;
}

// Unlike getEntryWithPrefab, a miss logs nothing, so this suits a plain question.
bool VintrelSpawnPool::isPrefabMine(const engine::Object* prefab) const {
    return entryArray && std::any_of(entryArray->begin(), entryArray->end(),
                                     [&](const auto& entry) { return entry.myPrefab == prefab; });
}

bool VintrelSpawnPool::isObjectMine(std::string_view prefabId) const {
    return entryArray && std::any_of(entryArray->begin(), entryArray->end(),
                                     [&](const auto& entry) { return entry.prefabId == prefabId; });
}

bool VintrelSpawnPool::isObjectMine(const engine::Object* object) const {
    if (!entryArray || object == nullptr) {
        return false;
    }
    // The in-use lists of all entries are searched before any available list, so the warning
    // appears only for an object that no entry has in use. A pre-made object not yet copied to an
    // available list answers false.
    for (const auto& entry : *entryArray) {
        if (Holds(entry.runtimeInUseObjectArray, object)) {
            return true;
        }
    }
    for (const auto& entry : *entryArray) {
        if (Holds(entry.runtimeAvailableObjectArray, object)) {
            engine::LogWarning("--- Object " + std::to_string(object->InstanceId()) + " is in " + poolId +
                               " but it's not currently in use!");
            return true;
        }
    }
    return false;
}

// The pointers are copied and the pre-made array stays, so clearGeneratedPoolEntries can still
// find the objects. Each call appends again: run it once per generated stock, or an object is
// listed twice.
void VintrelSpawnPool::setupPoolForRuntime() {
    if (!entryArray) {
        return;
    }
    for (auto& entry : *entryArray) {
        if (entry.availableObjectArray) {
            for (engine::Object* object : *entry.availableObjectArray) {
                entry.runtimeAvailableObjectArray.push_back(object);
            }
        }
    }
}

void VintrelSpawnPool::addObjectToEntry(VintrelSpawnPoolEntry& entry, engine::Object* object) {
    if (!generating) {
        entry.runtimeAvailableObjectArray.push_back(object);
        return;
    }
    // The clone has one empty slot at its end for the new object. With 2 pre-made objects it has 3
    // slots and the object goes into the third; with no array yet the result holds just this
    // object.
    std::vector<engine::Object*> grown = cloneCurrentArray(entry, 1);
    grown.back() = object;
    entry.availableObjectArray = std::move(grown);
}

// The append happens even if the object was not in the available list, so the caller must pass one
// that is there.
void VintrelSpawnPool::flipObjFromAvailableToInUse(VintrelSpawnPoolEntry& entry, engine::Object* object) {
    RemoveFirst(entry.runtimeAvailableObjectArray, object);
    entry.runtimeInUseObjectArray.push_back(object);
}

void VintrelSpawnPool::flipObjFromInUseToAvailable(VintrelSpawnPoolEntry& entry, engine::Object* object) {
    RemoveFirst(entry.runtimeInUseObjectArray, object);
    entry.runtimeAvailableObjectArray.push_back(object);
}

void VintrelSpawnPool::clearGeneratedPoolEntries() {
    if (!entryArray) {
        return;
    }
    for (auto& entry : *entryArray) {
        if (!entry.availableObjectArray) {
            continue;
        }
        for (engine::Object* object : *entry.availableObjectArray) {
            // Slots can be null here, because clearPrefabEntriesFromPool empties them without
            // shortening the array.
            if (object != nullptr && !object->IsDestroyed()) {
                GetScene().DestroyImmediate(object);
            }
            // A destroyed object must not be handed out later.
            RemoveFirst(entry.runtimeAvailableObjectArray, object);
        }
        entry.availableObjectArray.reset();
    }
}

void VintrelSpawnPool::clearPrefabEntriesFromPool(const engine::Object* prefab) {
    VintrelSpawnPoolEntry* entry = getEntryWithPrefab(prefab);
    if (entry == nullptr || !entry->availableObjectArray) {
        return;
    }
    // Iterates by reference so that each slot itself becomes null: an array of 4 stays 4 long,
    // holding four nulls.
    for (engine::Object*& object : *entry->availableObjectArray) {
        if (object != nullptr && !object->IsDestroyed()) {
            // Taken off the available list before it is destroyed, so getObjFromPool cannot pick
            // it afterwards.
            RemoveFirst(entry->runtimeAvailableObjectArray, object);
            GetScene().DestroyImmediate(object);
        }
        object = nullptr;
    }
}

void VintrelSpawnPool::destroyObjectPool() {
    // Must come before the reset, since the objects to destroy are reached through the entries.
    clearGeneratedPoolEntries();
    entryArray.reset();
}

// Only forgets the object in the pre-made array; it is not destroyed and the runtime lists keep
// it. Removing the last one makes the array absent rather than empty.
void VintrelSpawnPool::removeObjectFromEntry(VintrelSpawnPoolEntry& entry, const engine::Object* object) {
    if (!entry.availableObjectArray) {
        return;
    }
    RemoveFirst(*entry.availableObjectArray, object);
    if (entry.availableObjectArray->empty()) {
        entry.availableObjectArray.reset();
    }
}

// Returns a longer copy and leaves the entry untouched; added slots are null and an absent array
// counts as empty. For 3 objects, an extraCount of 2 gives 5 slots, while -1 is raised to 0 and
// gives 3.
std::vector<engine::Object*> VintrelSpawnPool::cloneCurrentArray(const VintrelSpawnPoolEntry& entry,
                                                                 int extraCount) const {
    std::vector<engine::Object*> copy = entry.availableObjectArray.value_or(std::vector<engine::Object*>{});
    copy.resize(copy.size() + static_cast<std::size_t>(std::max(extraCount, 0)), nullptr);
    return copy;
}

} // namespace game::Vintrel::SpawnSystem
