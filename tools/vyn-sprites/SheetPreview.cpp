/*
 * Draws one row of a sprite sheet, or a single cell of it, into a PNG file. The arguments are
 * first parsed into a request; the writer then loads the sheet with its atlas, finds the row by
 * name, checks the cell numbers and assembles a picture in memory. Pictures stay bottom line first
 * until they are saved, where the lines are turned over once. Errors travel as texts, and an empty
 * string means success.
 */
#include "tools/vyn-sprites/SheetPreview.h"

#include "src/render/SpriteSheetFile.h"
#include "src/render/TazzleSpriteSheet.h"

#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace sprites {
namespace {

// Thumbnails in a row preview stand this many clear pixels apart.
constexpr int kThumbnailGap = 1;
// The frame of every thumbnail of a preview without a selection, and of the selected one.
constexpr engine::Color kFrame{1, 1, 1, 1};
// Thumbnails larger than this are refused: a preview is a look at pixel art, not a poster.
constexpr int kLargestThumbnail = 1024;

// The whole text must be a number: "12px" fails because parsing stops before the end, and an
// empty, negative or overflowing one fails as well.
std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// A picture stored line by line from the bottom, as the sheet answers them.
struct Picture {
    int width = 0;
    int height = 0;
    // The pixel at (x, y) sits at x + y * width, so this must hold width * height colours before
    // SavePng reads it.
    std::vector<engine::Color> pixels;
};

// Clamping comes first, so a channel outside 0 to 1 cannot wrap around in the byte. 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::string SavePng(const Picture& picture, const std::filesystem::path& file) {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which the
    // four writes below depend on.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return std::string("cannot make the picture: ") + SDL_GetError();
    }
    for (int y = 0; y < picture.height; ++y) {
        // PNG lines run from the top; the sheet's pictures from the bottom.
        auto* line = static_cast<std::uint8_t*>(surface->pixels) + (picture.height - 1 - y) * surface->pitch;
        for (int x = 0; x < picture.width; ++x) {
            const engine::Color c = picture.pixels[static_cast<std::size_t>(x + y * picture.width)];
            std::uint8_t* p = line + x * 4;
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    }
    // A folder that cannot be made needs no message of its own: saving into it then fails and
    // reports the error.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // The outcome is kept in a flag so that the surface is freed on success and failure alike.
    const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return written ? std::string() : "cannot write " + file.string() + ": " + IMG_GetError();
}

// The sheet with its atlas attached, or an error text.
std::string LoadSheet(const std::filesystem::path& sheetFile, std::shared_ptr<game::TazzleSpriteSheet>& sheet) {
    std::ifstream in(sheetFile, std::ios::binary);
    if (!in) {
        return "cannot read " + sheetFile.string();
    }
    std::stringstream text;
    text << in.rdbuf();
    auto recipe = game::ParseSpriteSheet(text.str(), sheetFile.string());
    if (!recipe) {
        return recipe.Error();
    }
    // The atlas is looked up beside the sheet under the same stem: hero.json goes with hero.png.
    std::filesystem::path atlasFile = sheetFile;
    atlasFile.replace_extension(".png");
    auto texture = engine::Texture::LoadPngFile(atlasFile);
    if (!texture) {
        return texture.Error();
    }
    // The recipe and the texture are moved from here and must not be used afterwards.
    auto finished = game::FinishSpriteSheet(std::move(recipe).Value(), std::move(texture).Value());
    if (!finished) {
        return finished.Error();
    }
    sheet = std::move(finished).Value();
    return {};
}

} // namespace

std::string ParsePreviewArguments(int argc, const char* const* argv, PreviewRequest& request) {
    static const std::string usage =
        "usage: vyn-sprites preview SHEET.json ROW OUTPUT.png [--cell N | --select N] [--size PIXELS]";
    if (argc < 3) {
        return usage;
    }
    // The sheet is argument 0, so the caller passes only what follows the "preview" word.
    request.sheetFile = argv[0];
    request.rowName = argv[1];
    request.outputFile = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option != "--cell" && option != "--select" && option != "--size") {
            return "unknown option \"" + std::string(option) + "\"; " + usage;
        }
        if (i + 1 >= argc) {
            return std::string(option) + " needs a number";
        }
        // The increment steps over the number, so the loop goes on with the next option. An option
        // given twice keeps its last value.
        const std::optional<int> value = ParseCount(argv[++i]);
        if (!value) {
            return std::string(option) + " needs a whole number of 0 or more, not \"" + argv[i] + "\"";
        }
        (option == "--cell" ? request.cell : option == "--select" ? request.selected : request.thumbnailSize) =
            *value;
    }
    // These test whether a number was given, not its value, so cell 0 counts as a choice.
    if (request.cell && request.selected) {
        return "--cell shows one cell and --select marks one in a row: give only one of them";
    }
    // ParseCount lets 0 through, which is why the lower bound is checked again here.
    if (request.thumbnailSize && (*request.thumbnailSize < 1 || *request.thumbnailSize > kLargestThumbnail)) {
        return "--size must lie between 1 and " + std::to_string(kLargestThumbnail);
    }
    return {};
}

std::string WritePreview(const PreviewRequest& request) {
    std::shared_ptr<game::TazzleSpriteSheet> sheet;
    if (std::string error = LoadSheet(request.sheetFile, sheet); !error.empty()) {
        return error;
    }
    // If two rows share a name, the first one is shown.
    const auto found = std::find_if(sheet->rows.begin(), sheet->rows.end(),
                                    [&](const game::TazzleRow& row) { return row.name == request.rowName; });
    if (found == sheet->rows.end()) {
        std::string names;
        for (const game::TazzleRow& row : sheet->rows) {
            names += (names.empty() ? "" : ", ") + row.name;
        }
        return request.sheetFile.string() + ": no row named \"" + request.rowName + "\" (rows: " + names + ")";
    }
    const int rowIndex = static_cast<int>(found - sheet->rows.begin());
    const int cellCount = static_cast<int>(found->cells.size());
    // Without this exit, an empty row would get a width of 0 * side + (0 - 1) * 1, which is -1.
    if (cellCount == 0) {
        return request.sheetFile.string() + ": row \"" + request.rowName + "\" has no cells";
    }
    // Only the upper bound is tested, so the request must not hold a negative cell; ParseCount
    // sees to that for parsed arguments. A row of 4 cells accepts 0 to 3.
    const auto checkCell = [&](int cell) -> std::string {
        if (cell < cellCount) {
            return {};
        }
        return request.sheetFile.string() + ": row \"" + request.rowName + "\" has " + std::to_string(cellCount) +
               " cells, counted from 0; there is no cell " + std::to_string(cell);
    };

    Picture picture;
    if (request.cell) {
        if (std::string error = checkCell(*request.cell); !error.empty()) {
            return error;
        }
        // A single cell comes out at the row's own pixel size, without a frame; the thumbnail size
        // plays no part.
        picture = {found->pixelSizeX, found->pixelSizeY, sheet->getImage(rowIndex, *request.cell)};
        if (picture.pixels.empty()) {
            return request.sheetFile.string() + ": row \"" + request.rowName + "\" has an empty cell size";
        }
        return SavePng(picture, request.outputFile);
    }
    // Checked before drawing, since a number past the end would match no cell and give a row
    // without a frame.
    if (request.selected) {
        if (std::string error = checkCell(*request.selected); !error.empty()) {
            return error;
        }
    }
    // A requested size was checked while parsing, but the sheet's own default comes from elsewhere
    // and is forced into the same range.
    const int side = request.thumbnailSize.value_or(std::clamp(sheet->thumbnailSize, 1, kLargestThumbnail));
    // Gaps lie between thumbnails and not at the ends: 3 cells of side 32 need 3 * 32 + 2 * 1 = 98
    // columns.
    picture.width = cellCount * side + (cellCount - 1) * kThumbnailGap;
    picture.height = side;
    // Starting from fully transparent pixels leaves the gaps clear, since the copies below never
    // touch them.
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(side),
                          engine::Color{0, 0, 0, 0});
    for (int cell = 0; cell < cellCount; ++cell) {
        // With no selection, every thumbnail is framed; with one, only that cell is.
        const bool framed = !request.selected || *request.selected == cell;
        const std::vector<engine::Color> thumbnail =
            sheet->getPreviewImage(rowIndex, cell, side, side, framed, kFrame);
        // At side 32, cell 2 starts at 2 * 33 = 66 and ends at column 97, the last of the 98.
        const int left = cell * (side + kThumbnailGap);
        for (int y = 0; y < side; ++y) {
            // Lines are copied one at a time because the strip is wider than a thumbnail. Both run
            // from the bottom, so nothing is flipped here. The thumbnail must hold side * side
            // pixels.
            std::copy_n(thumbnail.begin() + static_cast<std::ptrdiff_t>(y) * side, side,
                        picture.pixels.begin() + left + static_cast<std::ptrdiff_t>(y) * picture.width);
        }
    }
    return SavePng(picture, request.outputFile);
}

} // namespace sprites
