// The tunnel maze: generated once into script variables, one set per cell (which ways are open, the
// start, the finish, the map points and ten random detail flags), which the story's scripts read to
// describe the room the player stands in. The scene director keeps one generator.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The random stream the maze is carved from: its own, so that the maze a seed gives does not move
// with every page of dialogue read before it.
inline constexpr std::string_view kMazeStream = "maze";

class MazeGenerator {
public:
    // Wall bits of a cell, and the directions the minimap's player marker faces.
    enum class MazeDirections { NORTH = 1, EAST = 2, SOUTH = 4, WEST = 8 };

    struct cell {
        // Standing walls, a bit set of MazeDirections; 15 until the carving reaches the cell.
        int walls = 15;
        // North, east, south, west; nullptr on the maze's edge.
        std::array<cell*, 4> neighbors{};
        int x = 0;
        int y = 0;
        bool mapTerminal = false;
    };

    // The most cells a side may have: the minimap draws a cell 13 units high on a screen 180
    // units high, so 13 cells fill it. Larger sizes are built at this size.
    static constexpr int MAX_SIDE = 13;

    // Stored by the `maze` tag after generation; the generator itself does not use it.
    int cellSize = 10;

    // Carves a new width x height maze from cell (0, 0) with two extra openings, and writes its
    // variables "$" + name + "_" + x + "_" + y + "_NORTH" (and _SOUTH, _EAST, _WEST, _START, _FINISH,
    // _MAP, _DETAIL_0 to _DETAIL_9). Sizes below 1 build nothing; sizes above MAX_SIDE are cut to it.
    void BuildMaze(int width, int height, const std::string& name, int startX, int startY);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::string& MazeName() const { return mazeName; }
    const cell& At(int x, int y) const { return maze[Index(x, y)]; }
    const cell* FurthestCell() const { return furthestCell; }

    // The variable of one cell's fact, e.g. Key("tunnel", 2, 3, "NORTH") is "$tunnel_2_3_NORTH".
    static std::string Key(const std::string& name, int x, int y, const std::string& fact);

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * height + y); }
    // A depth-first walk from `start` that opens a wall into each fresh cell, held on a stack of its
    // own so that the depth of the walk costs no call stack.
    void CarveMaze(cell& start);
    void AddExtraOpenings(int startX, int startY);
    void WriteVariables(int startX, int startY) const;
    static void Open(cell& from, int direction);

    std::vector<cell> maze;
    int width = 0;
    int height = 0;
    std::string mazeName;
    int totalCells = 0;
    int visitedCells = 0;
    int maxDistance = -1;
    cell* furthestCell = nullptr;
};

} // namespace game
