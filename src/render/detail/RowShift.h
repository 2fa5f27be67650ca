// The sheet tools' row step, shared by sprites and texts: the row `amount` positions on from the
// current one, wrapping past either end.
#pragma once

#include "src/render/TazzleSpriteSheet.h"

namespace game::detail {

// The target row's position: a step past the last row lands on the first, one before the first on
// the last. A current key the sheet does not hold counts as the first row (GetIndex answers 0).
inline int ShiftedRowIndex(const TazzleSpriteSheet& sheet, int currentRowKey, int amount) {
    const int count = static_cast<int>(sheet.rows.size());
    const int target = sheet.GetIndex(currentRowKey) + amount;
    if (target > count - 1) {
        return 0;
    }
    if (target < 0) {
        return count - 1;
    }
    return target;
}

} // namespace game::detail
