/*
 * Fits the picture to the screen and masks or shifts parts of it, with independent components that
 * share no state. The camera size, viewport and GUI shift are taken once, in Start, so later
 * changes of the screen or the GUI are not followed. The title-safe bars are drawn anew at each
 * overlay call, and clipping is redone when its object moves or a redo is requested.
 */
#include "src/render/ScreenFitting.h"

#include "src/render/RenderDirector.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Installed.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/templates/ComponentRegistry.h"

#include <optional>

namespace game {

// ---- CameraResize --------------------------------------------------------------------------

float CameraResize::OrthographicSizeFor(int screenWidth, int screenHeight, float current) {
    if (screenHeight <= 0 || screenWidth <= 0) {
        return current;
    }
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Below an aspect of 2, size times aspect stays at 160, so a narrower screen gets a larger
    // size: 1920 x 1080 gives 160 / 1.778 = 90. At 2 and above the camera keeps its size.
    return aspect < 2.0f ? 160.0f / aspect : current;
}

void CameraResize::Start() {
    if (engine::Camera* camera = engine::Camera::Main()) {
        camera->orthographicSize =
            OrthographicSizeFor(engine::Screen::Width(), engine::Screen::Height(), camera->orthographicSize);
    }
}

void CameraResize::Register() {
    engine::RegisterComponent<CameraResize>("CameraResize");
}

// ---- EnforceAspectRatio --------------------------------------------------------------------

engine::Rect EnforceAspectRatio::ViewportFor(int screenWidth, int screenHeight, float targetAspect) {
    if (screenWidth <= 0 || screenHeight <= 0 || targetAspect <= 0) {
        return {0, 0, 1, 1};
    }
    // Screen aspect over target aspect. For a 16:9 target, 1280 x 960 gives 0.75: full width,
    // height 0.75, starting at 0.125. A 2560 x 1080 screen gives 1.333: full height, width 0.75,
    // starting at 0.125.
    const float scale = static_cast<float>(screenWidth) / static_cast<float>(screenHeight) / targetAspect;
    if (scale < 1.0f) {
        return {0, (1.0f - scale) / 2.0f, 1, scale};
    }
    return {(1.0f - 1.0f / scale) / 2.0f, 0, 1.0f / scale, 1};
}

void EnforceAspectRatio::Start() {
    if (MainCamera) {
        MainCamera->rect = ViewportFor(engine::Screen::Width(), engine::Screen::Height(), TargetAspect);
    }
}

void EnforceAspectRatio::Register() {
    engine::RegisterComponent<EnforceAspectRatio>("EnforceAspectRatio")
        .Field("TargetAspect", &EnforceAspectRatio::TargetAspect)
        .Field("MainCamera", &EnforceAspectRatio::MainCamera);
}

// ---- TitlesafeDisplay ----------------------------------------------------------------------

void TitlesafeDisplay::OnOverlay() {
    if (!_blank) {
        _blank = engine::Texture::Create(1, 1, {1, 1, 1, 1});
    }
    engine::Camera* camera = engine::Camera::Main();
    const float W =
        camera ? static_cast<float>(camera->PixelWidth()) : static_cast<float>(engine::Screen::Width());
    const float H =
        camera ? static_cast<float>(camera->PixelHeight()) : static_cast<float>(engine::Screen::Height());
    // PercentVisible works as a fraction: 0.9 gives 0.05 for each edge, so on 1000 x 600 the bars
    // are 30 high and 50 wide.
    const float v = (1.0f - PercentVisible) * 0.5f;
    engine::Overlay::SetColor({1, 0, 0, Alpha});
    engine::Overlay::DrawTexture({0, 0, W, H * v}, _blank);
    engine::Overlay::DrawTexture({0, H - H * v, W, H * v}, _blank);
    // The side bars fit between the top and bottom ones, so that no corner is painted twice, which
    // would show when Alpha is below 1.
    engine::Overlay::DrawTexture({0, H * v, W * v, H - 2 * H * v}, _blank);
    engine::Overlay::DrawTexture({W - W * v, H * v, W * v, H - 2 * H * v}, _blank);
}

void TitlesafeDisplay::Register() {
    engine::RegisterComponent<TitlesafeDisplay>("TitlesafeDisplay")
        .Field("Alpha", &TitlesafeDisplay::Alpha)
        .Field("PercentVisible", &TitlesafeDisplay::PercentVisible);
}

// ---- AddGUIOffset --------------------------------------------------------------------------

void AddGUIOffset::Start() {
    // Without a director no GUI is loaded, so there is no shift to take.
    RenderDirector* director = Installed<RenderDirector>::GetOrNull();
    const std::optional<engine::Vector2> offset = director ? director->GuiOffset() : std::nullopt;
    if (!offset) {
        return;
    }
    engine::Vector3 p = GetObject().Position();
    p.x += offset->x;
    p.y += offset->y;
    GetObject().SetPosition(p);
}

void AddGUIOffset::Register() {
    engine::RegisterComponent<AddGUIOffset>("AddGUIOffset");
}

// ---- ClippingWidget ------------------------------------------------------------------------

namespace {

// Walks the whole subtree, also through children without a sprite, but leaves out the object it is
// first called with: a sprite on the widget's own object is not clipped.
void ClipBelow(engine::Object& object, const std::string& shader, engine::Vector4 window) {
    for (engine::Object* child : object.Children()) {
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        auto* sprite = child->GetComponent<TazzleSprite>();
        if (renderer && sprite) {
            sprite->useCustomMaterial = true;
            // A fresh copy each time: earlier copies of this sprite are not used again.
            std::shared_ptr<engine::Material> own = renderer->SharedMaterial()
                                                        ? renderer->SharedMaterial()->Copy()
                                                        : std::make_shared<engine::Material>();
            // Shader and window go into this sprite's own material, so they don't reach others
            // that share the earlier one.
            own->SetShader(shader);
            own->SetVector("_clipping", window);
            renderer->SetSharedMaterial(std::move(own));
        }
        ClipBelow(*child, shader, window);
    }
}

} // namespace

void ClippingWidget::ApplyClipping() {
    const engine::Vector3 p = GetObject().Position();
    const float left = p.x + clipping.x;
    const float bottom = p.y + clipping.y;
    const std::string shader = clipShader.Empty() ? std::string(engine::kClipShaderName) : clipShader.Path();
    // The window is passed as edges, not as a size: an object at (100, 50) with clipping (-10, 0,
    // 40, 20) gives (90, 50, 130, 70).
    ClipBelow(GetObject(), shader, {left, bottom, left + clipping.z, bottom + clipping.w});
}

void ClippingWidget::Start() {
    ApplyClipping();
    position = GetObject().Position();
}

void ClippingWidget::Update() {
    const engine::Vector3 now = GetObject().Position();
    // Only a move of this object is noticed here. After changing `clipping` or `clipShader`, or
    // adding sprites below, set updateClipping to have the materials made again.
    if (!(now == position)) {
        position = now;
        updateClipping = true;
    }
    if (updateClipping) {
        updateClipping = false;
        ApplyClipping();
    }
}

void ClippingWidget::Register() {
    engine::RegisterComponent<ClippingWidget>("ClippingWidget")
        .Field("clipShader", &ClippingWidget::clipShader)
        .Field("clipping", &ClippingWidget::clipping)
        .Field("updateClipping", &ClippingWidget::updateClipping);
}

} // namespace game
