#include "src/render/RenderComponents.h"

#include "src/render/ScreenFitting.h"
#include "src/render/SpriteSheetFile.h"
#include "src/render/TazzleCamera.h"
#include "src/render/TazzleSprite.h"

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
}

} // namespace game
