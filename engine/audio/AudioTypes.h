// Registers the audio module's asset kind (sound clips: "*.wav", "*.ogg") and the AudioSource
// component with the resource loaders and template factories. Call once at start-up.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

void RegisterAudioTypes();

// The clip at a resource path ("Audio/SFX/Door"), cached by the current Resources; a missing or
// broken clip answers null, is logged once and stays null.
std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
// Every clip directly in a resource folder ("Audio/Talk/Vyn"), ordered by file name.
std::vector<std::shared_ptr<const AudioClip>> LoadClips(std::string_view folder);

} // namespace engine
