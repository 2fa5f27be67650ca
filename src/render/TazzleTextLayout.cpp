// GenerateMesh: lays the marked-up text out into one quad per letter, running its tags in order.
//
// Positions are in the text object's local units (art pixels); the cursor starts at the origin and
// moves down by textLeading per line. Characters are handled as code points; the tag matcher works
// on the UTF-8 bytes, so its answers are mapped back to character positions.
#include "src/render/TazzleText.h"

#include "src/render/FontGlyphs.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/TagCheckResult.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// Spaces put before the blink character when it goes on its own line.
constexpr int kBlinkLineSpaces = 87;

template <typename Char>
void Decode(const std::string& text, std::vector<Char>& chars) {
    chars.clear();
    chars.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        // ASCII bytes, nearly all of a text and all of its markup, are whole characters.
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80) {
            chars.push_back({byte, offset, nullptr});
            ++offset;
            continue;
        }
        const engine::Utf8Decoded decoded = engine::DecodeUtf8(text, offset);
        chars.push_back({decoded.codePoint, offset, nullptr});
        offset += decoded.length;
    }
}

// The font's rows of one layout, looked up once per ASCII character: the layout asks for the row
// of every character two or three times (counting, wrapping, drawing), and a character the font
// lacks (markup such as "<" and "=") is otherwise searched for through all rows each time. The
// font does not change during a layout.
class RowMemo {
public:
    explicit RowMemo(const TazzleSpriteSheet& font) : font(font) {}
    const TazzleRow* Find(char32_t character) {
        if (character >= ascii.size()) {
            return font.GetRowForChar(character);
        }
        if (!known[character]) {
            ascii[character] = font.GetRowForChar(character);
            known[character] = true;
        }
        return ascii[character];
    }

private:
    const TazzleSpriteSheet& font;
    std::array<const TazzleRow*, 128> ascii{};
    std::array<bool, 128> known{};
};

// The position of the character that starts at a byte offset (the matcher answers byte offsets of
// the ASCII ">", which always start a character).
template <typename Char>
std::size_t CharAt(const std::vector<Char>& chars, std::size_t offset) {
    const auto found = std::lower_bound(chars.begin(), chars.end(), offset,
                                        [](const Char& c, std::size_t value) { return c.offset < value; });
    return static_cast<std::size_t>(found - chars.begin());
}

// The same from a known earlier position: a tag ends a few characters on, so a walk forward finds
// its end sooner than a search through the whole text (which misses the cache at every step).
template <typename Char>
std::size_t CharAtOrAfter(const std::vector<Char>& chars, std::size_t from, std::size_t offset) {
    if (from >= chars.size() || chars[from].offset > offset) {
        return CharAt(chars, offset);
    }
    while (from < chars.size() && chars[from].offset < offset) {
        ++from;
    }
    return from;
}

} // namespace

void TazzleText::GenerateMesh(engine::Mesh& mesh) {
    if (!spriteSheet) {
        return;
    }
    const TazzleSpriteSheet& font = *spriteSheet;
    if (meshIsDirty) {
        mesh.Clear();
    }
    currentTextCollider.reset();
    for (const auto& region : textColliders) {
        region->Clear();
    }
    if (!tagsBuilt) {
        BuildTags();
    }
    colorStack.clear();
    colorStack.push_back(tintColor);
    kerningStack.clear();
    kerningStack.push_back(textKerning);
    textColliders = {};

    // Edit mode previews the selected cell alone: no text, one quad.
    std::string& laidOut = laidOut_;
    if (editMode) {
        laidOut.clear();
    } else {
        laidOut.assign(text);
    }
    if (blinkOn && !editMode) {
        if (blinkOnNextLine) {
            laidOut += '\n';
            laidOut.append(kBlinkLineSpaces, ' ');
        }
        engine::AppendUtf8(laidOut, blinkChar);
    }
    std::vector<LayoutChar>& chars = chars_;
    Decode(laidOut, chars);
    RowMemo rows(font);
    std::size_t quadBudget = editMode ? 1 : 0;
    for (LayoutChar& c : chars) {
        // The same answer as IsDrawable, and the row kept for the wrapping and the drawing.
        c.row = rows.Find(c.code);
        quadBudget += c.code == U'\n' || c.code == U' ' || c.row != nullptr ? 1 : 0;
    }
    // A drawn character's row; a missing one goes through GlyphToDraw, which reports it.
    auto rowToDraw = [&](const LayoutChar& c) {
        return c.row != nullptr ? c.row : GlyphToDraw(font, c.code);
    };

    // Each quad is appended as it is laid out, and the budget's unused quads (the letters of markup)
    // are zero at the end: every array is written once instead of cleared first and then filled.
    std::vector<engine::Vector3>& vertices = vertexBuffer_;
    std::vector<engine::Vector2>& uvs = uvBuffer_;
    std::vector<engine::Color>& colors = colorBuffer_;
    std::vector<int>& triangles = triangleBuffer_;
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    vertices.reserve(quadBudget * 4);
    uvs.reserve(quadBudget * 4);
    colors.reserve(quadBudget * 4);
    triangles.reserve(quadBudget * 6);

    float x = 0, y = 0;
    std::size_t quad = 0;
    bool escaped = false; // the "<" at this position follows an escaping backslash
    const std::size_t length = chars.size();
    TagCheckResult result;
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t c = chars[i].code;
        const bool isEscaped = escaped;
        escaped = false;
        if (!isEscaped && c == U'\\' && i + 1 < length && chars[i + 1].code == U'<') {
            std::size_t probe = chars[i + 1].offset;
            TagCheckResult ignored;
            if (Tag::CheckTags(tags, probe, laidOut, ignored)) {
                escaped = true;
                continue; // the backslash is dropped, the tag is drawn as letters
            }
        }
        if (!isEscaped && c == U'<') {
            std::size_t at = chars[i].offset;
            result = TagCheckResult{};
            if (Tag::CheckTags(tags, at, laidOut, result)) {
                i = CharAtOrAfter(chars, i, at);
                if (result.CheckedTag && result.Response == TagResponse::VALID) {
                    result.CheckedTag->Open(*this, result, BindingFlags::NonPublic);
                } else if (result.CheckedTag && result.Response == TagResponse::VALID_END) {
                    result.CheckedTag->Close(*this, BindingFlags::NonPublic);
                }
                continue;
            }
        }
        const TazzleRow* row = nullptr;
        if (c != U'\n' && c != U' ') {
            row = rowToDraw(chars[i]);
            if (!row || row->cells.empty()) {
                continue;
            }
        }
        if (shouldSplit) {
            y -= static_cast<float>(textLeadingSplit);
            shouldSplit = false;
        }
        if (c == U' ') {
            x += static_cast<float>(textSpaceWidth);
            if (maxWidth != 0 && i + 2 < length) {
                float w = static_cast<float>(static_cast<int>(x));
                for (std::size_t j = i + 1; j + 1 < length; ++j) {
                    const char32_t next = chars[j].code;
                    if (next == U'<') {
                        while (j + 1 < length && chars[j].code != U'>') {
                            ++j;
                        }
                        continue;
                    }
                    if (next == U' ' || next == U'\n') {
                        break;
                    }
                    if (const TazzleRow* measured = rowToDraw(chars[j])) {
                        w += static_cast<float>(measured->pixelSizeX + kerningStack.back());
                    }
                }
                if (w - static_cast<float>(textSpaceWidth) > static_cast<float>(maxWidth)) {
                    x = 0;
                    y -= static_cast<float>(textLeading);
                    if (currentTextCollider) {
                        currentTextCollider->hangValue = 0;
                    }
                }
            }
            continue;
        }
        if (c == U'\n') {
            x = 0;
            y -= static_cast<float>(textLeading);
            if (currentTextCollider) {
                currentTextCollider->hangValue = 0;
            }
            continue;
        }
        const TazzleCell& cell = row->cells.front();
        const float width = static_cast<float>(row->pixelSizeX);
        const float height = static_cast<float>(row->pixelSizeY);
        const float b = y + static_cast<float>(row->fontYOffset);
        const std::size_t v = quad * 4;
        vertices.push_back({x, b + height, 0});
        vertices.push_back({x + width, b + height, 0});
        vertices.push_back({x + width, b, 0});
        vertices.push_back({x, b, 0});
        const int first = static_cast<int>(v);
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        const engine::Rect& r = cell.uv;
        uvs.push_back({r.x, r.YMax()});
        uvs.push_back({r.XMax(), r.YMax()});
        uvs.push_back({r.XMax(), r.y});
        uvs.push_back({r.x, r.y});
        const engine::Color color = colorStack.back();
        colors.push_back(color);
        colors.push_back(color);
        colors.push_back(color);
        colors.push_back(color);
        if (currentTextCollider) {
            TextCollider& region = *currentTextCollider;
            if (region.minPoint.x == std::numeric_limits<float>::max()) {
                region.minPoint = {x, b, 0};
                region.maxPoint = {x, b, 0};
            }
            region.minPoint.x = std::min(region.minPoint.x, x);
            region.maxPoint.x = std::max(region.maxPoint.x, x + width);
            region.minPoint.y = std::min(region.minPoint.y, b);
            region.maxPoint.y = std::max(region.maxPoint.y, b + height);
            region.hangValue = std::min(region.hangValue, row->fontYOffset);
        }
        x += width + static_cast<float>(kerningStack.back());
        ++quad;
    }

    // (Positions, corners and indices default to zero; a colour defaults to white, so the unused
    // quads' colours are cleared after.)
    vertices.resize(quadBudget * 4);
    uvs.resize(quadBudget * 4);
    triangles.resize(quadBudget * 6);
    const std::size_t drawnColors = colors.size();
    colors.resize(quadBudget * 4);
    std::fill(colors.begin() + static_cast<std::ptrdiff_t>(drawnColors), colors.end(),
              engine::Color{0, 0, 0, 0});

    if (editMode) {
        const TazzleRow* row = GetCurrentRow();
        const TazzleCell* cell = GetCurrentCell();
        if (row && cell) {
            const float w = static_cast<float>(row->pixelSizeX), h = static_cast<float>(row->pixelSizeY);
            vertices = {{0, h, 0}, {w, h, 0}, {w, 0, 0}, {0, 0, 0}};
            const engine::Rect& r = cell->uv;
            uvs = {{r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}, {r.x, r.y}};
            colors.assign(4, tintColor);
            triangles = {0, 1, 2, 0, 2, 3};
        }
    }
    if (quadBudget == 0) {
        // Never an empty mesh: one invisible quad of zero size.
        vertices.assign(4, engine::Vector3{});
        uvs.assign(4, engine::Vector2{});
        colors.assign(4, engine::Color{0, 0, 0, 0});
        triangles = {0, 1, 2, 0, 2, 3};
    }
    if (meshIsDirty) {
        mesh.SwapVertices(vertices);
        mesh.SwapTriangles(triangles);
    }
    if (meshIsDirty || vertexColorsAreDirty) {
        mesh.SwapColors(colors);
    }
    mesh.SwapUvs(uvs);
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    meshIsDirty = false;
    vertexColorsAreDirty = false;
    for (const auto& region : textColliders) {
        if (region->cursorCollider) {
            region->cursorCollider->Refresh();
        }
    }
}

} // namespace game
