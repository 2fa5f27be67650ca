// vyn-fonts: builds a bitmap font sheet (sprite-sheet JSON + PNG atlas) from GNU Unifont at build time.
//
//   vyn-fonts OUTPUT-STEM RESOURCE-PATH --hex FILE.hex... --text FILE... --code FILE...
//
// The font holds printable ASCII, U+FFFD, every character of the --text files (dialogue, the language
// sheet, scene, menu and GUI templates, the glyph lists of content/Fonts) and every character of the
// string and character literals of the --code files (prompts, labels and keyboard layouts written in
// the game's code). A character so shown that no --hex file draws fails the build, naming the
// character and the first file that shows it: the text would skip it on screen. Later --hex files
// replace the glyphs of earlier ones, so the Japanese glyph file given after the main one wins for
// kanji. Each glyph is one row whose font character is the glyph; half-width glyphs are cut to their
// ink columns so Latin text is proportional, full-width glyphs keep their 16 columns.
#include "tools/vyn-fonts/CodeTexts.h"
#include "tools/vyn-fonts/UnifontHex.h"

#include "engine/text/Utf8.h"

#include "tools/common/SheetFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

constexpr int kShelfWidth = 512;
// A clear pixel between cells keeps edge sampling from picking up the neighbour.
constexpr int kGutter = 1;
// Unifont draws its baseline two rows above the glyph's bottom: descenders use those two rows.
constexpr int kFontYOffset = -2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "vyn-fonts: %s\n", message.c_str());
    return 1;
}

bool ReadFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::string RowName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

// The columns [first, last] that hold ink; a blank glyph keeps its whole width.
std::pair<int, int> InkColumns(const fonts::HexGlyph& glyph) {
    if (glyph.width != 8)
        return {0, glyph.width - 1};
    int first = glyph.width, last = -1;
    for (int x = 0; x < glyph.width; ++x) {
        for (int y = 0; y < fonts::kGlyphHeight; ++y) {
            if (glyph.At(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    if (last < 0)
        return {0, glyph.width - 1};
    return {first, last};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Fail("usage: vyn-fonts OUTPUT-STEM RESOURCE-PATH --hex FILE.hex... --text FILE... --code FILE...");
    }
    const std::filesystem::path stem = argv[1];
    const std::string resourcePath = argv[2];

    std::map<char32_t, fonts::HexGlyph> glyphs;
    // Each character the font must draw, with the first file that shows it (empty: the tool's own).
    std::map<char32_t, std::string> wanted;
    for (char32_t c = 0x21; c <= 0x7E; ++c)
        wanted.emplace(c, std::string());
    wanted.emplace(engine::ReplacementCharacter, std::string());
    enum class Mode { None, Hex, Text, Code } mode = Mode::None;
    for (int a = 3; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--hex") {
            mode = Mode::Hex;
            continue;
        }
        if (arg == "--text") {
            mode = Mode::Text;
            continue;
        }
        if (arg == "--code") {
            mode = Mode::Code;
            continue;
        }
        if (mode == Mode::None)
            return Fail("expected --hex, --text or --code before " + arg);
        std::string text;
        if (!ReadFile(arg, text))
            return Fail("cannot read " + arg);
        if (mode == Mode::Hex) {
            std::string error;
            fonts::ParseUnifontHex(text, arg, glyphs, error);
            if (!error.empty())
                return Fail(error);
            continue;
        }
        const auto want = [&](char32_t codePoint) {
            // The ASCII space and the controls are laid out (or skipped) by the text itself and need
            // no glyph; other spaces (the ideographic one) are drawn as blank glyphs.
            const bool control = codePoint <= 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
            if (!control) {
                wanted.emplace(codePoint, arg);
            }
        };
        if (mode == Mode::Code) {
            fonts::ForEachLiteralCharacter(text, want);
            continue;
        }
        for (engine::Utf8Char c : engine::Utf8Chars(text)) {
            if (c.valid) {
                want(c.codePoint);
            }
        }
    }

    struct Placed {
        char32_t codePoint;
        int first, width, x, y;
    };
    std::vector<Placed> placed;
    int x = 0, y = 0, atlasWidth = 0;
    std::string missing;
    for (const auto& [codePoint, shownBy] : wanted) {
        if (!glyphs.contains(codePoint)) {
            missing += "\n  " + RowName(codePoint) + " " + engine::EncodeUtf8(codePoint) + ", shown by " +
                       (shownBy.empty() ? std::string("the font itself") : shownBy);
        }
    }
    if (!missing.empty() && !glyphs.empty()) {
        return Fail("the font sources have no glyph for characters that the game shows:" + missing);
    }
    for (const auto& [codePoint, shownBy] : wanted) {
        const auto found = glyphs.find(codePoint);
        if (found == glyphs.end()) {
            continue;
        }
        const auto [first, last] = InkColumns(found->second);
        const int width = last - first + 1;
        if (x + width > kShelfWidth) {
            x = 0;
            y += fonts::kGlyphHeight + kGutter;
        }
        placed.push_back({codePoint, first, width, x, y});
        atlasWidth = std::max(atlasWidth, x + width);
        x += width + kGutter;
    }
    if (placed.empty())
        return Fail("no glyphs: give the Unifont files with --hex");
    SDL_Surface* atlas = tools::CreateAtlasSurface(atlasWidth, y + fonts::kGlyphHeight);
    if (!atlas)
        return Fail(std::string("cannot make the atlas: ") + SDL_GetError());
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    int key = 1;
    for (const Placed& p : placed) {
        const fonts::HexGlyph& glyph = glyphs.at(p.codePoint);
        for (int py = 0; py < fonts::kGlyphHeight; ++py) {
            auto* line = static_cast<std::uint8_t*>(atlas->pixels) + (p.y + py) * atlas->pitch;
            for (int px = 0; px < p.width; ++px) {
                // White ink: the text's vertex colours give the letters their colour.
                const std::uint8_t value = glyph.At(p.first + px, py) ? 255 : 0;
                std::uint8_t* pixel = line + (p.x + px) * 4;
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = value;
            }
        }
        nlohmann::ordered_json row;
        row["key"] = key;
        row["name"] = RowName(p.codePoint);
        row["size"] = {p.width, fonts::kGlyphHeight};
        row["fontCharacter"] = engine::EncodeUtf8(p.codePoint);
        row["fontYOffset"] = kFontYOffset;
        row["cells"] = nlohmann::ordered_json::array(
            {{{"key", key}, {"rect", {p.x, p.y, p.width, fonts::kGlyphHeight}}, {"delay", 200}}});
        rows.push_back(row);
        ++key;
    }
    nlohmann::ordered_json sheet;
    sheet["atlas"] = resourcePath;
    sheet["rows"] = rows;

    if (std::string error = tools::WriteSheetFiles(stem, atlas, sheet, -1); !error.empty()) {
        return Fail(error);
    }
    return 0;
}
