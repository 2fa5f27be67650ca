// vyn-sprites: builds a sprite sheet (JSON + PNG atlas) from its text source at build time, and
// previews a built one.
//
//   vyn-sprites SOURCE.sprites OUTPUT-STEM RESOURCE-PATH
//
// writes OUTPUT-STEM.json and OUTPUT-STEM.png; the JSON names its atlas by RESOURCE-PATH.
//
//   vyn-sprites preview SHEET.json ROW OUTPUT.png [--cell N | --select N] [--size PIXELS]
//
// writes a PNG of the row's cells as thumbnails, or of one cell at its own size (SheetPreview.h).
#include "tools/vyn-sprites/SheetPreview.h"
#include "tools/vyn-sprites/SpriteSource.h"

#include "tools/common/SheetFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

// Cells are packed in shelves, left to right, with a clear pixel between neighbours so that no
// sampling at a cell's edge can pick up the next cell.
constexpr int kShelfWidth = 256;
constexpr int kGutter = 1;

// A cell's rectangle in atlas pixels, measured from the top left corner.
struct Placed {
    int x = 0, y = 0, w = 0, h = 0;
};

// Returns the exit status, so that main can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vyn-sprites: %s\n", message.c_str());
    return 1;
}

} // namespace

// A build runs in order: parse the source, place the frames, create an atlas of the resulting
// size, then draw the pixels while the JSON is filled, and write both at the end. Nothing is
// written when the source has an error.
int main(int argc, char** argv) {
    // Tested before the argument count, because "preview" with two further words also makes argc 4
    // and would be taken for a build.
    if (argc >= 2 && std::string_view(argv[1]) == "preview") {
        sprites::PreviewRequest request;
        if (std::string error = sprites::ParsePreviewArguments(argc - 2, argv + 2, request); !error.empty()) {
            return Fail(error);
        }
        if (std::string error = sprites::WritePreview(request); !error.empty()) {
            return Fail(error);
        }
        return 0;
    }
    if (argc != 4) {
        return Fail("usage: vyn-sprites SOURCE.sprites OUTPUT-STEM RESOURCE-PATH\n"
                    "       vyn-sprites preview SHEET.json ROW OUTPUT.png [--cell N | --select N] "
                    "[--size PIXELS]");
    }
    const std::filesystem::path sourceFile = argv[1];
    const std::filesystem::path stem = argv[2];
    const std::string resourcePath = argv[3];
    // Binary mode hands the bytes over unchanged; the parser deals with '\r' itself.
    std::ifstream in(sourceFile, std::ios::binary);
    if (!in) {
        return Fail("cannot read " + sourceFile.string());
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    const sprites::SpriteSource source = sprites::ParseSpriteSource(buffer.str(), sourceFile.string(), error);
    if (!error.empty()) {
        return Fail(error);
    }

    // Place every distinct frame; a "same" frame shares the rectangle of the frame it repeats.
    int shelfWidth = kShelfWidth;
    // The shelf grows to the widest row, so a cell at x = 0 always fits: a row 300 pixels wide
    // makes it 300 instead of 256.
    for (const auto& row : source.rows) {
        shelfWidth = std::max(shelfWidth, row.width);
    }
    std::vector<std::vector<Placed>> places(source.rows.size());
    int x = 0, y = 0, shelfHeight = 0, atlasWidth = 0;
    for (std::size_t r = 0; r < source.rows.size(); ++r) {
        const auto& row = source.rows[r];
        for (const auto& frame : row.frames) {
            if (frame.sameAs >= 0) {
                // The parser guarantees an earlier position, so the entry exists. It may itself be
                // a copy, which lets a "same" frame name another "same" frame.
                places[r].push_back(places[r][static_cast<std::size_t>(frame.sameAs)]);
                continue;
            }
            // With cells of 32 x 32, x runs 0, 33, up to 198; at 231 the cell would end at 263,
            // past 256, so the eighth starts a new shelf at y = 33.
            if (x + row.width > shelfWidth) {
                x = 0;
                y += shelfHeight + kGutter;
                shelfHeight = 0;
            }
            places[r].push_back({x, y, row.width, row.height});
            // Measured to the cell's right edge, without the gutter after it: the seven cells
            // above give 230.
            atlasWidth = std::max(atlasWidth, x + row.width);
            x += row.width + kGutter;
            // Rows of different heights can share a shelf, so the tallest cell decides where the
            // next shelf begins.
            shelfHeight = std::max(shelfHeight, row.height);
        }
    }
    // The last shelf is not yet included in y, hence the added height. Both sides are at least 1,
    // since the parser demands a row with a frame and a row's first frame cannot be a "same" one.
    SDL_Surface* atlas = tools::CreateAtlasSurface(atlasWidth, y + shelfHeight);
    if (!atlas) {
        return Fail(std::string("cannot make the atlas: ") + SDL_GetError());
    }
    // The ordered type keeps keys in the order they are inserted here.
    nlohmann::ordered_json sheet;
    sheet["atlas"] = resourcePath;
    if (!source.floats.empty()) {
        nlohmann::ordered_json floats = nlohmann::ordered_json::object();
        for (const auto& [name, value] : source.floats) {
            floats[name] = value;
        }
        sheet["floats"] = floats;
    }
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // Runs on across rows, so a cell key is unique in the whole sheet; a "same" frame also gets
    // its own. Inserting a frame shifts the keys of all cells after it.
    int nextCellKey = 1;
    for (std::size_t r = 0; r < source.rows.size(); ++r) {
        const auto& row = source.rows[r];
        nlohmann::ordered_json out;
        out["key"] = static_cast<int>(r) + 1;
        out["name"] = row.name;
        out["size"] = {row.width, row.height};
        if (!row.fontCharacter.empty()) {
            out["fontCharacter"] = row.fontCharacter;
            out["fontYOffset"] = row.fontYOffset;
        }
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (std::size_t f = 0; f < row.frames.size(); ++f) {
            const auto& frame = row.frames[f];
            const Placed& at = places[r][f];
            // A "same" frame has no lines to read, and its rectangle is already filled by the
            // frame it repeats.
            if (frame.sameAs < 0) {
                for (int py = 0; py < row.height; ++py) {
                    // Steps by pitch, since a surface line may be longer than its pixels need.
                    auto* line = static_cast<std::uint8_t*>(atlas->pixels) + (at.y + py) * atlas->pitch;
                    for (int px = 0; px < row.width; ++px) {
                        const sprites::Rgba c = source.palette.at(
                            frame.lines[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)]);
                        // Writes four bytes per pixel in the order red, green, blue, alpha, so the
                        // atlas surface must have that layout.
                        std::uint8_t* p = line + (at.x + px) * 4;
                        p[0] = c.r;
                        p[1] = c.g;
                        p[2] = c.b;
                        p[3] = c.a;
                    }
                }
            }
            // The list becomes an object because each entry is a pair led by a string, while the
            // four numbers of rect become an array, such as [33, 0, 32, 32].
            cells.push_back(
                {{"key", nextCellKey++}, {"rect", {at.x, at.y, at.w, at.h}}, {"delay", frame.delay}});
        }
        out["cells"] = cells;
        nlohmann::ordered_json animations = nlohmann::ordered_json::array();
        for (const auto& animation : row.animations) {
            nlohmann::ordered_json a;
            a["name"] = animation.name;
            a["mode"] = animation.mode;
            a["frames"] = animation.frames;
            a["speed"] = animation.speed;
            animations.push_back(a);
        }
        // A row without animations gets no "animations" key at all, rather than an empty array.
        if (!animations.empty()) {
            out["animations"] = animations;
        }
        rows.push_back(out);
    }
    sheet["rows"] = rows;

    if (std::string error = tools::WriteSheetFiles(stem, atlas, sheet, 1); !error.empty()) {
        return Fail(error);
    }
    return 0;
}
