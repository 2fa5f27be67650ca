/*
 * Hands the engine the sheet loader and then the component types by calling each type's own static
 * Register. It holds no state: the names and fields that scenes use are set in those methods, as
 * in Flicker and PixelMover, so they are changed there and not here.
 */
#include "src/render/RenderComponents.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/render/Flicker.h"
#include "src/render/PixelMover.h"
#include "src/render/ScreenFitting.h"
#include "src/render/ScreenShaker.h"
#include "src/render/SpriteSheetFile.h"
#include "src/render/TazzleCamera.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/render/TestAnimation.h"

namespace game {

void RegisterRenderComponents() {
    RegisterSpriteSheetLoader();
    TazzleSprite::Register();
    TazzleCamera::Register();
    CameraResize::Register();
    EnforceAspectRatio::Register();
    TitlesafeDisplay::Register();
    AddGUIOffset::Register();
    ClippingWidget::Register();
    TazzleText::Register();
    CursorCollider::Register();
    BoxCollider2D::Register();
    PixelMover::Register();
    ScreenShaker::Register();
    Flicker::Register();
    TestAnimation::Register();
}

} // namespace game
