#include "engine/render/OverlayPainter.h"

namespace engine {
namespace {

LiveList<OverlayPainter>& LivePainters() {
    // Never destroyed, so that painters of scenes that outlive it at exit still find it.
    static auto* painters = new LiveList<OverlayPainter>();
    return *painters;
}

} // namespace

OverlayPainter::~OverlayPainter() {
    LivePainters().Remove(this);
}

const LiveList<OverlayPainter>& OverlayPainter::Live() {
    return LivePainters();
}

void OverlayPainter::OnEnable() {
    LivePainters().Add(this);
}

void OverlayPainter::OnDisable() {
    LivePainters().Remove(this);
}

} // namespace engine
