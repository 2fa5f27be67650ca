#include "src/ui/PointerShadow.h"

#include "src/render/TazzleSprite.h"
#include "src/ui/Menu.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/render/Rect.h"

#include <algorithm>

namespace game {

bool MenuDrawsOver(const Menu& menu, engine::Vector3 point) {
    // Inactive objects are left out by the search; a disabled sprite draws nothing either.
    for (const TazzleSprite* sprite : menu.GetObject().GetComponentsInChildren<TazzleSprite>()) {
        if (sprite->Enabled() && sprite->GetRect().Contains(point.x, point.y)) {
            return true;
        }
    }
    return false;
}

bool PointerShadowed(const Menu& menu, engine::Vector3 point) {
    const Menu* top = MenuManager::ActiveMenu();
    if (top == nullptr || top == &menu) {
        return false;
    }
    const std::vector<Menu*> stack = MenuManager::Stack();
    if (std::find(stack.begin(), stack.end(), &menu) != stack.end()) {
        return true; // in the stack but not its top: something was pushed over it
    }
    return MenuDrawsOver(*top, point);
}

} // namespace game
