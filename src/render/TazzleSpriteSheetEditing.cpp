// TazzleSpriteSheet: the editing operations of the sheet tools (rows, undo snapshots, colour
// replacement and the pictures of cells).
#include "src/render/TazzleSpriteSheet.h"

#include "src/render/detail/VectorEdits.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

// Edits a sheet's row list and reads or repaints the pixels of its atlas. The row operations empty
// the glyph cache as well as changing the vector, since the cache points into it. The pixel
// operations share one path: they fetch the atlas's main texture, turn a cell's uv rectangle into
// a clamped pixel region, and walk that region line by line from the bottom. Undo depends on this
// shared order, because a snapshot holds bare colours without positions. The picture functions go
// through a small view of one cell and never write to the atlas.
constexpr engine::Color kClear{0, 0, 0, 0};

// A cell's region of the atlas in pixels: columns [x0, x1), lines [y0, y1), y from the bottom.
struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// With an atlas 256 wide, a cell from u 0.125 to 0.25 covers columns 32 to 63: x0 is 32 and x1,
// which is exclusive, is 64. The clamp goes up to the full width or height, not one less, because
// the ends are exclusive; callers can therefore loop over a region without testing each pixel
// against the atlas.
Region RegionOf(const TazzleCell& cell, const engine::Texture& atlas) {
    const float w = static_cast<float>(atlas.Width());
    const float h = static_cast<float>(atlas.Height());
    const auto column = [&](float u) { return std::clamp(static_cast<int>(std::floor(w * u)), 0, atlas.Width()); };
    const auto line = [&](float v) { return std::clamp(static_cast<int>(std::floor(h * v)), 0, atlas.Height()); };
    return {column(cell.uv.x), line(cell.uv.y), column(cell.uv.XMax()), line(cell.uv.YMax())};
}

// A colour as the atlas stores it, so that a colour read back compares equal to itself.
std::array<long, 4> Stored(engine::Color c) {
    // Channels outside 0..1 are clamped first, and halves round up: 0.5 becomes 127.5 and then
    // 128.
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace

// ---- Rows ----------------------------------------------------------------------------------

TazzleRow& TazzleSpriteSheet::AddRow(int key, int pixelSizeX, int pixelSizeY) {
    // The row count as index is the position just past the last row, so the new row is appended.
    return AddRow(key, static_cast<int>(rows.size()), pixelSizeX, pixelSizeY);
}

TazzleRow& TazzleSpriteSheet::AddRow(int key, int index, int pixelSizeX, int pixelSizeY) {
    TazzleRow row;
    row.key = key;
    row.pixelSizeX = row.newPixelSizeX = pixelSizeX;
    row.pixelSizeY = row.newPixelSizeY = pixelSizeY;
    const std::size_t at = detail::InsertionPoint(rows.size(), index);
    ForgetFontRows();
    // The returned reference points into the vector and holds only until the next operation that
    // adds, moves or removes rows.
    return *rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
}

void TazzleSpriteSheet::MoveRow(int fromIndex, int toIndex) {
    ForgetFontRows();
    detail::MoveElement(rows, fromIndex, toIndex);
}

void TazzleSpriteSheet::RemoveRowByKey(int key) {
    // The count is tested before the key is looked for, so a sheet with a single row logs the
    // warning whatever key is given.
    if (rows.size() < 2) {
        engine::LogWarning("Can't remove the only row.");
        return;
    }
    ForgetFontRows();
    // With keys 1, 2, 1, removing key 1 takes the third row, while GetRow(1) still finds the
    // first.
    detail::RemoveLastWithKey(rows, key);
}

void TazzleSpriteSheet::RemoveRowByIndex(int index) {
    // An index outside the rows is ignored without a log line, and the test also keeps the erase
    // below within the vector.
    if (!detail::IsIndexOf(rows.size(), index)) {
        return;
    }
    // A sheet without rows could not be loaded again.
    if (rows.size() < 2) {
        engine::LogWarning("Can't remove the only row.");
        return;
    }
    ForgetFontRows();
    rows.erase(rows.begin() + index);
}

// ---- Pixels --------------------------------------------------------------------------------

std::vector<engine::Color> TazzleSpriteSheet::GetAtlasPixels() const {
    const std::shared_ptr<engine::Texture> texture = atlas ? atlas->MainTexture() : nullptr;
    if (!texture) {
        return {};
    }
    std::vector<engine::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height()));
    // Lines on the outside and columns on the inside give the order x + y * width that saveUndo
    // and replaceColor index by.
    for (int y = 0; y < texture->Height(); ++y) {
        for (int x = 0; x < texture->Width(); ++x) {
            pixels.push_back(texture->GetPixel(x, y));
        }
    }
    return pixels;
}

void TazzleSpriteSheet::saveUndo(const std::vector<engine::Color>& buffer, TazzleCell& cell) const {
    const std::shared_ptr<engine::Texture> texture = atlas ? atlas->MainTexture() : nullptr;
    if (!texture) {
        return;
    }
    const Region r = RegionOf(cell, *texture);
    TazzleCellPixels snapshot;
    snapshot.reserve(static_cast<std::size_t>((r.x1 - r.x0) * (r.y1 - r.y0)));
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const std::size_t index = static_cast<std::size_t>(x + y * texture->Width());
            // A buffer shorter than the atlas yields transparent pixels rather than a shorter
            // snapshot, so the snapshot has one entry for each pixel of the region and DoUndo
            // stays aligned. In an atlas 128 wide, pixel (3, 2) is entry 259.
            snapshot.push_back(index < buffer.size() ? buffer[index] : kClear);
        }
    }
    cell.GetUndoHistory().push_back(std::move(snapshot));
}

void TazzleSpriteSheet::saveUndo(TazzleCell& cell) const {
    // Reads the whole atlas for one cell; a caller saving several cells can take GetAtlasPixels
    // once and pass it to the other overload. Without a texture the buffer is empty and that
    // overload returns before touching the history.
    saveUndo(GetAtlasPixels(), cell);
}

void TazzleSpriteSheet::DoUndo(TazzleCell& cell) {
    const std::shared_ptr<engine::Texture> texture = atlas ? atlas->MainTexture() : nullptr;
    std::vector<TazzleCellPixels>& history = cell.GetUndoHistory();
    if (!texture || history.empty()) {
        return;
    }
    // A reference into the history, not a copy, so the entry may be dropped only after the last
    // pixel is written.
    const TazzleCellPixels& snapshot = history.back();
    const Region r = RegionOf(cell, *texture);
    std::size_t next = 0;
    // The pixels go back in the order saveUndo took them, which puts them in their old places only
    // while the cell's uv and the atlas size are the same as then. Both loops also stop at the end
    // of the snapshot, so a larger region is filled only in part.
    for (int y = r.y0; y < r.y1 && next < snapshot.size(); ++y) {
        for (int x = r.x0; x < r.x1 && next < snapshot.size(); ++x) {
            texture->SetPixel(x, y, snapshot[next++]);
        }
    }
    history.pop_back();
}

namespace {

// Puts the atlas back to `before`, then paints oldColor newColor inside each region in turn.
engine::Color ReplaceInRegions(engine::Texture& texture, const std::vector<engine::Color>& before,
                               engine::Color oldColor, engine::Color newColor,
                               const std::vector<Region>& regions) {
    const int width = texture.Width();
    // Restoring first means that trying one colour after another starts from the same picture each
    // time instead of painting over the last try. Entry 259 of an atlas 128 wide goes to (3, 2).
    // The shorter of buffer and atlas ends the loop, so an empty buffer leaves the atlas as it is,
    // and a width of 0 never reaches the division.
    for (std::size_t i = 0; i < before.size() && i < static_cast<std::size_t>(width * texture.Height()); ++i) {
        texture.SetPixel(static_cast<int>(i) % width, static_cast<int>(i) / width, before[i]);
    }
    const std::array<long, 4> wanted = Stored(oldColor);
    bool painted = false;
    engine::Color first = newColor;
    for (const Region& r : regions) {
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                // Both sides are compared as 8-bit values, because a float colour picked by a user
                // rarely equals the one read back exactly.
                if (Stored(texture.GetPixel(x, y)) != wanted) {
                    continue;
                }
                texture.SetPixel(x, y, newColor);
                if (!painted) {
                    painted = true;
                    // Read back rather than taken from newColor, so the answer carries the
                    // rounding of the texture and will match as oldColor in a later call.
                    first = texture.GetPixel(x, y);
                }
            }
        }
    }
    return first;
}

} // namespace

engine::Color TazzleSpriteSheet::replaceColor(const std::vector<engine::Color>& before, engine::Color oldColor,
                                              engine::Color newColor) {
    const std::shared_ptr<engine::Texture> texture = atlas ? atlas->MainTexture() : nullptr;
    if (!texture) {
        return newColor;
    }
    return ReplaceInRegions(*texture, before, oldColor, newColor,
                            {Region{0, 0, texture->Width(), texture->Height()}});
}

engine::Color TazzleSpriteSheet::replaceColor(const std::vector<engine::Color>& before, engine::Color oldColor,
                                              engine::Color newColor, const TazzleRow& targetRow) {
    const std::shared_ptr<engine::Texture> texture = atlas ? atlas->MainTexture() : nullptr;
    if (!texture) {
        return newColor;
    }
    // The regions follow the order of the cells, so the colour answered comes from the first cell
    // with a match, which need not be the lowest in the atlas. A row without cells still has the
    // atlas put back and answers newColor.
    std::vector<Region> regions;
    for (const TazzleCell& cell : targetRow.cells) {
        regions.push_back(RegionOf(cell, *texture));
    }
    return ReplaceInRegions(*texture, before, oldColor, newColor, regions);
}

// ---- Pictures of cells ---------------------------------------------------------------------

namespace {

// The row at the clamped index and its cell, with the atlas texture; all null when one is missing.
struct CellView {
    // The view owns nothing: its pointers lead into the sheet's rows and the atlas texture, so it
    // must not outlive a change to either.
    const TazzleRow* row = nullptr;
    const TazzleCell* cell = nullptr;
    const engine::Texture* texture = nullptr;
    int originX = 0, originY = 0;

    // ViewOf sets all the fields together or none, so the texture alone tells whether the row and
    // cell are there.
    explicit operator bool() const { return texture != nullptr; }
    // The atlas pixel at (x, y) from the cell's origin, the position clamped to the atlas.
    engine::Color At(int x, int y) const {
        // The row's pixel size may reach further than the atlas does: with an atlas 128 wide and
        // an origin at 120, x = 10 reads column 127 again. The limit is the atlas, not the cell,
        // so a size larger than the cell's region reads the pixels beside it.
        return texture->GetPixel(std::clamp(originX + x, 0, texture->Width() - 1),
                                 std::clamp(originY + y, 0, texture->Height() - 1));
    }
};

CellView ViewOf(const TazzleSpriteSheet& sheet, int rowIndex, int cellIndex) {
    const std::shared_ptr<engine::Texture> texture = sheet.atlas ? sheet.atlas->MainTexture() : nullptr;
    // An atlas of zero size is turned away here because the clamps in At would get an upper bound
    // of -1, below their lower one.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0 || sheet.rows.empty()) {
        return {};
    }
    const TazzleRow& row =
        sheet.rows[static_cast<std::size_t>(std::clamp(rowIndex, 0, static_cast<int>(sheet.rows.size()) - 1))];
    // Unlike the row index, the cell index is not clamped: with 3 rows, row 9 means row 2, but a
    // cell index past the end gives an empty view.
    if (!detail::IsIndexOf(row.cells.size(), cellIndex)) {
        return {};
    }
    const TazzleCell& cell = row.cells[static_cast<std::size_t>(cellIndex)];
    const Region r = RegionOf(cell, *texture);
    return {&row, &cell, texture.get(), r.x0, r.y0};
}

} // namespace

std::vector<engine::Color> TazzleSpriteSheet::getImage(int rowIndex, int cellIndex) const {
    const CellView view = ViewOf(*this, rowIndex, cellIndex);
    if (!view) {
        return {};
    }
    return getImage(rowIndex, cellIndex, 0, 0, view.row->pixelSizeX, view.row->pixelSizeY);
}

std::vector<engine::Color> TazzleSpriteSheet::getImage(int rowIndex, int cellIndex, int left, int top, int width,
                                                       int height) const {
    const CellView view = ViewOf(*this, rowIndex, cellIndex);
    // The view is tested first because the later conditions read its row. In a row 16 wide, left 8
    // with width 8 just fits and width 9 is refused.
    if (!view || left < 0 || top < 0 || width < 0 || height < 0 || left + width > view.row->pixelSizeX ||
        top + height > view.row->pixelSizeY) {
        return {};
    }
    std::vector<engine::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            pixels.push_back(view.At(x, y));
        }
    }
    return pixels;
}

std::vector<engine::Color> TazzleSpriteSheet::getPreviewImage(int rowIndex, int cellIndex, int width, int height,
                                                              bool selected, engine::Color selectedBorder) const {
    if (width <= 0 || height <= 0) {
        return {};
    }
    std::vector<engine::Color> pixels(static_cast<std::size_t>(width * height), kClear);
    const CellView view = ViewOf(*this, rowIndex, cellIndex);
    if (!view) {
        return pixels;
    }
    const int cellWidth = view.row->pixelSizeX;
    const int cellHeight = view.row->pixelSizeY;
    // Both axes measure against the longer side, so in a square thumbnail the cell keeps its
    // proportions.
    const float longer = static_cast<float>(std::max(cellWidth, cellHeight));
    for (int i = 0; i < height; ++i) {
        const int y = static_cast<int>(std::floor(longer / static_cast<float>(height) * static_cast<float>(i)));
        for (int e = 0; e < width; ++e) {
            const int x = static_cast<int>(std::floor(longer / static_cast<float>(width) * static_cast<float>(e)));
            engine::Color& out = pixels[static_cast<std::size_t>(e + i * width)];
            // Tested before the cell's bounds, so the frame is closed even along edges the cell
            // does not reach.
            if (selected && (e == 0 || i == 0 || e == width - 1 || i == height - 1)) {
                out = selectedBorder;
                continue;
            }
            if (x >= cellWidth || y >= cellHeight) {
                continue;
            }
            out = view.At(x, y);
            if (!selected) {
                // Alpha is halved with the colours, so an unselected cell is fainter as well as
                // darker: (1, 0.5, 0, 1) becomes (0.5, 0.25, 0, 0.5).
                out = {out.r * 0.5f, out.g * 0.5f, out.b * 0.5f, out.a * 0.5f};
            }
        }
    }
    return pixels;
}

} // namespace game
