// A component that paints on the immediate overlay: the renderer calls OnOverlay once per drawn
// frame, after the cameras, for every enabled painter on an active object, in tree order.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/LiveList.h"

namespace engine {

class OverlayPainter : public Component {
public:
    ~OverlayPainter() override;

    // Called during drawing; call Overlay::DrawTexture from here.
    virtual void OnOverlay() = 0;

    // Every painter enabled on an active object, of every scene.
    static const LiveList<OverlayPainter>& Live();

protected:
    // A painter is live from OnEnable to OnDisable.
    void OnEnable() final;
    void OnDisable() final;
};

} // namespace engine
