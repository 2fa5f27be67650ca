// Writes a built sprite sheet to disk, the way the runtime's sheet loader reads it: the atlas as
// STEM.png beside the sheet description as STEM.json.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <string>

namespace tools {

// A cleared atlas surface at least width by height. Both sides are rounded up to powers of two so
// that every cell edge is exact as a normalised texture coordinate: the software renderer truncates
// coordinate times size to a texel, and an inexact edge would sample the neighbouring cell's column
// depending on where a cell happens to land in the atlas. Null (with SDL's error) on failure.
inline SDL_Surface* CreateAtlasSurface(int width, int height) {
    const auto side = [](int length) {
        return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(length, 1))));
    };
    SDL_Surface* atlas =
        SDL_CreateRGBSurfaceWithFormat(0, side(width), side(height), 32, SDL_PIXELFORMAT_RGBA32);
    if (atlas)
        SDL_FillRect(atlas, nullptr, 0);
    return atlas;
}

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
