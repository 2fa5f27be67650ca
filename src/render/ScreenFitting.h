// Screen fitting and windowing components that scenes place on their objects: the 320-unit-wide view,
// the letterbox, the title-safe overlay, the GUI offset and the clip window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/Rect.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

#include <memory>

namespace engine {
class Camera;
}

namespace game {

// At start, on screens narrower than 2:1, sets the main camera's half-height to 160 / aspect so the
// view is 320 units wide.
class CameraResize : public engine::Component {
public:
    // The half-height for a screen, or the current one when the screen is 2:1 or wider.
    static float OrthographicSizeFor(int screenWidth, int screenHeight, float current);
    static void Register();

protected:
    void Start() override;
};

// At start, letterboxes or pillarboxes MainCamera to TargetAspect through its viewport rectangle.
class EnforceAspectRatio : public engine::Component {
public:
    float TargetAspect = 1.7777778f;
    // Without one nothing happens.
    engine::Camera* MainCamera = nullptr;

    static engine::Rect ViewportFor(int screenWidth, int screenHeight, float targetAspect);
    static void Register();

protected:
    void Start() override;
};

// Draws a red border over everything outside PercentVisible of each screen dimension.
class TitlesafeDisplay : public engine::OverlayPainter {
public:
    // Opacity of the overlay.
    float Alpha = 0.5f;
    // The fraction of each screen dimension that stays uncovered; 1 draws nothing visible.
    float PercentVisible = 0.9f;

    void OnOverlay() override;
    static void Register();

private:
    std::shared_ptr<engine::Texture> _blank;
};

// At start, shifts its object once by the current GUI's offset (none without a GUI).
class AddGUIOffset : public engine::Component {
public:
    static void Register();

protected:
    void Start() override;
};

// Cuts every sprite below it in the scene tree to a window, through the clip shader.
class ClippingWidget : public engine::Component {
public:
    // The clip shader; its resource path is the shader's name (Shaders/Clip when left empty).
    engine::Asset<engine::Shader> clipShader;
    // The window's lower-left corner relative to the widget's world position, then width and height.
    engine::Vector4 clipping;
    // Apply again at the next frame (for changes of clipping itself).
    bool updateClipping = false;

    // Gives every sprite below the widget its own material copy with the clip shader and the window
    // as "_clipping" (left, bottom, right, top, world units). Call after adding or moving sprites.
    void ApplyClipping();
    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector3 position;
};

} // namespace game
