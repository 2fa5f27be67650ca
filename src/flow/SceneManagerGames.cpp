// The scene director's look-ups of the mini-game screens.
#include "src/flow/SceneManager.h"

#include "src/minigames/GlyphWidget.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {

GlyphWidget* SceneManager::gw() const {
    return GlyphWidget::InScene(GetScene());
}

} // namespace game
