// The immediate overlay: textured rectangles in screen pixels (origin top left, y down), drawn over
// everything else at the end of the frame in which they were asked for, then forgotten.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

class Overlay {
public:
    // The colour rectangles are drawn with when none is given; it stays set until changed.
    static Color GetColor();
    static void SetColor(Color color);
    // Stretches the texture over the rectangle, modulated by the colour. Nothing without a renderer.
    static void DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture);
    static void DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture, Color color);
};

} // namespace engine
