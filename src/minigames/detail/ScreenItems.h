// The mini-game screens' items: the pointer hit area of an item's object and its four callbacks,
// which reach the screen's set-menu selection only while the screen takes input.
#pragma once

#include "src/input/CursorCollider.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>

namespace game::minigames {

// The object's hit area; without one, a box of width x height over its lower-left-anchored sprite.
inline CursorCollider& EnsureHitArea(engine::Object& object, float width, float height) {
    return CursorCollider::OwnOrBox(object, {width, height}, {width / 2, height / 2});
}

// Enter and over select the item and a click triggers it, both while the screen is the enabled menu;
// exit lets the selection go (after beforeExit, when given). Nothing while the screen's takeInput is
// clear. Screen is a SetMenu with a `takeInput` field.
template <class Screen>
void BindPointer(Screen& screen, CursorCollider& area, std::function<void(engine::Object&)> beforeExit = {}) {
    const engine::Ref<Screen> self(&screen);
    area.OnMouseEnter = [self](engine::Object& o) {
        if (self && self->takeInput && self->InputEnabled()) {
            self->OnSelect(o);
        }
    };
    area.OnMouseOver = area.OnMouseEnter;
    area.OnMouseExit = [self, beforeExit](engine::Object& o) {
        if (self && self->takeInput) {
            if (beforeExit) {
                beforeExit(o);
            }
            self->OnExit(o);
        }
    };
    area.OnMouseClick = [self](engine::Object& o) {
        if (self && self->takeInput && self->InputEnabled()) {
            self->OnClick(o);
        }
    };
}

} // namespace game::minigames
