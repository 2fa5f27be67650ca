// A picture being edited in the sheet tools: a width x height grid of colours, line by line from
// the bottom (pixel (x, y) at x + y * width), with cut, paste and blend operations.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

#include <vector>

namespace engine {
class Texture;
}

namespace game {

class TazzleBitmap {
public:
    // An empty 0 x 0 picture.
    TazzleBitmap() = default;
    // A clear picture of that size (negative sizes count as 0).
    TazzleBitmap(int width, int height);
    // A picture around the given pixels; a list of another length than width x height is kept as it
    // is, and the pixel accesses below report what it lacks.
    TazzleBitmap(int width, int height, std::vector<engine::Color> pixels);

    std::vector<engine::Color> pixels;

    int Width() const { return W; }
    int Height() const { return H; }
    // A position outside the pixels logs "Array too small (<length>) (x:<x>,y:<y>)"; the read then
    // answers black, the write is dropped.
    engine::Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, engine::Color color);
    // A new width x height picture of the pixels from (X, Y) on.
    TazzleBitmap GetSubImage(int X, int Y, int width, int height) const;
    // Copies `bitmap` in with its corner at (X, Y), clipped to this picture.
    void PasteBitmap(int X, int Y, const TazzleBitmap& bitmap);
    // The same, blending: every channel, alpha included, becomes this x (1 - a) + source x a, a being
    // the source pixel's alpha.
    void PasteBitmapAlpha(int X, int Y, const TazzleBitmap& bitmap);
    // Writes the picture's non-transparent pixels into the texture with its corner at (X, Y), only
    // where they land inside `bounds` (texture pixels, y from the bottom): each multiplied by
    // `color`, or set to `color` itself when its alpha is 0 (which erases the picture's shape).
    void PasteToTextureWithBounds(engine::Texture& texture, int X, int Y, const engine::Rect& bounds,
                                  engine::Color color) const;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
    // The pixel index of (x, y), or -1 after logging when the pixels do not reach it.
    long IndexOf(int x, int y) const;

    int W = 0;
    int H = 0;
};

} // namespace game
