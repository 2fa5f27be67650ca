// Turns a recipe into samples and writes them as a 16-bit mono WAV file.
#pragma once

#include "tools/synth/Recipe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// Samples from -1 to 1 at the recipe's rate, mixed, scaled by the gain and clipped. The same recipe
// always gives the same samples (noise comes from the recipe's seed).
std::vector<float> Render(const Recipe& recipe);

// The bytes of a WAV file: PCM, 16 bits, one channel.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int rate);

} // namespace synth
