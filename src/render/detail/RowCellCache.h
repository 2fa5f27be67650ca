// The row and cell a sprite or a text shows, looked up again only when the sheet, the row key, the
// row or the cell key changes: both are read many times a frame while they rarely change.
#pragma once

#include "src/render/TazzleSpriteSheet.h"

namespace game::detail {

class RowCellCache {
public:
    // The sheet's row for rowKey; nullptr without a sheet or such a row.
    TazzleRow* Row(TazzleSpriteSheet* sheet, int rowKey) {
        if (!sheet) {
            return nullptr;
        }
        if (rowSheet_ != sheet || rowKey_ != rowKey || !row_) {
            rowSheet_ = sheet;
            rowKey_ = rowKey;
            row_ = sheet->GetRow(rowKey);
        }
        return row_;
    }

    // The row's cell for cellKey. Keyed by the row as well as the cell key, so that a row change
    // never answers the old row's cell.
    const TazzleCell* Cell(const TazzleRow* row, int cellKey) {
        if (!row) {
            return nullptr;
        }
        if (cellRow_ != row || cellKey_ != cellKey || !cell_) {
            cellRow_ = row;
            cellKey_ = cellKey;
            cell_ = row->GetCell(cellKey);
        }
        return cell_;
    }

    // Forgets both, for when the sheet's rows may have been rebuilt in place.
    void Clear() { *this = RowCellCache{}; }

private:
    const TazzleSpriteSheet* rowSheet_ = nullptr;
    int rowKey_ = 0;
    TazzleRow* row_ = nullptr;
    const TazzleRow* cellRow_ = nullptr;
    int cellKey_ = 0;
    const TazzleCell* cell_ = nullptr;
};

} // namespace game::detail
