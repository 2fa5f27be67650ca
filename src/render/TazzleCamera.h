// The pixel camera: shows whole art pixels at the largest whole magnification at which the target art
// resolution fits the screen, and keeps the camera on whole-pixel positions. Sits beside a Camera.
#pragma once

#include "engine/core/Component.h"

namespace game {

class TazzleCamera : public engine::Component {
public:
    // Screen pixels per art pixel, shared by every pixel camera; set by ResetCamera.
    static inline int pixelSize = 1;

    // The screen size at the last reset.
    int resolutionPixelWidth = 1024;
    int resolutionPixelHeight = 768;
    // The art size that must fit.
    int targetWidth = 280;
    int targetHeight = 155;

    // Picks the magnification for the current screen and sets the camera's half-height to match.
    void ResetCamera();
    // Puts the camera on whole units (halves to even), nudged by +0.05 on x and -0.05 on y.
    void SnapToIntegerPosition();

    // The magnification for a screen: min(width / targetWidth, height / targetHeight), at least 1.
    static int PixelSizeFor(int screenWidth, int screenHeight, int targetWidth, int targetHeight);

    static void Register();

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace game
