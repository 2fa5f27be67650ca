// A picture on the immediate overlay, placed by a template: a texture (white when none is given)
// stretched over a rectangle of screen pixels (x, y from the top left, width, height), tinted.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

#include <memory>

namespace engine {

class OverlayImage : public OverlayPainter {
public:
    Vector4 rect;
    Color color{1, 1, 1, 1};

    void OnOverlay() override;

    static void Register();

private:
    Asset<Texture> texture_;
    std::shared_ptr<Texture> white_;
};

} // namespace engine
