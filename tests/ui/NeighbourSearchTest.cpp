// The shared neighbour search: the grid rule with its wrap-around, and the set menu's axis rule.
#include "src/ui/NeighbourSearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::LinkGrid;
using game::NeighbourPoint;
using game::Neighbours;

// Items laid out as the inventory lays them out: ten to a row, 20 units apart, rows going down.
std::vector<NeighbourPoint> Grid(int count) {
    std::vector<NeighbourPoint> points;
    for (int i = 0; i < count; ++i) {
        points.push_back({{20.0f * static_cast<float>(i % 10), -20.0f * static_cast<float>(i / 10)}, false});
    }
    return points;
}

int Index(const std::optional<std::size_t>& index) {
    return index ? static_cast<int>(*index) : -1;
}

struct GridCase {
    int count;
    int item;
    // Right, left, up and down; -1 for none.
    int right, left, up, down;
};

class GridNeighbourTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridNeighbourTest, LinksWrapAroundEveryEdge) {
    const GridCase& c = GetParam();
    const std::vector<Neighbours> links = LinkGrid(Grid(c.count));
    const Neighbours& n = links[static_cast<std::size_t>(c.item)];
    EXPECT_EQ(Index(n.right), c.right);
    EXPECT_EQ(Index(n.left), c.left);
    EXPECT_EQ(Index(n.up), c.up);
    EXPECT_EQ(Index(n.down), c.down);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GridNeighbourTest,
    ::testing::Values(
        // One item has no neighbours at all.
        GridCase{1, 0, -1, -1, -1, -1},
        // A row of three: along the row, wrapping at the ends; no row above or below.
        GridCase{3, 0, 1, 2, -1, -1}, GridCase{3, 2, 0, 1, -1, -1},
        // Twelve: the end of the first row wraps to its start, up from the top row to the row below;
        // from the short row the nearest item by distance wins (left of 10 wraps to 9 above).
        GridCase{12, 9, 0, 8, 11, 11}, GridCase{12, 1, 2, 0, 11, 11}, GridCase{12, 0, 1, 9, 10, 10},
        GridCase{12, 10, 11, 9, 0, 0},
        // Past the end of a short row: the nearest item to the right is up-right (the exact diagonal
        // is skipped).
        GridCase{12, 11, 3, 10, 1, 1},
        // Three full rows: straight up and down, wrapping between the first and last rows.
        GridCase{30, 15, 16, 14, 5, 25}, GridCase{30, 5, 6, 4, 25, 15}, GridCase{30, 25, 26, 24, 15, 5}),
    [](const auto& info) {
        return "Of" + std::to_string(info.param.count) + "Item" + std::to_string(info.param.item);
    });

TEST(GridNeighbourTest, AnExactDiagonalIsSkippedUnlessTheNameIsOneCharacter) {
    std::vector<NeighbourPoint> points{{{0, 0}, false}, {{10, 10}, false}};
    EXPECT_EQ(Index(game::GridNeighbours(points, 0, 0, 0).right), -1);
    points[1].singleCharacterName = true;
    const Neighbours n = game::GridNeighbours(points, 0, 0, 0);
    EXPECT_EQ(Index(n.right), 1);
    EXPECT_EQ(Index(n.up), 1);
}

TEST(AxisNeighbourTest, NearTheDiagonalAnItemCountsForBothAxes) {
    const std::vector<Neighbours> near = game::AxisNeighbours({{{0, 0}, false}, {{30, 25}, false}}, 10);
    EXPECT_EQ(Index(near[0].right), 1);
    EXPECT_EQ(Index(near[0].up), 1);
    const std::vector<Neighbours> far = game::AxisNeighbours({{{0, 0}, false}, {{30, 15}, false}}, 10);
    EXPECT_EQ(Index(far[0].right), 1);
    EXPECT_EQ(Index(far[0].up), -1);
}

} // namespace
