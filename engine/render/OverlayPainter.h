// A component that paints on the immediate overlay: the renderer calls OnOverlay once per drawn
// frame, after the cameras, for every enabled painter on an active object, in tree order.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class OverlayPainter : public Component {
public:
    // Called during drawing; call Overlay::DrawTexture from here.
    virtual void OnOverlay() = 0;
};

} // namespace engine
