#include "engine/render/ArtGrid.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Positions past this lose whole numbers in a float; nothing drawn lies that far out.
constexpr float kLargestExact = 1 << 22;

bool Whole(float value) {
    return std::fabs(value) < kLargestExact && value == std::floor(value);
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::memcmp(&a, &b, sizeof(SDL_Vertex)) == 0;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool InUnitRange(const SDL_FPoint& uv) {
    return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f;
}

// How many texels a side of the rectangle spans, when its ends lie on texel edges; 0 otherwise.
int TexelSpan(float from, float to, int size) {
    const float a = from * static_cast<float>(size);
    const float b = to * static_cast<float>(size);
    if (!Whole(a) || !Whole(b)) {
        return 0;
    }
    return std::abs(static_cast<int>(b) - static_cast<int>(a));
}

// The texel SDL's nearest-neighbour stretch of `texels` over `pixels` takes for pixel `pixel`: a 16.16
// fixed-point step, the first sample half a step in.
int SampledTexel(int texels, int pixels, int pixel) {
    const Uint32 step = (static_cast<Uint32>(texels) << 16) / static_cast<Uint32>(pixels);
    return static_cast<int>((step / 2 + static_cast<Uint32>(pixel) * step) >> 16);
}

// Whether that stretch gives each texel exactly pixels / texels pixels, in order. The step is
// rounded down, so late texels may start a pixel late; checking both sides of each texel edge is
// enough, as the texel taken never goes down.
bool EvenStretch(int texels, int pixels) {
    if (pixels % texels != 0 || pixels >= (1 << 15)) {
        return false;
    }
    const int each = pixels / texels;
    for (int t = 1; t < texels; ++t) {
        if (SampledTexel(texels, pixels, t * each) != t ||
            SampledTexel(texels, pixels, t * each - 1) != t - 1) {
            return false;
        }
    }
    return true;
}

// The screen pixels SDL's rectangle copy covers along one axis of a quad whose corners lie at `from`
// and `to`: it cuts the first corner's position and the side's length each to a whole number, towards
// zero, so a corner a fraction of a pixel off lands on the pixel the cut gives. Corners in the other
// order are taken as they are only when whole. False when the side covers no pixel.
bool CopiedSpan(float from, float to, int& first, int& end) {
    if (std::fabs(from) >= kLargestExact || std::fabs(to) >= kLargestExact) {
        return false;
    }
    if (from < to) {
        first = static_cast<int>(from);
        end = first + static_cast<int>(to - from);
        return end > first;
    }
    if (!Whole(from) || !Whole(to) || from == to) {
        return false;
    }
    first = static_cast<int>(to);
    end = static_cast<int>(from);
    return true;
}

// A quad of the drawer's shape, (a, b, c) and (a, c, d) going round, upright, with no area: SDL draws
// nothing for it, whatever its texture and colours.
bool EmptyQuad(const SDL_Vertex* v) {
    const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
    if (!SameVertex(v[3], a) || !SameVertex(v[4], c)) {
        return false;
    }
    const bool flatAcross =
        a.position.x == b.position.x && b.position.x == c.position.x && c.position.x == d.position.x;
    const bool flatDown =
        a.position.y == b.position.y && b.position.y == c.position.y && c.position.y == d.position.y;
    return flatAcross || flatDown;
}

} // namespace

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool IsEmptyQuad(const SDL_Vertex* quad) {
    return EmptyQuad(quad);
}

bool CopiedRect(const SDL_Vertex* quad, SDL_Rect& pixels) {
    int left = 0, right = 0, top = 0, bottom = 0;
    if (!CopiedSpan(quad[0].position.x, quad[2].position.x, left, right) ||
        !CopiedSpan(quad[0].position.y, quad[2].position.y, top, bottom)) {
        return false;
    }
    pixels = {left, top, right - left, bottom - top};
    return true;
}

SDL_Rect ArtGrid::ToArt(const SDL_Rect& screen) const {
    return {(screen.x - originX) / factor, (screen.y - originY) / factor, screen.w / factor,
            screen.h / factor};
}

ArtGridCheck::ArtGridCheck(int factor, int screenWidth, int screenHeight)
    : factor_(factor), screenWidth_(screenWidth), screenHeight_(screenHeight) {
    fits_ = factor >= 2 && screenWidth > 0 && screenHeight > 0;
}

bool ArtGridCheck::OnGrid(float position, int& residue, bool& fixed) const {
    if (!Whole(position)) {
        return false;
    }
    const int pixel = static_cast<int>(position);
    const int r = pixel - FloorDiv(pixel, factor_) * factor_;
    if (!fixed) {
        residue = r;
        fixed = true;
        return true;
    }
    return r == residue;
}

bool ArtGridCheck::AddRect(const SDL_Rect& rect) {
    if (!fits_) {
        return false;
    }
    fits_ = rect.w % factor_ == 0 && rect.h % factor_ == 0 &&
            OnGrid(static_cast<float>(rect.x), residueX_, fixedX_) &&
            OnGrid(static_cast<float>(rect.y), residueY_, fixedY_);
    return fits_;
}

bool IsCopiedQuad(const SDL_Vertex* v) {
    // The two triangles as the mesh drawer writes a rectangle: (a, b, c) and (a, c, d), the corners
    // going round, one colour, texture coordinates inside the texture; SDL copies such a pair as
    // one rectangle.
    const SDL_Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
    if (!SameVertex(v[3], a) || !SameVertex(v[4], c)) {
        return false;
    }
    if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color) || !SameColor(a.color, d.color)) {
        return false;
    }
    const bool upright = a.position.y == b.position.y && b.position.x == c.position.x &&
                         c.position.y == d.position.y && d.position.x == a.position.x;
    if (!upright || a.position.x == c.position.x || a.position.y == c.position.y) {
        return false;
    }
    return InUnitRange(a.tex_coord) && InUnitRange(b.tex_coord) && InUnitRange(c.tex_coord) &&
           InUnitRange(d.tex_coord);
}

bool ArtGridCheck::AddQuad(const SDL_Vertex* v, int textureWidth, int textureHeight) {
    if (!IsCopiedQuad(v)) {
        return false;
    }
    const SDL_Vertex &a = v[0], &c = v[2];
    // The pixels the copy covers, which must start and end on the grid's lines.
    SDL_Rect copied;
    if (!CopiedRect(v, copied)) {
        return false;
    }
    const int left = copied.x, right = copied.x + copied.w, top = copied.y, bottom = copied.y + copied.h;
    for (const int x : {left, right}) {
        if (!OnGrid(static_cast<float>(x), residueX_, fixedX_)) {
            return false;
        }
    }
    for (const int y : {top, bottom}) {
        if (!OnGrid(static_cast<float>(y), residueY_, fixedY_)) {
            return false;
        }
    }
    // Each texel must cover the same whole number of art pixels, both when stretched to art pixels
    // and when stretched to screen pixels at once, so that every screen pixel shows the same texel.
    const int texelsAcross = TexelSpan(a.tex_coord.x, c.tex_coord.x, textureWidth);
    const int texelsDown = TexelSpan(a.tex_coord.y, c.tex_coord.y, textureHeight);
    if (texelsAcross == 0 || texelsDown == 0) {
        return false;
    }
    const int pixelsAcross = right - left;
    const int pixelsDown = bottom - top;
    return EvenStretch(texelsAcross, pixelsAcross / factor_) && EvenStretch(texelsAcross, pixelsAcross) &&
           EvenStretch(texelsDown, pixelsDown / factor_) && EvenStretch(texelsDown, pixelsDown);
}

bool ArtGridCheck::AddTriangles(const SDL_Vertex* vertices, std::size_t count, int textureWidth,
                                int textureHeight) {
    if (!fits_) {
        return false;
    }
    if (count % 6 != 0 || textureWidth <= 0 || textureHeight <= 0) {
        fits_ = false;
        return false;
    }
    for (std::size_t i = 0; i < count; i += 6) {
        if (EmptyQuad(vertices + i)) {
            continue;
        }
        if (!AddQuad(vertices + i, textureWidth, textureHeight)) {
            fits_ = false;
            return false;
        }
    }
    return true;
}

void SnapToCopiedPixels(SDL_Vertex* vertices, std::size_t count) {
    for (std::size_t i = 0; i + 6 <= count; i += 6) {
        SDL_Vertex* v = vertices + i;
        if (EmptyQuad(v)) {
            continue;
        }
        int left = 0, right = 0, top = 0, bottom = 0;
        if (!CopiedSpan(v[0].position.x, v[2].position.x, left, right) ||
            !CopiedSpan(v[0].position.y, v[2].position.y, top, bottom)) {
            continue;
        }
        // Corners taken in the other order are whole already and stay where they are.
        if (v[0].position.x < v[2].position.x) {
            const float l = static_cast<float>(left), r = static_cast<float>(right);
            v[0].position.x = v[3].position.x = v[5].position.x = l;
            v[1].position.x = v[2].position.x = v[4].position.x = r;
        }
        if (v[0].position.y < v[2].position.y) {
            const float t = static_cast<float>(top), b = static_cast<float>(bottom);
            v[0].position.y = v[1].position.y = v[3].position.y = t;
            v[2].position.y = v[4].position.y = v[5].position.y = b;
        }
    }
}

std::optional<ArtGrid> ArtGridCheck::Grid() const {
    if (!fits_) {
        return std::nullopt;
    }
    ArtGrid grid;
    grid.factor = factor_;
    grid.originX = residueX_ == 0 ? 0 : residueX_ - factor_;
    grid.originY = residueY_ == 0 ? 0 : residueY_ - factor_;
    grid.width = (screenWidth_ - grid.originX + factor_ - 1) / factor_;
    grid.height = (screenHeight_ - grid.originY + factor_ - 1) / factor_;
    return grid;
}

} // namespace engine
