// The tunnel minimap: the walls of the maze named by the `maze` tag, its exit and the player's cell
// with the way the player faces. Built once from copies of "Menus/TunnelMazeCell" on the first draw,
// shown on every draw, closed by a tap or BACK. The scene director keeps one (`mazeMap`).
#pragma once

#include "src/puzzles/MazeGenerator.h"
#include "src/ui/Menu.h"

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace game {

class MazeMapCell;

class MapMazeWidget : public Menu {
public:
    static constexpr const char* CELL_TEMPLATE = "Menus/TunnelMazeCell";

    // [x][y]; a cell whose template did not load is missing (nullptr).
    std::vector<std::vector<engine::Ref<MazeMapCell>>> cells;
    int width = 0;
    int height = 0;
    // The cells have been built: later draws keep them and read no maze variable again.
    bool setup = false;

    // Builds the cells on the first call, then shows them with the player marker at (currX, currY)
    // facing dir, and asks the menu stack to push the widget at the end of the frame.
    void Draw(int currX, int currY, MazeGenerator::MazeDirections dir, const std::string& mazeName,
              int _width, int _height, int cellSize);
    // Builds the width x height cells centred on the widget, walls where the maze variables show no
    // passage, the exit where "_FINISH" is true.
    void Setup(const std::string& mazeName, int _width, int _height, int cellSize);

    // SELECT, TAP, BACK and BACK_NO_KB.
    InputFlag InputFlags() const override;
    // BACK, BACK_NO_KB, or a TAP without SELECT closes the minimap and clears the dialogue text.
    void HandleInput(const InputEvent& inputEvent) override;

    // The name of a facing's animation ("NORTH"); "NORTH" for anything else.
    static const char* DirectionName(MazeGenerator::MazeDirections dir);

    static void Register();

private:
    engine::Routine PopNextFrame();
};

} // namespace game
