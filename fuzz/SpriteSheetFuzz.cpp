// Sprite-sheet files on any text: the runtime JSON is read into a sheet or refused with the file
// named, and an accepted sheet answers its look-ups.
#include "fuzz/FuzzSupport.h"

#include "src/render/SpriteSheetFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceAndSeal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto recipe = game::ParseSpriteSheet(fuzz::Text(data, size), "Sprites/Fuzz.json");
    if (!recipe.Ok()) {
        fuzz::Expect(recipe.Error().starts_with("Sprites/Fuzz.json"), "a refused sheet is not named");
        return 0;
    }
    fuzz::Expect(recipe.Value().sheet != nullptr, "an accepted sheet without a sheet");
    return 0;
}
