// Where a menu that is not the top of the stack leaves the pointer alone.
//
// Only the top menu takes input. A text menu may answer the pointer while another menu has the
// focus (the sidebar's command lines take it always, so that they work while the set's objects have
// the focus); it does so only where the top menu leaves it room: never while it lies in the stack
// under the top menu (a screen was pushed over it), and not where the top menu draws over it (a
// keyboard's backing panel, a screen's frame). A tap meant for the top menu so reaches that menu
// alone, whatever lies under it.
#pragma once

#include "engine/core/Vector3.h"

namespace game {

class Menu;

// Whether an active, enabled sprite on the menu's object or on an object under it contains the
// point (world units; a rectangle holds its left and bottom edges, not its right and top ones).
bool MenuDrawsOver(const Menu& menu, engine::Vector3 point);

// Whether `menu` must leave the pointer at `point` alone: the stack has a live top menu other than
// `menu`, and `menu` lies in the stack under it or the top menu draws over the point.
bool PointerShadowed(const Menu& menu, engine::Vector3 point);

} // namespace game
