// The projection of an orthographic camera: world units to screen pixels and back.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/render/Rect.h"

namespace engine {

// Screen positions are in pixels with the origin at the bottom left and y upwards; screen z is the
// distance in front of the camera along +z. The view shows 2 x `orthographicSize` world units from
// bottom to top of the viewport, centred on the camera's position.
struct CameraView {
    Vector3 position;
    float orthographicSize = 5.0f;
    // Normalised viewport: fractions of the screen, from its bottom left.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    int screenWidth = 1;
    int screenHeight = 1;

    // The viewport in screen pixels (bottom-left origin).
    Rect PixelRect() const;
    // Screen pixels per world unit; 0 when the view has no height.
    float PixelsPerUnit() const;
    Vector3 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector3 screen) const;
};

} // namespace engine
