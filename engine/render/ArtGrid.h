// Whether a frame can be drawn at the art's own resolution, one target pixel per art pixel, and scaled
// up by a whole factor with exactly the pixels that drawing it at the screen's resolution gives.
//
// The software renderer draws a textured rectangle of two triangles as a rectangle copy: its first
// corner and its size are cut to whole pixels (towards zero) and its texels stretched
// nearest-neighbour, so a corner a fraction of a pixel off the grid (the pixel camera's nudge) still
// draws the whole pixels the cut gives; a rectangle with no area draws nothing and is passed over. Such a
// copy with corners on the art grid and a whole number of target pixels per texel gives the same pixels at
// either resolution; anything else (a triangle that is not half of such a rectangle, a corner between art
// pixels, colours that differ between corners, a texel stretched over a part of an art pixel) may not, and
// the frame is then drawn at the screen's resolution as before.
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>
#include <optional>

namespace engine {

// Where the art pixels lie on the screen (pixels from the top left, y down): art column i covers screen
// columns [originX + i * factor, originX + (i + 1) * factor), likewise rows. The origin lies in
// (-factor, 0], so the first column or row may be cut by the screen's edge; `width` x `height` art
// pixels cover the whole screen.
struct ArtGrid {
    int factor = 1;
    int originX = 0;
    int originY = 0;
    int width = 0;
    int height = 0;

    // Screen pixels to art pixels; exact for positions on the grid.
    float ArtX(float x) const { return (x - static_cast<float>(originX)) / static_cast<float>(factor); }
    float ArtY(float y) const { return (y - static_cast<float>(originY)) / static_cast<float>(factor); }
    SDL_Rect ToArt(const SDL_Rect& screen) const;
};

// Moves the corners of every rectangle of two triangles in `vertices` (a frame that ArtGridCheck found
// to fit) onto the whole pixels SDL's copy covers, so that dividing them by the factor is exact.
void SnapToCopiedPixels(SDL_Vertex* vertices, std::size_t count);

// a / b rounded down (towards minus infinity), for b above 0.
int FloorDiv(int a, int b);

// Whether a quad of the drawer's shape (six vertices, (a, b, c) and (a, c, d) going round) has no area,
// so SDL draws nothing for it.
bool IsEmptyQuad(const SDL_Vertex* quad);
// Whether six vertices are two triangles SDL copies as one rectangle: (a, b, c) and (a, c, d) going
// round an upright rectangle of some area, one colour, texture coordinates inside the texture.
bool IsCopiedQuad(const SDL_Vertex* quad);
// The whole screen pixels SDL's rectangle copy covers for such a quad, upright; false when its
// corners do not give a copy (see CopiedSpan in ArtGrid.cpp).
bool CopiedRect(const SDL_Vertex* quad, SDL_Rect& pixels);

// Checks a frame's rectangles and triangles against the grid of one factor, whose origin the first
// position fixes. Every Add answers whether the frame still fits; once one fails the frame does not.
class ArtGridCheck {
public:
    ArtGridCheck(int factor, int screenWidth, int screenHeight);

    // A filled or clipping rectangle in screen pixels.
    bool AddRect(const SDL_Rect& rect);
    // One SDL_RenderGeometry call's vertices (no indices) with a texture of that size.
    bool AddTriangles(const SDL_Vertex* vertices, std::size_t count, int textureWidth, int textureHeight);

    bool Fits() const { return fits_; }
    // The grid, when everything added fits.
    std::optional<ArtGrid> Grid() const;

private:
    // A screen position that must be a whole pixel on the grid's lines.
    bool OnGrid(float position, int& residue, bool& fixed) const;
    bool AddQuad(const SDL_Vertex* v, int textureWidth, int textureHeight);

    int factor_;
    int screenWidth_;
    int screenHeight_;
    int residueX_ = 0;
    int residueY_ = 0;
    bool fixedX_ = false;
    bool fixedY_ = false;
    bool fits_ = true;
};

} // namespace engine
