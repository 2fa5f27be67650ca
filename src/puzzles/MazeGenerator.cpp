/*
 * Carves a rectangular grid of cells into a maze, knocks out up to two further walls and publishes
 * the result as script variables. BuildMaze resets the state, links the cells and then runs three
 * passes whose order matters: the extra openings avoid the furthest cell that the carving found,
 * and the variables record the final walls. The passes share the cell vector, and cells point at
 * one another inside it. The random choices draw from one stream, so adding, dropping or
 * reordering a draw changes the maze that a seed gives.
 */
#include "src/puzzles/MazeGenerator.h"

#include "src/state/Memory.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

// The wall bits in neighbour order: north, east, south, west.
constexpr int Directions[4] = {1, 2, 4, 8};

int Opposite(int index) {
    return (index + 2) % 4;
}

// The maze's random picks, from its own stream.
std::size_t Pick(std::size_t count) {
    // The result is used directly as an index, so each caller makes sure its list is not empty
    // first.
    return engine::Random::Stream(kMazeStream).Pick(count);
}

} // namespace

std::string MazeGenerator::Key(const std::string& name, int x, int y, const std::string& fact) {
    return "$" + name + "_" + std::to_string(x) + "_" + std::to_string(y) + "_" + fact;
}

// Clears the wall on both sides, so that two neighbours never disagree about the way between them.
// Opening east from a cell with walls 15 leaves it 13 and its eastern neighbour, which loses west,
// 7. The neighbour must exist; callers check that before they choose a direction.
void MazeGenerator::Open(cell& from, int direction) {
    cell* to = from.neighbors[static_cast<std::size_t>(direction)];
    from.walls &= ~Directions[direction];
    to->walls &= ~Directions[Opposite(direction)];
}

void MazeGenerator::BuildMaze(int newWidth, int newHeight, const std::string& name, int startX, int startY) {
    width = std::clamp(newWidth, 0, MAX_SIDE);
    height = std::clamp(newHeight, 0, MAX_SIDE);
    mazeName = name;
    totalCells = width * height;
    visitedCells = 0;
    maxDistance = -1;
    furthestCell = nullptr;
    // The vector gets its full size before any cell is linked: neighbors and furthestCell point
    // into it, so growing it later would leave them dangling.
    maze.assign(static_cast<std::size_t>(totalCells), cell{});
    if (totalCells == 0) {
        return;
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            cell& c = maze[Index(x, y)];
            c.x = x;
            c.y = y;
            // y grows to the north and x to the east. With a height of 5, cell (2, 3) sits at
            // index 13, its northern neighbour at 14 and its eastern one at 18.
            c.neighbors[0] = y < height - 1 ? &maze[Index(x, y + 1)] : nullptr;
            c.neighbors[1] = x < width - 1 ? &maze[Index(x + 1, y)] : nullptr;
            c.neighbors[2] = y > 0 ? &maze[Index(x, y - 1)] : nullptr;
            c.neighbors[3] = x > 0 ? &maze[Index(x - 1, y)] : nullptr;
        }
    }
    CarveMaze(maze[Index(0, 0)]);
    AddExtraOpenings(startX, startY);
    WriteVariables(startX, startY);
}

void MazeGenerator::CarveMaze(cell& start) {
    struct Step {
        cell* at;
        int distance;
        int mapDistance;
    };
    std::vector<Step> path;
    // Entering a cell counts it, marks the furthest one and the map points; the walk ends as soon
    // as every cell has been entered.
    const auto enter = [&](cell& current, int distance, int mapDistance) {
        ++visitedCells;
        // The last cell entered returns here, so it is never the furthest cell or a map point, and
        // the steps left on the path merely unwind. In a 1 x 1 maze the first cell is also the
        // last, and furthestCell stays nullptr.
        if (visitedCells >= totalCells) {
            return;
        }
        if (distance > maxDistance) {
            maxDistance = distance;
            furthestCell = &current;
        }
        // Counted from the last map point on the path, steps 1 and 2 never make a new one, steps 3
        // and 4 do when the draw exceeds 0.7, and step 5 always does. The draw happens only at 3
        // and 4.
        if (mapDistance >= 5 ||
            (mapDistance >= 3 && engine::Random::Stream(kMazeStream).Value() * 100.0f > 70.0f)) {
            current.mapTerminal = true;
            mapDistance = 0;
        }
        path.push_back({&current, distance, mapDistance});
    };
    enter(start, 0, 0);
    std::vector<int> fresh;
    while (!path.empty()) {
        const Step step = path.back();
        fresh.clear();
        for (int i = 0; i < 4; ++i) {
            const cell* next = step.at->neighbors[static_cast<std::size_t>(i)];
            // A cell loses a wall just before it is entered, so 15 marks one the walk has not
            // reached.
            if (next != nullptr && next->walls == 15) {
                fresh.push_back(i);
            }
        }
        if (fresh.empty()) {
            path.pop_back();
            continue;
        }
        const int direction = fresh[Pick(fresh.size())];
        Open(*step.at, direction);
        enter(*step.at->neighbors[static_cast<std::size_t>(direction)], step.distance + 1,
              step.mapDistance + 1);
    }
}

// Carving leaves exactly one route between any two cells, so each opening made here adds a loop.
// Cells are drawn without repeats, which bounds the search.
void MazeGenerator::AddExtraOpenings(int startX, int startY) {
    std::vector<cell*> pool;
    for (cell& c : maze) {
        pool.push_back(&c);
    }
    // A maze too small to offer two more openings keeps the ones it found once the pool runs dry.
    int made = 0;
    while (made < 2 && !pool.empty()) {
        const std::size_t index = Pick(pool.size());
        cell& c = *pool[index];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        std::vector<int> candidates;
        // North, south, east, west: the order the openings are tried in.
        for (int direction : {0, 2, 1, 3}) {
            // The neighbour test keeps the maze's outer border closed.
            if ((c.walls & Directions[direction]) && c.neighbors[static_cast<std::size_t>(direction)]) {
                candidates.push_back(direction);
            }
        }
        if (candidates.empty() || &c == furthestCell || (c.x == startX && c.y == startY)) {
            continue;
        }
        Open(c, candidates[Pick(candidates.size())]);
        ++made;
    }
}

void MazeGenerator::WriteVariables(int startX, int startY) const {
    static const char* const wayNames[4] = {"NORTH", "EAST", "SOUTH", "WEST"};
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const cell& c = At(x, y);
            for (int direction : {0, 2, 1, 3}) {
                // A cleared bit is an open way: walls 13 writes EAST as true and the other three
                // as false.
                Memory::Set(Key(mazeName, x, y, wayNames[direction]), (c.walls & Directions[direction]) == 0);
            }
            Memory::Set(Key(mazeName, x, y, "START"), x == startX && y == startY);
            Memory::Set(Key(mazeName, x, y, "FINISH"), &c == furthestCell);
            Memory::Set(Key(mazeName, x, y, "MAP"), c.mapTerminal);
            for (int i = 0; i < 10; ++i) {
                // The cast drops the fraction, so a draw of 0.805 gives 80 and stays false; about
                // 19 in 100 flags come out true.
                const int roll = static_cast<int>(engine::Random::Stream(kMazeStream).Value() * 100.0f);
                Memory::Set(Key(mazeName, x, y, "DETAIL_" + std::to_string(i)), roll > 80);
            }
        }
    }
}

} // namespace game
