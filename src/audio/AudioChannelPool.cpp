/*
 * Sets up the object tree that sound channels are drawn from: an overlord at the root, a pool
 * below it and an inactive template below the pool. The entry that ties the template to its name
 * is complete and stored in the pool before pre-generation is started as the last step.
 */
#include "src/audio/AudioChannelPool.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace game {

using Vintrel::SpawnSystem::VintrelSpawnPool;
using Vintrel::SpawnSystem::VintrelSpawnPoolEntry;
using Vintrel::SpawnSystem::VintrelSpawnPoolOverlord;

VintrelSpawnPoolOverlord* BuildAudioChannelPool(engine::Scene& scene, int premade, int limit) {
    engine::Object* root = scene.CreateObject("VintrelSpawnPoolOverlord");
    auto* overlord = root->AddComponent<VintrelSpawnPoolOverlord>();
    engine::Object* poolObject = scene.CreateObject("AudioPool", root);
    auto* pool = poolObject->AddComponent<VintrelSpawnPool>();
    pool->poolId = "AudioPool";

    // The template stays inactive so that it never plays or counts as a channel itself.
    engine::Object* channelTemplate = scene.CreateObject("falloffPrefab", poolObject);
    channelTemplate->SetActive(false);
    auto* source = channelTemplate->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);

    VintrelSpawnPoolEntry entry;
    entry.myPrefab = channelTemplate;
    // AudioManager asks the overlord for channels by this exact name, so the two strings must stay
    // equal.
    entry.prefabId = "falloffPrefab";
    entry.generationCount = premade;
    entry.generationLimit = limit;
    pool->entryArray = std::vector<VintrelSpawnPoolEntry>{entry};

    overlord->preGenerateSpawnPools();
    return overlord;
}

} // namespace game
