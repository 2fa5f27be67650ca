/*
 * Supplies the drawing palette, falling back to a shared two-colour one while none is set.
 */
#include "src/render/TazzleSettings.h"

#include "engine/platform/Log.h"

namespace game {

const std::vector<engine::Color>& TazzleSettings::palette() const {
    static const std::vector<engine::Color> blackAndWhite{{0, 0, 0, 1}, {1, 1, 1, 1}};
    // The reference to a set palette relies on palette_, so SetPalette may end its life.
    return palette_ ? *palette_ : blackAndWhite;
}

void TazzleSettings::SetPalette(std::shared_ptr<const std::vector<engine::Color>> colors) {
    if (!colors) {
        engine::LogWarning("Null assigned to palette.");
        return;
    }
    palette_ = std::move(colors);
}

} // namespace game
