// Writes a built sprite sheet to disk, the way the runtime's sheet loader reads it: the atlas as
// STEM.png beside the sheet description as STEM.json.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace tools {

// Creates the stem's folder, writes both files and frees `atlas`. `indent` is nlohmann's dump
// indent (-1 for one line). Answers an error text naming the file, or an empty text on success.
inline std::string WriteSheetFiles(const std::filesystem::path& stem, SDL_Surface* atlas,
                                   const nlohmann::ordered_json& sheet, int indent) {
    std::error_code ignored;
    std::filesystem::create_directories(stem.parent_path(), ignored);
    const std::string png = stem.string() + ".png";
    const bool pngWritten = IMG_SavePNG(atlas, png.c_str()) == 0;
    SDL_FreeSurface(atlas);
    if (!pngWritten) {
        return "cannot write " + png + ": " + IMG_GetError();
    }
    const std::string jsonFile = stem.string() + ".json";
    std::ofstream out(jsonFile, std::ios::binary);
    out << sheet.dump(indent) << "\n";
    if (!out) {
        return "cannot write " + jsonFile;
    }
    return {};
}

} // namespace tools
