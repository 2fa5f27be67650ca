/*
 * Turns the text of a sheet source into a SpriteSource in one forward pass over its lines. The
 * first word of a line picks the directive; palette and frame blocks then consume the lines below
 * them by advancing the same index, so the line number in an error follows the reading position. A
 * row line opens a row, and the font, frame and anim lines after it apply to that row until the
 * next one. Symbols are checked while a grid is read, so a colour must be defined above the first
 * frame that uses it. The first mistake ends the parse with an empty result.
 */
#include "tools/vyn-sprites/SpriteSource.h"

#include "engine/text/Hex.h"

#include <charconv>
#include <set>
#include <sstream>

namespace sprites {
namespace {

std::vector<std::string> Words(std::string_view line) {
    // A '#' after a blank starts a comment on directive lines.
    std::vector<std::string> words;
    // A '#' counts as a comment only while no word is being collected, so "hit#2 # note" yields
    // the single word "hit#2".
    std::string current;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '#' && current.empty()) {
            break;
        }
        // Lines are split on '\n' alone, so the '\r' of a CRLF file arrives here and has to count
        // as a blank.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!current.empty()) {
                words.push_back(current);
                current.clear();
            }
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        words.push_back(current);
    }
    return words;
}

// The number must fill the whole text: "12px" is refused although from_chars has by then stored 12
// in out, so out is meaningful only after true. A leading '+' and an empty text are refused too.
bool ToInt(const std::string& text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ToFloat(const std::string& text, float& out) {
    std::istringstream in(text);
    // The classic locale keeps '.' as the decimal point whatever the global locale is. The eof
    // test below refuses trailing characters, as in "1.5x".
    in.imbue(std::locale::classic());
    in >> out;
    return !in.fail() && in.eof();
}

bool ToColor(const std::string& text, Rgba& out) {
    if (text == "transparent") {
        out = {};
        return true;
    }
    std::string hex = text;
    if (!hex.empty() && hex.front() == '#') {
        hex.erase(0, 1);
    }
    if (hex.size() != 6 && hex.size() != 8) {
        return false;
    }
    // Alpha starts opaque and is overwritten only by a fourth pair of digits: "ff8000" gives 255,
    // 128, 0, 255, while "ff800080" ends with alpha 128.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = engine::HexDigit(hex[2 * i]), lo = engine::HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        channels[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Only the end is trimmed. A leading blank stays and counts as a pixel, and since no palette
// symbol can be a blank, an indented grid line is refused.
std::string TrimEnd(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return std::string(line);
}

} // namespace

// The error text is written on failure only, so the caller passes it in empty and tests it
// afterwards.
SpriteSource ParseSpriteSource(std::string_view text, const std::string& file, std::string& error) {
    std::vector<std::string> lines;
    {
        std::size_t start = 0;
        // The bound is inclusive so that text ending in a newline, or empty text, still gives a
        // final empty line. The list therefore has at least one entry, which the size() - 1 at the
        // end of the parse relies on.
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            lines.push_back(
                std::string(text.substr(start, end == std::string_view::npos ? end : end - start)));
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
    }
    SpriteSource source;
    std::size_t i = 0;
    const auto fail = [&](const std::string& what) {
        error = file + ":" + std::to_string(i + 1) + ": " + what;
        return SpriteSource{};
    };
    // Points into source.rows, whose push_back may move the elements, so it is set again after
    // each new row.
    SourceRow* row = nullptr;
    std::set<std::string> rowNames;
    for (; i < lines.size(); ++i) {
        const std::vector<std::string> words = Words(lines[i]);
        if (words.empty()) {
            continue;
        }
        const std::string& directive = words[0];
        if (directive == "palette") {
            for (++i; i < lines.size(); ++i) {
                const std::vector<std::string> entry = Words(lines[i]);
                if (entry.empty()) {
                    continue;
                }
                if (entry[0] == "end") {
                    break;
                }
                Rgba color;
                // A symbol is a single byte, because grids are later compared byte by byte; a
                // multi-byte UTF-8 character is refused.
                if (entry.size() != 2 || entry[0].size() != 1 || !ToColor(entry[1], color)) {
                    return fail(
                        "a palette entry is one symbol and a colour (RRGGBB, RRGGBBAA or transparent)");
                }
                // The palette is shared by all palette blocks of the file, so a symbol repeated in
                // a later block is also a duplicate.
                if (!source.palette.emplace(entry[0][0], color).second) {
                    return fail("palette symbol '" + entry[0] + "' is given twice");
                }
            }
            if (i == lines.size()) {
                return fail("the palette has no end line");
            }
        } else if (directive == "float") {
            float value = 0;
            if (words.size() != 3 || !ToFloat(words[2], value)) {
                return fail("expected: float NAME VALUE");
            }
            source.floats.emplace_back(words[1], value);
        } else if (directive == "row") {
            SourceRow next;
            if (words.size() != 4 || !ToInt(words[2], next.width) || !ToInt(words[3], next.height) ||
                next.width < 1 || next.height < 1) {
                return fail("expected: row NAME WIDTH HEIGHT");
            }
            next.name = words[1];
            if (!rowNames.insert(next.name).second) {
                return fail("row " + next.name + " is given twice");
            }
            source.rows.push_back(std::move(next));
            row = &source.rows.back();
        } else if (!row) {
            return fail("\"" + directive + "\" before the first row");
        } else if (directive == "font") {
            if (words.size() < 2 || words.size() > 3 ||
                (words.size() == 3 && !ToInt(words[2], row->fontYOffset))) {
                return fail("expected: font CHARACTER [Y-OFFSET]");
            }
            // Words never yields a blank, so the word "space" stands for that character.
            row->fontCharacter = words[1] == "space" ? " " : words[1];
        } else if (directive == "frame") {
            SourceFrame frame;
            if (words.size() < 2 || !ToInt(words[1], frame.delay)) {
                return fail("expected: frame DELAY-MS [same INDEX]");
            }
            if (words.size() == 4 && words[2] == "same") {
                // Positions count from 0 and must lie before this frame: the third frame of a row
                // may name 0 or 1, and the first frame can name none. Such a frame keeps its lines
                // empty.
                if (!ToInt(words[3], frame.sameAs) || frame.sameAs < 0 ||
                    frame.sameAs >= static_cast<int>(row->frames.size())) {
                    return fail("\"same\" names an earlier frame of this row by its position");
                }
                row->frames.push_back(frame);
                continue;
            }
            if (words.size() != 2) {
                return fail("expected: frame DELAY-MS [same INDEX]");
            }
            // Takes exactly height lines, so a blank or comment line inside the grid is read as
            // pixels. The index stops on the last grid line and the outer loop steps past it.
            for (int y = 0; y < row->height; ++y) {
                ++i;
                if (i >= lines.size()) {
                    return fail("the frame needs " + std::to_string(row->height) + " lines");
                }
                std::string pixels = TrimEnd(lines[i]);
                if (static_cast<int>(pixels.size()) != row->width) {
                    return fail("a line of row " + row->name + " is " + std::to_string(row->width) +
                                " symbols wide, this one " + std::to_string(pixels.size()));
                }
                for (char symbol : pixels) {
                    // The atlas builder looks symbols up with at(), which throws on a missing key;
                    // this check keeps that from happening.
                    if (!source.palette.count(symbol)) {
                        return fail(std::string("symbol '") + symbol + "' is not in the palette");
                    }
                }
                frame.lines.push_back(std::move(pixels));
            }
            row->frames.push_back(std::move(frame));
        } else if (directive == "anim") {
            static const std::set<std::string> modes = {"PlayOnce", "PlayOnceReverse", "Loop", "LoopReverse",
                                                        "PingPong"};
            SourceAnimation animation;
            // FRAMES is kept as one unparsed word, so it cannot contain blanks. Without the speed
            // pair the factor stays at 1.
            if (words.size() != 4 && !(words.size() == 6 && words[4] == "speed")) {
                return fail("expected: anim NAME MODE FRAMES [speed FACTOR]");
            }
            animation.name = words[1];
            animation.mode = words[2];
            animation.frames = words[3];
            if (!modes.count(animation.mode)) {
                return fail("unknown animation mode " + animation.mode);
            }
            if (words.size() == 6 && !ToFloat(words[5], animation.speed)) {
                return fail("the speed is a number");
            }
            row->animations.push_back(std::move(animation));
        } else {
            return fail("unknown line \"" + directive + "\"");
        }
    }
    if (source.rows.empty()) {
        i = lines.size() - 1;
        return fail("a sheet needs at least one row");
    }
    // Frames may follow a row line until the next row begins, so a row without any can be judged
    // only after the last line. The error then points at the end of the file.
    for (const SourceRow& each : source.rows) {
        if (each.frames.empty()) {
            i = lines.size() - 1;
            return fail("row " + each.name + " has no frame");
        }
    }
    return source;
}

} // namespace sprites
