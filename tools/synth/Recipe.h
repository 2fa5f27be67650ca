// A sound recipe: the text form of a sound, read line by line (format in docs/sound-recipes.md).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One sounding part: a tone, a noise burst, or one note of a sequence.
struct Voice {
    double start = 0;  // seconds from the start of the sound
    double length = 0; // seconds
    Wave wave = Wave::Sine;
    double pitch = 440;  // Hz at the start
    double slideTo = 0;  // Hz at the end; 0 keeps the pitch
    double volume = 0.5; // 0 to 1
    double attack = 0.005;
    double decay = 0;
    double sustain = 1; // level held after the decay, 0 to 1
    double release = 0.02;
    double vibratoRate = 0;  // Hz
    double vibratoDepth = 0; // semitones
    double duty = 0.5;       // share of a square wave's period spent high
    double lowpass = 0;      // Hz; 0 leaves the sound unfiltered
    int line = 0;
};

struct Recipe {
    int rate = 44100;
    double gain = 1;
    unsigned seed = 1;
    // Total length in seconds; 0 means up to the end of the last voice.
    double length = 0;
    std::vector<Voice> voices;
};

struct ParseResult {
    std::optional<Recipe> recipe;
    // "file:line: what is wrong"
    std::string error;
};

ParseResult ParseRecipe(std::string_view text, std::string_view fileName);

// A note name ("A4", "C#5", "Eb3") or a number of Hz; none when it is neither.
std::optional<double> ParsePitch(std::string_view text);

} // namespace synth
