// The game's uniform random source: values in [0, 1), the same sequence for the same seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

namespace engine {

// A 64-bit Mersenne Twister, whose output the C++ standard fixes, so a seed gives the same
// sequence on every platform and compiler. Instances are independent; the game draws from Shared().
class Random {
public:
    explicit Random(std::uint64_t seed) : generator_(seed) {}

    void Seed(std::uint64_t seed) { generator_.seed(seed); }

    // A uniform value in [0, 1): one of the 2^24 evenly spaced floats from 0 to 1 - 2^-24.
    float Value() { return static_cast<float>(generator_() >> 40) * (1.0f / 16777216.0f); }
    // A pick among `count` entries (count above 0), as every random choice of the game makes it: the
    // whole part of one value times 1000, modulo the count.
    std::size_t Pick(std::size_t count) { return static_cast<std::size_t>(Value() * 1000.0f) % count; }

    // The source the game uses. Until SeedShared runs it is seeded from the system's entropy.
    static Random& Shared();
    // Seeds the shared source (the command line's --seed N); tests call it to get a fixed sequence.
    // It seeds the named streams afresh too.
    static void SeedShared(std::uint64_t seed);
    // A source of its own for one kind of draw (a puzzle's board), seeded from the shared seed and
    // the name: what the rest of the game draws (a dialogue's talk sounds, say) cannot move it, so
    // one seed gives the same board whatever was read or played before.
    static Random& Stream(std::string_view name);

private:
    std::mt19937_64 generator_;
};

} // namespace engine
