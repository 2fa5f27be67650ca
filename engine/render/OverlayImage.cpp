/*
 * Hands the overlay one tinted rectangle per OnOverlay call, with rect's z and w as width and
 * height.
 */
#include "engine/render/OverlayImage.h"

#include "engine/render/Overlay.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

void OverlayImage::OnOverlay() {
    std::shared_ptr<Texture> texture = std::const_pointer_cast<Texture>(texture_.Get());
    // White stands in only for an empty field; a named texture that yields null is passed on as
    // null.
    if (!texture && texture_.Empty()) {
        if (!white_) {
            white_ = Texture::Create(1, 1, {1, 1, 1, 1});
        }
        texture = white_;
    }
    Overlay::DrawTexture({rect.x, rect.y, rect.z, rect.w}, texture, color);
}

void OverlayImage::Register() {
    RegisterComponent<OverlayImage>("OverlayImage")
        .Field("texture", &OverlayImage::texture_)
        .Field("rect", &OverlayImage::rect)
        .Field("color", &OverlayImage::color);
}

} // namespace engine
