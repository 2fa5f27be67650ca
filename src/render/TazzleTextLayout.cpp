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
#include <cstring>
#include <limits>
#include <type_traits>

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

// Sets the elements from `first` up to `last` (or the end, if sooner) to all zero bytes.
template <typename T>
void ZeroRange(std::vector<T>& values, std::size_t first, std::size_t last) {
    static_assert(std::is_trivially_copyable_v<T>);
    last = std::min(last, values.size());
    if (first < last) {
        std::memset(static_cast<void*>(values.data() + first), 0, (last - first) * sizeof(T));
    }
}

} // namespace

void TazzleText::GenerateMesh(engine::Mesh& mesh) {
    if (!spriteSheet) {
        return;
    }
    const TazzleSpriteSheet& font = *spriteSheet;
    const bool rebuilt = meshIsDirty;
    // Whether the arrays coming back are those this text wrote last, nothing having changed the mesh
    // since: then they are all zero from its last quad on (the resize below adds zero elements too).
    const bool arraysAsLeft = rebuilt && mesh.Revision() == laidOutRevision_;
    if (meshIsDirty) {
        // The arrays of the layout before come back first, so that they are refilled in place
        // rather than cleared with the mesh and grown again (a full rebuild hands all four back).
        mesh.SwapVertices(vertexBuffer_);
        mesh.SwapUvs(uvBuffer_);
        mesh.SwapColors(colorBuffer_);
        mesh.SwapTriangles(triangleBuffer_);
        mesh.Clear();
    }
    currentTextCollider.reset();
    // The regions of the layout before give their objects to the new regions of the same names.
    KeepRegionsForReuse();
    if (!tagsBuilt) {
        BuildTags();
    }
    colorStack.clear();
    colorStack.push_back(tintColor);
    kerningStack.clear();
    kerningStack.push_back(textKerning);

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

    // Each array is sized to the budget and every quad written once by place, the budget's unused
    // quads (the letters of markup) zero at the end. The arrays are those the mesh handed back from
    // the layout before, so a layout of the same size neither allocates nor clears them first.
    std::vector<engine::Vector3>& vertices = vertexBuffer_;
    std::vector<engine::Vector2>& uvs = uvBuffer_;
    std::vector<engine::Color>& colors = colorBuffer_;
    std::vector<int>& triangles = triangleBuffer_;
    // Grown with zero bytes (a colour's own default is white), so that what the arrays gain is known
    // zero as well as what the layout before left zero.
    vertices.resize(quadBudget * 4, engine::Vector3{0, 0, 0});
    uvs.resize(quadBudget * 4, engine::Vector2{0, 0});
    colors.resize(quadBudget * 4, engine::Color{0, 0, 0, 0});
    triangles.resize(quadBudget * 6, 0);
    engine::Vector3* const vertexOut = vertices.data();
    engine::Vector2* const uvOut = uvs.data();
    engine::Color* const colorOut = colors.data();
    int* const triangleOut = triangles.data();

    float x = 0, y = 0;
    std::size_t quad = 0;
    // The bounds of the drawn quads, kept as they are written.
    float left = 0, right = 0, bottom = 0, top = 0;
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
                const int kerning = kerningStack.back();
                // The next word's widths add up in whole pixels (exactly what adding them one by one
                // to the float would give), in a register rather than through memory.
                int wordWidth = 0;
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
                        wordWidth += measured->pixelSizeX + kerning;
                    }
                }
                const float w = static_cast<float>(static_cast<int>(x)) + static_cast<float>(wordWidth);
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
        vertexOut[v] = {x, b + height, 0};
        vertexOut[v + 1] = {x + width, b + height, 0};
        vertexOut[v + 2] = {x + width, b, 0};
        vertexOut[v + 3] = {x, b, 0};
        if (quad == 0) {
            left = x;
            right = x;
            bottom = b;
            top = b;
        }
        left = std::min({left, x, x + width});
        right = std::max({right, x, x + width});
        bottom = std::min({bottom, b, b + height});
        top = std::max({top, b, b + height});
        const int first = static_cast<int>(v);
        int* const corners = triangleOut + quad * 6;
        corners[0] = first;
        corners[1] = first + 1;
        corners[2] = first + 2;
        corners[3] = first;
        corners[4] = first + 2;
        corners[5] = first + 3;
        const engine::Rect& r = cell.uv;
        uvOut[v] = {r.x, r.YMax()};
        uvOut[v + 1] = {r.XMax(), r.YMax()};
        uvOut[v + 2] = {r.XMax(), r.y};
        uvOut[v + 3] = {r.x, r.y};
        const engine::Color color = colorStack.back();
        colorOut[v] = color;
        colorOut[v + 1] = color;
        colorOut[v + 2] = color;
        colorOut[v + 3] = color;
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

    DropUnusedRegions();

    // The unused quads: all zero, colour included. Zero bytes are zero floats and indices, so each
    // array's tail is cleared in one go, up to where it is zero already (the arrays end at the
    // budget, which bounds a longer layout's mark).
    const std::size_t zeroUpTo = arraysAsLeft ? std::max(zeroQuadsFrom_, quad) : quadBudget;
    ZeroRange(vertices, quad * 4, zeroUpTo * 4);
    ZeroRange(uvs, quad * 4, zeroUpTo * 4);
    ZeroRange(colors, quad * 4, zeroUpTo * 4);
    ZeroRange(triangles, quad * 6, zeroUpTo * 6);

    if (quad < quadBudget) {
        // The unused quads sit at the origin (without a drawn quad the bounds are there already).
        left = std::min(left, 0.0f);
        right = std::max(right, 0.0f);
        bottom = std::min(bottom, 0.0f);
        top = std::max(top, 0.0f);
    }
    bool boundsKnown = true;

    if (editMode) {
        boundsKnown = false;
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
        boundsKnown = false;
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
    if (boundsKnown && meshIsDirty) {
        mesh.SetBounds({left, bottom, right - left, top - bottom});
    } else {
        mesh.RecalculateBounds();
    }
    mesh.RecalculateNormals();
    // The arrays now in the mesh are this layout's, zero from its last quad on, when it wrote them
    // all (a rebuild of the text itself, not of the one-quad previews).
    laidOutRevision_ = rebuilt && boundsKnown ? mesh.Revision() : 0;
    zeroQuadsFrom_ = quad;
    meshIsDirty = false;
    vertexColorsAreDirty = false;
    for (const auto& region : textColliders) {
        if (region->cursorCollider) {
            region->cursorCollider->Refresh();
        }
    }
}

} // namespace game
