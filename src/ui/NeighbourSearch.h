// The one place where menus find each item's neighbours for direction control. Menus hand in their
// items' points (in menu-item order) and get back, for each item, the index of its neighbour in each
// direction. Two rules live here:
//
// - AxisNeighbours, the set menu's: distances along one axis, and an item within a band of a diagonal
//   counts for both axes.
// - GridNeighbours, for grids (the inventory, the grid keyboard): the nearest item by squared
//   distance, the row and the column measured along their axis, exact diagonals skipped; an override
//   moves the reference point far off one edge, so that the search from there wraps to the opposite
//   edge. LinkGrid applies it with the wrap-around the grids use.
#pragma once

#include "engine/core/Vector2.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace game {

struct NeighbourPoint {
    engine::Vector2 at;
    // A single-character object name: such an item is not skipped on an exact diagonal (the grid
    // keyboard's letter keys).
    bool singleCharacterName = false;
};

// The neighbours of one item: indexes into the points handed in, none for a missing one.
struct Neighbours {
    std::optional<std::size_t> right;
    std::optional<std::size_t> left;
    std::optional<std::size_t> up;
    std::optional<std::size_t> down;
};

// The set menu's rule for every item at once. Ties keep the earlier item.
std::vector<Neighbours> AxisNeighbours(const std::vector<NeighbourPoint>& points, float diagonalBand);

// The grid rule for the item at `index`: xOverride or yOverride not 0 puts the reference point's x or
// y at sign(override) × 10000.
Neighbours GridNeighbours(const std::vector<NeighbourPoint>& points, std::size_t index, int xOverride,
                          int yOverride);

// The grid rule for every item, a missing link wrapping around: up from the search with yOverride −1,
// down with 1, right with xOverride −1, left with 1.
std::vector<Neighbours> LinkGrid(const std::vector<NeighbourPoint>& points);

} // namespace game
