// TazzleText: selecting a row and cell of the font, for sheet editing and the edit-mode preview.
#include "src/render/TazzleText.h"

#include "src/render/detail/RowShift.h"

#include "engine/platform/Log.h"

namespace game {
namespace {

// Whether the font has a row of exactly this name (the look-up itself falls back to the first row).
bool HasRowNamed(const TazzleSpriteSheet* font, const std::string& name) {
    // The emptiness test has to come first: with no rows, even the fallback index 0 would be out
    // of range.
    return font && !font->rows.empty() &&
           font->rows[static_cast<std::size_t>(font->GetIndexByName(name))].name == name;
}

} // namespace

// Selects the row of this name and its first cell, then rebuilds. An unknown name is logged and
// leaves selection and mesh untouched.
void TazzleText::SetSprite(const std::string& name) {
    if (!HasRowNamed(spriteSheet.get(), name)) {
        engine::LogError("No Tazzle sprite with name " + name + " found!");
        return;
    }
    const TazzleRow* row = spriteSheet->GetRowByName(name);
    currentRowKey = row->key;
    // A row without cells has no first key to take, so the cell key becomes 0.
    currentCellKey = row->cells.empty() ? 0 : row->cells.front().key;
    // GenerateMesh replaces vertices and triangles only while this is set; without it, a row of
    // another pixel size would keep the old quad.
    meshIsDirty = true;
    refreshMesh(false);
}

void TazzleText::SetSprite(const std::string& name, int frameIndex) {
    if (!HasRowNamed(spriteSheet.get(), name)) {
        engine::LogError("No Tazzle sprite with name " + name + " found!");
        return;
    }
    const TazzleRow* row = spriteSheet->GetRowByName(name);
    currentRowKey = row->key;
    const int count = static_cast<int>(row->cells.size());
    // The index is a position in the row, not a cell key: with 4 cells, 0 to 3 pass, and an empty
    // row refuses every index.
    if (frameIndex < 0 || frameIndex >= count) {
        engine::LogError("Tazzle has only " + std::to_string(count) + " frames!");
        return;
    }
    currentCellKey = row->cells[static_cast<std::size_t>(frameIndex)].key;
    meshIsDirty = true;
    refreshMesh(false);
}

// An index out of range is ignored. The cell key stays as it was and the mesh is not marked dirty.
void TazzleText::selectRow(int index) {
    if (spriteSheet && index >= 0 && index < static_cast<int>(spriteSheet->rows.size())) {
        currentRowKey = spriteSheet->rows[static_cast<std::size_t>(index)].key;
    }
}

void TazzleText::selectCell(int index) {
    const TazzleRow* row = GetCurrentRow();
    if (row && index >= 0 && index < static_cast<int>(row->cells.size())) {
        currentCellKey = row->cells[static_cast<std::size_t>(index)].key;
    }
}

void TazzleText::shiftRow(int amount) {
    if (!spriteSheet || spriteSheet->rows.empty()) {
        return;
    }
    selectRow(detail::ShiftedRowIndex(*spriteSheet, currentRowKey, amount));
    // Must follow selectRow, since selectCell looks its index up in the row that is current by
    // then.
    selectCell(0);
}

const TazzleRow* TazzleText::GetCurrentRow() const {
    return lookups_.Row(spriteSheet.get(), currentRowKey);
}

const TazzleCell* TazzleText::GetCurrentCell() const {
    return lookups_.Cell(GetCurrentRow(), currentCellKey);
}

// 0 is also the answer without a font, so it does not prove that a row exists.
int TazzleText::GetCurrentRowIndex() const {
    return spriteSheet ? spriteSheet->GetIndex(currentRowKey) : 0;
}

int TazzleText::GetCurrentCellIndex() const {
    const TazzleRow* row = GetCurrentRow();
    return row ? row->GetIndex(currentCellKey) : 0;
}

std::string TazzleText::getCurrentRowName() const {
    const TazzleRow* row = GetCurrentRow();
    return row ? row->name : std::string();
}

// Stores back the keys of the entries the lookups actually answer, which matters when such an
// entry's key differs from the stored one. The row goes first because the cell is looked up within
// it.
void TazzleText::checkKeyIntegrity() {
    if (const TazzleRow* row = GetCurrentRow()) {
        currentRowKey = row->key;
    }
    if (const TazzleCell* cell = GetCurrentCell()) {
        currentCellKey = cell->key;
    }
}

} // namespace game
