#include "src/render/TazzleCamera.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace game {

int TazzleCamera::PixelSizeFor(int screenWidth, int screenHeight, int targetWidth, int targetHeight) {
    if (targetWidth <= 0 || targetHeight <= 0) {
        return 1;
    }
    const int size = std::min(screenWidth / targetWidth, screenHeight / targetHeight);
    return size <= 0 ? 1 : size;
}

void TazzleCamera::ResetCamera() {
    resolutionPixelWidth = engine::Screen::Width();
    resolutionPixelHeight = engine::Screen::Height();
    pixelSize = PixelSizeFor(resolutionPixelWidth, resolutionPixelHeight, targetWidth, targetHeight);
    if (auto* camera = GetObject().GetComponent<engine::Camera>()) {
        camera->orthographicSize =
            static_cast<float>(resolutionPixelHeight) * 0.5f / static_cast<float>(pixelSize);
    }
}

void TazzleCamera::SnapToIntegerPosition() {
    const engine::Vector3 p = GetObject().Position();
    // Halves go to the even number first; the small nudge then keeps texel edges off pixel centres.
    GetObject().SetPosition({std::nearbyint(p.x) + 0.05f, std::nearbyint(p.y) - 0.05f, p.z});
}

void TazzleCamera::Start() {
    ResetCamera();
}

void TazzleCamera::LateUpdate() {
    // The screen size is read at the start of every frame, so a rotated device or a resized window
    // resets the camera before the frame is drawn.
    if (engine::Screen::Width() != resolutionPixelWidth ||
        engine::Screen::Height() != resolutionPixelHeight) {
        ResetCamera();
    }
    SnapToIntegerPosition();
}

void TazzleCamera::Register() {
    engine::RegisterComponent<TazzleCamera>("TazzleCamera")
        .Field("resolutionPixelWidth", &TazzleCamera::resolutionPixelWidth)
        .Field("resolutionPixelHeight", &TazzleCamera::resolutionPixelHeight)
        .Field("targetWidth", &TazzleCamera::targetWidth)
        .Field("targetHeight", &TazzleCamera::targetHeight);
}

} // namespace game
