// What the render folder asks of the scene director above it: the shift of the loaded GUI, which
// GUI-relative objects take when they start. The director implements it and installs it at start-up
// (`Installed<RenderDirector>`); tests install fakes.
#pragma once

#include "engine/core/Vector2.h"

#include <optional>

namespace game {

class RenderDirector {
public:
    virtual ~RenderDirector() = default;

    // The loaded GUI's offset in world units; empty while no GUI is loaded.
    virtual std::optional<engine::Vector2> GuiOffset() = 0;
};

} // namespace game
