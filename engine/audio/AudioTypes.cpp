/*
 * Connects sound clips to the general resource system: a loader entry decodes clip files, and two
 * lookups fetch clips through the current Resources.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/resources/AssetLoaders.h"
#include "engine/resources/Resources.h"

namespace engine {

void RegisterAudioTypes() {
    AssetLoaders::Register<AudioClip>({
        .kind = "sound clip",
        .extensions = {".wav", ".ogg"},
        .decode = [](const AssetSource& source) -> Result<std::shared_ptr<void>> {
            // The clip is named after the file alone, while errors show the resource path with the
            // extension: for Audio/SFX/Door and a file Door.ogg, the name is Door and errors start
            // with Audio/SFX/Door.ogg.
            auto clip = AudioClip::Decode(std::as_bytes(std::span(source.bytes)), source.file.stem().string(),
                                          source.path + source.file.extension().string());
            if (!clip) {
                return std::move(clip).TakeFailure();
            }
            return std::shared_ptr<void>(std::const_pointer_cast<AudioClip>(clip.Value()));
        },
        .finish = {},
    });
    AudioSource::Register();
}

std::shared_ptr<const AudioClip> LoadClip(std::string_view path) {
    Resources* resources = Resources::CurrentOrNull();
    // Without a current Resources the answer is null, just as for a clip that fails to load, so
    // one check covers both.
    return resources ? resources->Load<AudioClip>(path) : nullptr;
}

std::vector<std::shared_ptr<const AudioClip>> LoadClips(std::string_view folder) {
    Resources* resources = Resources::CurrentOrNull();
    return resources ? resources->LoadAll<AudioClip>(folder)
                     : std::vector<std::shared_ptr<const AudioClip>>{};
}

} // namespace engine
