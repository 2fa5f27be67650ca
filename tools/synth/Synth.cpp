/*
 * Render mixes the voices of a recipe into mono samples between -1 and 1, and EncodeWav packs such
 * samples into the bytes of a 16-bit WAV file. Each voice runs through oscillator, low-pass
 * filter, volume and envelope before it is added to the mix. One noise generator serves all voices
 * in turn, so their order affects the noise they get.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Attack, decay to the sustain level, and a release that ends with the voice.
double Envelope(const Voice& v, double t) {
    // An attack or decay of 0 makes its branch unreachable, so neither division meets a zero. The
    // release scales whatever level is reached, so it may overlap the attack: a 0.01 s voice with
    // a 0.02 s release starts its fade at one half.
    double level = v.sustain;
    if (t < v.attack) {
        level = t / v.attack;
    } else if (t < v.attack + v.decay) {
        level = 1 - (1 - v.sustain) * (t - v.attack) / v.decay;
    }
    const double untilEnd = v.length - t;
    if (v.release > 0 && untilEnd < v.release) {
        level *= std::max(0.0, untilEnd / v.release);
    }
    return level;
}

// A small xorshift generator: the same seed gives the same noise on every machine.
struct Noise {
    std::uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Expects phase in periods, from 0 up to but not including 1. Noise ignores it and draws a new
// value per sample.
double Oscillator(Wave wave, double phase, double duty, Noise& noise) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * kPi * phase);
    case Wave::Square:
        return phase < duty ? 1.0 : -1.0;
    case Wave::Triangle:
        return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw:
        return 2 * phase - 1;
    case Wave::Noise:
        return noise.Next();
    }
    return 0;
}

} // namespace

std::vector<float> Render(const Recipe& recipe) {
    double end = recipe.length;
    if (end <= 0) {
        for (const Voice& v : recipe.voices) {
            end = std::max(end, v.start + v.length);
        }
    }
    // A set length decides the size alone: voices running past it are cut by the loop's bound, and
    // a longer one leaves silence at the end.
    const auto total = static_cast<std::size_t>(std::ceil(end * recipe.rate));
    std::vector<double> mix(total, 0.0);
    Noise noise{recipe.seed * 2654435761u + 1u};
    for (const Voice& v : recipe.voices) {
        const auto first = static_cast<std::size_t>(std::llround(v.start * recipe.rate));
        const auto count = static_cast<std::size_t>(std::llround(v.length * recipe.rate));
        double phase = 0;
        double filtered = 0;
        // Share of the way the filter moves towards each new sample; 1 passes the sound unchanged.
        // 1000 Hz at a rate of 44100 gives about 0.13.
        const double alpha = v.lowpass > 0 ? 1 - std::exp(-2 * kPi * v.lowpass / recipe.rate) : 1;
        for (std::size_t i = 0; i < count && first + i < total; ++i) {
            const double t = static_cast<double>(i) / recipe.rate;
            double pitch = v.pitch;
            if (v.slideTo > 0) {
                // Glides evenly in pitch (exponentially in Hz), as a slide by ear does.
                pitch = v.pitch * std::pow(v.slideTo / v.pitch, t / v.length);
            }
            if (v.vibratoRate > 0 && v.vibratoDepth > 0) {
                pitch *= std::pow(2.0, v.vibratoDepth / 12 * std::sin(2 * kPi * v.vibratoRate * t));
            }
            const double raw = Oscillator(v.wave, phase, v.duty, noise);
            filtered += alpha * (raw - filtered);
            mix[first + i] += filtered * v.volume * Envelope(v, t);
            // Phase is summed step by step, so a changing pitch bends the wave without a jump.
            phase += pitch / recipe.rate;
            phase -= std::floor(phase);
        }
    }
    std::vector<float> samples(total);
    for (std::size_t i = 0; i < total; ++i) {
        // Clamped only after the gain, so overlapping voices may exceed 1 in the mix and still be
        // brought down unclipped.
        samples[i] = static_cast<float>(std::clamp(mix[i] * recipe.gain, -1.0, 1.0));
    }
    return samples;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int rate) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(t[i]));
        }
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : samples) {
        // Samples must lie within -1 to 1 to fit: 1 becomes 32767 and -1 becomes -32767.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
    }
    return out;
}

} // namespace synth
