// synth: turns sound recipes into WAV files at build time.
//   synth RECIPE OUT.wav
#include "tools/synth/Recipe.h"
#include "tools/synth/Synth.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: synth RECIPE.synth OUT.wav\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot open the recipe\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const synth::ParseResult parsed = synth::ParseRecipe(text.str(), argv[1]);
    if (!parsed.recipe) {
        std::cerr << parsed.error << "\n";
        return 1;
    }
    const auto wav = synth::EncodeWav(synth::Render(*parsed.recipe), parsed.recipe->rate);
    // Written beside the target and renamed over it, so a failed run never leaves half a file.
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        if (!out) {
            std::cerr << argv[2] << ": cannot write\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
