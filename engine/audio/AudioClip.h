// A decoded sound: PCM in the mixer's format, ready to play on any backend.
#pragma once

#include "engine/platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The PCM layout every clip is converted to when it is decoded: signed 16-bit, interleaved.
struct AudioFormat {
    int frequency = 44100;
    int channels = 2;
    int BytesPerFrame() const { return channels * 2; }
};

class AudioClip {
public:
    // Decodes WAV or OGG data (SDL_mixer must be open, see AudioMixer). `name` is the clip's name,
    // the file name without folder or extension; `source` names it in errors.
    static Result<std::shared_ptr<AudioClip>> Decode(std::span<const std::byte> bytes, std::string name,
                                                     const std::string& source);
    // A clip made from PCM already in `format` (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromPcm(std::string name, AudioFormat format,
                                              std::vector<std::byte> pcm);

    const std::string& Name() const { return name_; }
    AudioFormat Format() const { return format_; }
    int Frequency() const { return format_.frequency; }
    int Channels() const { return format_.channels; }
    // Length in sample frames (one sample per channel), as play positions count.
    std::int64_t Samples() const { return static_cast<std::int64_t>(pcm_.size()) / format_.BytesPerFrame(); }
    double Length() const { return static_cast<double>(Samples()) / format_.frequency; }
    const std::vector<std::byte>& Pcm() const { return pcm_; }

private:
    AudioClip(std::string name, AudioFormat format, std::vector<std::byte> pcm)
        : name_(std::move(name)), format_(format), pcm_(std::move(pcm)) {}

    std::string name_;
    AudioFormat format_;
    std::vector<std::byte> pcm_;
};

} // namespace engine
