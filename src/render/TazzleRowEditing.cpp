// TazzleRow: the editing operations of the sheet tools.
#include "src/render/TazzleRow.h"

#include "src/render/detail/VectorEdits.h"

#include "engine/platform/Log.h"

namespace game {
namespace {

constexpr const char* kLastCell = "Can't remove the last cell. Remove row instead";

} // namespace

TazzleCell& TazzleRow::InsertCell(int index, int cellKey) {
    const std::size_t at = detail::InsertionPoint(cells.size(), index);
    // The new cell is built apart from the vector, and its rectangle is copied before insert moves
    // any elements. On a row of 3 cells, index 5 inserts at position 3 with the rectangle of cell
    // 2.
    TazzleCell cell;
    cell.key = cellKey;
    cell.delay = 200;
    if (at > 0) {
        cell.uv = cells[at - 1].uv;
    }
    return *cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(at), cell);
}

void TazzleRow::RemoveCellByKey(int cellKey) {
    // Checked before the key is searched for, so a one-cell row logs the warning even when no cell
    // has that key.
    if (cells.size() < 2) {
        engine::LogWarning(kLastCell);
        return;
    }
    detail::RemoveLastWithKey(cells, cellKey);
}

void TazzleRow::RemoveCellByIndex(int index) {
    // Comes before the size check, so a bad index is ignored without a warning.
    if (!detail::IsIndexOf(cells.size(), index)) {
        return;
    }
    // A row without cells could not be drawn nor loaded again.
    if (cells.size() < 2) {
        engine::LogWarning(kLastCell);
        return;
    }
    cells.erase(cells.begin() + index);
}

void TazzleRow::MoveCell(int fromIndex, int toIndex) {
    detail::MoveElement(cells, fromIndex, toIndex);
}

TazzleAnimation& TazzleRow::AddAnimation() {
    TazzleAnimation animation;
    animation.name = "New animation";
    animation.mode = TazzleAnimationMode::PlayOnce;
    animation.startIndex = 0;
    // Three cells give 0..2. No frame list is set here; TazzleSprite calls Init on an animation
    // before it copies the frames.
    animation.endIndex = static_cast<int>(cells.size()) - 1;
    animation.speed = 1;
    animations.push_back(std::move(animation));
    return animations.back();
}

void TazzleRow::RemoveAnimation(int index) {
    if (detail::IsIndexOf(animations.size(), index)) {
        animations.erase(animations.begin() + index);
    }
}

void TazzleRow::ClearUndoHistory() {
    for (TazzleCell& cell : cells) {
        cell.ClearUndoHistory();
    }
}

} // namespace game
