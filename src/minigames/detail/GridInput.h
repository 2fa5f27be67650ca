// The keys of the mini-game screens whose items form a grid (the glyph test, the shooting grid):
// select triggers the selection, the directions walk the items' links. A walk off the grid hands the
// focus to a menu linked that way, else the selection stays where it was.
#pragma once

#include "src/input/InputEvent.h"
#include "src/ui/SetMenu.h"

#include <functional>
#include <initializer_list>
#include <utility>

namespace game::minigames {

// selectStart selects the item a screen starts from when nothing is selected.
inline void GridInput(SetMenu& screen, const InputEvent& inputEvent,
                      const std::function<void()>& selectStart) {
    if (!screen.InputEnabled()) {
        return;
    }
    using Item = SetMenu::SetMenuItem;
    Item* before = screen.Selected();
    if (before != nullptr) {
        if (inputEvent.HasFlag(InputFlag::SELECT)) {
            screen.TriggerSelected();
        }
        const std::pair<InputFlag, Item * Item::*> moves[] = {{InputFlag::LEFT, &Item::left},
                                                              {InputFlag::RIGHT, &Item::right},
                                                              {InputFlag::UP, &Item::up},
                                                              {InputFlag::DOWN, &Item::down}};
        for (const auto& [flag, link] : moves) {
            if (screen.Selected() != nullptr && inputEvent.HasFlag(flag)) {
                screen.SetSelected(screen.Selected()->*link);
                screen.dpad = true;
            }
        }
    } else if (!screen.menuItems.empty() && screen.dpad) {
        selectStart();
    }
    if (Item* now = screen.Selected()) {
        if (now != before) {
            now->triggered = false;
            screen.HighlightSelection(true);
        }
        return;
    }
    screen.HighlightSelection(false);
    if (screen.CheckMenuLinks(inputEvent)) {
        return;
    }
    if (before != nullptr) {
        screen.SetSelected(before);
    } else if (!screen.menuItems.empty()) {
        selectStart();
    }
    screen.HighlightSelection(false);
}

} // namespace game::minigames
