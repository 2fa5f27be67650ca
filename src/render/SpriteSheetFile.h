// Reading sprite-sheet assets: a JSON file ("<path>.json", see docs/sprite-sheets.md) beside its PNG
// atlas. Every missing or malformed field is refused with the file and the JSON path named.
#pragma once

#include "src/render/TazzleSpriteSheet.h"

#include "engine/platform/Result.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A parsed sheet whose atlas is not attached yet: cell rectangles are still in atlas pixels.
struct SpriteSheetRecipe {
    std::shared_ptr<TazzleSpriteSheet> sheet;
    std::string file;
    std::string atlasPath;
    std::string shader;
    std::vector<std::pair<std::string, float>> floats;
    // One per cell, row by row: x, y from the atlas' top-left corner, width, height.
    std::vector<std::array<int, 4>> cellPixels;
};

// Parses the JSON text; `file` is what errors call it.
engine::Result<SpriteSheetRecipe> ParseSpriteSheet(std::string_view json, std::string file);

// Makes the atlas material around the texture and turns the pixel rectangles into texture
// coordinates; refuses rectangles that leave the texture.
engine::Result<std::shared_ptr<TazzleSpriteSheet>>
FinishSpriteSheet(SpriteSheetRecipe recipe, std::shared_ptr<engine::Texture> texture);

// Registers the loader for TazzleSpriteSheet with the engine's resources (extension ".json").
void RegisterSpriteSheetLoader();

} // namespace game
