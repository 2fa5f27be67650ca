// The pool set-up the sound service needs: an overlord with one pool whose entry "falloffPrefab"
// makes sound-channel objects.
#pragma once

#include "engine/core/Scene.h"
#include "src/audio/VintrelSpawnPoolOverlord.h"

namespace game {

// Creates the root object "VintrelSpawnPoolOverlord" with the pool "AudioPool" and its template (an
// inactive object with one AudioSource that does not play on creation) and makes `premade` channels
// ahead. The sound service itself stops at 50 channels; `limit` is the entry's generation limit.
Vintrel::SpawnSystem::VintrelSpawnPoolOverlord* BuildAudioChannelPool(engine::Scene& scene, int premade = 8,
                                                                      int limit = 50);

} // namespace game
