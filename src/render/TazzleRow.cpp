/*
 * Looks up cells by key or position and animations by name, scanning from the front so that the
 * first match wins. The cell look-ups fall back to the first cell, while the animation look-up
 * answers nullptr.
 */
#include "src/render/TazzleRow.h"

#include "engine/platform/Log.h"

namespace game {

const TazzleCell* TazzleRow::GetCell(int cellKey) const {
    for (const TazzleCell& cell : cells) {
        if (cell.key == cellKey) {
            return &cell;
        }
    }
    return cells.empty() ? nullptr : &cells.front();
}

int TazzleRow::GetIndex(int cellKey) const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].key == cellKey) {
            return static_cast<int>(i);
        }
    }
    // The same answer as for a match at position 0; a caller that must tell them apart has to
    // compare the cell's key.
    return 0;
}

int TazzleRow::GetKey(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < cells.size()) {
        return cells[static_cast<std::size_t>(index)].key;
    }
    // The sheets' own message, misspelling and all: log readers search for it.
    engine::LogWarning("Indvalid array size");
    return cells.empty() ? 0 : cells.front().key;
}

TazzleAnimation* TazzleRow::GetAnimationByName(std::string_view animationName) {
    for (TazzleAnimation& animation : animations) {
        if (animation.name == animationName) {
            return &animation;
        }
    }
    return nullptr;
}

const TazzleAnimation* TazzleRow::GetAnimationByName(std::string_view animationName) const {
    // The other overload only searches, so casting const away changes nothing.
    return const_cast<TazzleRow*>(this)->GetAnimationByName(animationName);
}

} // namespace game
