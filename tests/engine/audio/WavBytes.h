// Builds small WAV files in memory for decoder tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiotest {

// A 16-bit PCM WAV of `frames` sample frames of a quiet ramp.
inline std::vector<std::byte> Wav(int frequency, int channels, int frames) {
    std::vector<std::byte> out;
    // WAV numbers are little-endian, low byte first: 44100 (0xAC44) is written as 44 AC 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xff));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::byte>(v & 0xff));
        out.push_back(static_cast<std::byte>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::byte>(t[i]));
        }
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    tag("RIFF");
    // The size counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples. Ten stereo frames are 40 bytes, so 76.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(frequency));
    // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo.
    u32(static_cast<std::uint32_t>(frequency * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int i = 0; i < frames * channels; ++i) {
        // The ramp restarts every 64 samples and peaks at 1008.
        u16(static_cast<std::uint16_t>((i % 64) * 16));
    }
    return out;
}

} // namespace audiotest
