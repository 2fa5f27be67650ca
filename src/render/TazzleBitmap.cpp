/*
 * Edits a grid of colours held in one flat list and can write it into an engine texture. Reads and
 * writes by position go through IndexOf, which turns (x, y) into a list position or logs and
 * refuses. The two bitmap pastes test Inside first, so pixels hanging over the target's edge are
 * clipped without a log line for each.
 */
#include "src/render/TazzleBitmap.h"

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <string>

namespace game {

TazzleBitmap::TazzleBitmap(int width, int height)
    : W(std::max(width, 0)), H(std::max(height, 0)) {
    // Both factors are widened before multiplying, so a large picture's pixel count is not
    // computed in int.
    pixels.assign(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), engine::Color{0, 0, 0, 0});
}

TazzleBitmap::TazzleBitmap(int width, int height, std::vector<engine::Color> pixels)
    : pixels(std::move(pixels)), W(std::max(width, 0)), H(std::max(height, 0)) {}

long TazzleBitmap::IndexOf(int x, int y) const {
    const long index = static_cast<long>(x) + static_cast<long>(y) * W;
    // x needs its own test against W: in a picture 4 wide, (5, 0) would otherwise give index 5,
    // which is pixel (1, 1).
    if (x < 0 || y < 0 || x >= W || index >= static_cast<long>(pixels.size())) {
        engine::LogWarning("Array too small (" + std::to_string(pixels.size()) + ") (x:" + std::to_string(x) +
                           ",y:" + std::to_string(y) + ")");
        return -1;
    }
    return index;
}

engine::Color TazzleBitmap::GetPixel(int x, int y) const {
    const long index = IndexOf(x, y);
    return index < 0 ? engine::Color{0, 0, 0, 1} : pixels[static_cast<std::size_t>(index)];
}

void TazzleBitmap::SetPixel(int x, int y, engine::Color color) {
    const long index = IndexOf(x, y);
    if (index >= 0) {
        pixels[static_cast<std::size_t>(index)] = color;
    }
}

TazzleBitmap TazzleBitmap::GetSubImage(int X, int Y, int width, int height) const {
    TazzleBitmap part(width, height);
    for (int y = 0; y < part.H; ++y) {
        for (int x = 0; x < part.W; ++x) {
            // Positions outside this picture read as opaque black and log, so a cut reaching over
            // the edge gets black there, not clear pixels.
            part.SetPixel(x, y, GetPixel(X + x, Y + y));
        }
    }
    return part;
}

void TazzleBitmap::PasteBitmap(int X, int Y, const TazzleBitmap& bitmap) {
    for (int y = 0; y < bitmap.H; ++y) {
        for (int x = 0; x < bitmap.W; ++x) {
            if (Inside(X + x, Y + y)) {
                SetPixel(X + x, Y + y, bitmap.GetPixel(x, y));
            }
        }
    }
}

void TazzleBitmap::PasteBitmapAlpha(int X, int Y, const TazzleBitmap& bitmap) {
    // With 0.2 below, 1.0 above and a = 0.25 the result is 0.2 x 0.75 + 0.25 = 0.4.
    const auto blend = [](float below, float above, float a) { return below * (1 - a) + above * a; };
    for (int y = 0; y < bitmap.H; ++y) {
        for (int x = 0; x < bitmap.W; ++x) {
            if (!Inside(X + x, Y + y)) {
                continue;
            }
            const engine::Color source = bitmap.GetPixel(x, y);
            const engine::Color below = GetPixel(X + x, Y + y);
            const float a = source.a;
            SetPixel(X + x, Y + y,
                     {blend(below.r, source.r, a), blend(below.g, source.g, a), blend(below.b, source.b, a),
                      blend(below.a, source.a, a)});
        }
    }
}

void TazzleBitmap::PasteToTextureWithBounds(engine::Texture& texture, int X, int Y, const engine::Rect& bounds,
                                            engine::Color color) const {
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const engine::Color source = GetPixel(x, y);
            const float tx = static_cast<float>(X + x);
            const float ty = static_cast<float>(Y + y);
            // The lower bounds are inclusive and the upper ones exclusive: bounds from 16 to 32
            // accept texture columns 16 to 31.
            if (source.a <= 0 || tx < bounds.x || ty < bounds.y || tx >= bounds.XMax() || ty >= bounds.YMax()) {
                continue;
            }
            texture.SetPixel(X + x, Y + y,
                             color.a == 0 ? color
                                          : engine::Color{source.r * color.r, source.g * color.g,
                                                          source.b * color.b, source.a * color.a});
        }
    }
}

} // namespace game
