/*
 * Maps world units to bottom-left screen pixels and back; both directions share PixelRect and
 * PixelsPerUnit, so they undo each other while the scale is not zero.
 */
#include "engine/render/CameraView.h"

namespace engine {

Rect CameraView::PixelRect() const {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float CameraView::PixelsPerUnit() const {
    if (orthographicSize <= 0.0f) {
        return 0.0f;
    }
    // A viewport 720 pixels high with an orthographicSize of 5 shows 10 units at 72 pixels each.
    return PixelRect().height / (2.0f * orthographicSize);
}

Vector3 CameraView::WorldToScreen(Vector3 world) const {
    const Rect pixels = PixelRect();
    const float scale = PixelsPerUnit();
    return {pixels.x + pixels.width * 0.5f + (world.x - position.x) * scale,
            pixels.y + pixels.height * 0.5f + (world.y - position.y) * scale, world.z - position.z};
}

Vector3 CameraView::ScreenToWorld(Vector3 screen) const {
    const Rect pixels = PixelRect();
    const float scale = PixelsPerUnit();
    // At zero scale WorldToScreen puts every point at the viewport's centre, so the camera's own
    // position stands in for a division by zero.
    if (scale == 0.0f) {
        return {position.x, position.y, position.z + screen.z};
    }
    return {position.x + (screen.x - pixels.x - pixels.width * 0.5f) / scale,
            position.y + (screen.y - pixels.y - pixels.height * 0.5f) / scale, position.z + screen.z};
}

} // namespace engine
