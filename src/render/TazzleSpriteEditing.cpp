// TazzleSprite: the sheet tools' aids (stepping cells and rows, outlining a rectangle).
#include "src/render/TazzleSprite.h"

#include "src/render/detail/RowShift.h"

#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace game {

// The move counts from the current cell's position, and the excess of a looping move is dropped
// instead of carried round. With bounds 2 to 5 and cell 4 current, an amount of 3 gives 7, which
// lands on 2.
void TazzleSprite::shiftCell(int amount, bool loop) {
    const TazzleRow* row = GetCurrentRow();
    if (!row || row->cells.empty()) {
        return;
    }
    const int last = static_cast<int>(row->cells.size()) - 1;
    const int lower = std::max(0, animationMinIndex);
    // The range may have been set for a longer row, so its upper end is cut to the last cell here.
    const int upper = animationMaxIndex < 0 ? last : std::min(animationMaxIndex, last);
    const int target = GetCurrentCellIndex() + amount;
    if (target >= lower && target <= upper) {
        selectCell(target);
    } else if (loop) {
        selectCell(amount > 0 ? lower : upper);
    }
}

void TazzleSprite::shiftRow(int amount) {
    if (!spriteSheet || spriteSheet->rows.empty()) {
        return;
    }
    selectRow(detail::ShiftedRowIndex(*spriteSheet, currentRowKey, amount));
    // selectRow keeps the old cell key, so the cell is reset afterwards, when positions already
    // refer to the new row.
    selectCell(0);
}

void TazzleSprite::DrawRectangle(const engine::Rect& rect, engine::Color color) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return;
    }
    const engine::Vector3 a = camera->WorldToScreenPoint({rect.x, rect.y, 0});
    const engine::Vector3 b = camera->WorldToScreenPoint({rect.XMax(), rect.YMax(), 0});
    // The overlay counts lines from the top of the screen.
    const float height = static_cast<float>(engine::Screen::Height());
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    // Screen points count upwards, so the larger y is the upper edge. On a screen 600 high, y
    // values 100 and 300 become top 300 and bottom 500.
    const float top = height - std::max(a.y, b.y), bottom = height - std::min(a.y, b.y);
    // A rectangle thinner than a pixel still gets one, so its outline stays visible when zoomed
    // far out.
    const float width = std::max(right - left, 1.0f), tall = std::max(bottom - top, 1.0f);
    // Editing aid only: a texture of its own per call keeps the sprite free of drawing state.
    const std::shared_ptr<engine::Texture> white = engine::Texture::Create(1, 1, {1, 1, 1, 1});
    engine::Overlay::DrawTexture({left, top, width, 1}, white, color);
    engine::Overlay::DrawTexture({left, top + tall - 1, width, 1}, white, color);
    engine::Overlay::DrawTexture({left, top, 1, tall}, white, color);
    engine::Overlay::DrawTexture({left + width - 1, top, 1, tall}, white, color);
}

} // namespace game
