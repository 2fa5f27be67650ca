/*
 * Turns WAV or OGG bytes, or PCM that is already laid out, into clips that own their samples.
 * Decoding leans on SDL_mixer, which converts the data to the mixer's own format, so a mixer must
 * be open first and the clip takes over the frequency and channel count reported there.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

Result<std::shared_ptr<AudioClip>> AudioClip::Decode(std::span<const std::byte> bytes, std::string name,
                                                     const std::string& source) {
    int frequency = 0, channels = 0;
    Uint16 sdlFormat = 0;
    if (Mix_QuerySpec(&frequency, &sdlFormat, &channels) == 0) {
        return Fail(source + ": cannot decode sound: the mixer is not open");
    }
    if (sdlFormat != AUDIO_S16SYS) {
        return Fail(source + ": cannot decode sound: the mixer is not 16-bit");
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        return Fail(source + ": cannot decode sound: " + Mix_GetError());
    }
    // The samples are copied out before the chunk is freed, since abuf belongs to the chunk.
    const auto* data = reinterpret_cast<const std::byte*>(chunk->abuf);
    std::vector<std::byte> pcm(data, data + chunk->alen);
    Mix_FreeChunk(chunk);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {frequency, channels}, std::move(pcm)));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, AudioFormat format,
                                              std::vector<std::byte> pcm) {
    // Drops a trailing partial frame: 10 stereo bytes at 4 per frame become 8.
    pcm.resize(pcm.size() - pcm.size() % static_cast<size_t>(format.BytesPerFrame()));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), format, std::move(pcm)));
}

} // namespace engine
