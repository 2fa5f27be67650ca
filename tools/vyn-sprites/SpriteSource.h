// The reviewable source of a sprite sheet: a palette of one-character colours, then rows of frames
// written as text grids, with delays and named animations. See docs/sprite-sheets.md.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sprites {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct SourceFrame {
    int delay = 200;
    // Line by line from the top; each pixel a palette symbol.
    std::vector<std::string> lines;
    // When not negative, this frame shows the pixels of that earlier frame of its row.
    int sameAs = -1;
};

struct SourceAnimation {
    std::string name;
    std::string mode;
    std::string frames;
    float speed = 1;
};

struct SourceRow {
    std::string name;
    int width = 0;
    int height = 0;
    std::string fontCharacter;
    int fontYOffset = 0;
    std::vector<SourceFrame> frames;
    std::vector<SourceAnimation> animations;
};

struct SpriteSource {
    std::map<char, Rgba> palette;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<SourceRow> rows;
};

// Parses the text; on failure `error` says "file:line: what" and the result is empty.
SpriteSource ParseSpriteSource(std::string_view text, const std::string& file, std::string& error);

} // namespace sprites
