/*
 * Builds the minimap once from the maze variables and afterwards only shows, updates and hides it.
 * The first Draw has Setup create a grid of cells whose wall pieces stay as they were set then;
 * every Draw reactivates the cells, moves the player marker and asks for the widget to be pushed
 * as a menu. HandleInput folds it again by deactivating the cells and leaves the pop to a routine
 * at the end of the frame. The cells grid is the state they share, and its empty entries are
 * skipped throughout.
 */
#include "src/puzzles/MapMazeWidget.h"

#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Typewriter.h"
#include "src/puzzles/MazeMapCell.h"
#include "src/render/TazzleSprite.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

namespace game {
namespace {

// Takes a null piece, so a cell template may leave out walls, exit or marker.
void ShowPiece(TazzleSprite* piece, bool show) {
    if (piece) {
        piece->GetObject().SetActive(show);
    }
}

} // namespace

void MazeMapCell::Register() {
    engine::RegisterComponent<MazeMapCell>("MazeMapCell")
        .Field("north", &MazeMapCell::north)
        .Field("south", &MazeMapCell::south)
        .Field("east", &MazeMapCell::east)
        .Field("west", &MazeMapCell::west)
        .Field("exit", &MazeMapCell::exit)
        .Field("location", &MazeMapCell::location);
}

void MapMazeWidget::Register() {
    engine::RegisterComponent<MapMazeWidget>("MapMazeWidget").Extends("Menu");
}

const char* MapMazeWidget::DirectionName(MazeGenerator::MazeDirections dir) {
    switch (dir) {
    case MazeGenerator::MazeDirections::EAST:
        return "EAST";
    case MazeGenerator::MazeDirections::SOUTH:
        return "SOUTH";
    case MazeGenerator::MazeDirections::WEST:
        return "WEST";
    default:
        return "NORTH";
    }
}

void MapMazeWidget::Setup(const std::string& mazeName, int _width, int _height, int cellSize) {
    // Zero or negative sizes give an empty grid, and the loops over it then do nothing.
    width = _width > 0 ? _width : 0;
    height = _height > 0 ? _height : 0;
    cells.assign(static_cast<std::size_t>(width),
                 std::vector<engine::Ref<MazeMapCell>>(static_cast<std::size_t>(height)));
    // Set before the template is loaded, so a failed load is not tried again: later draws find
    // only empty entries, yet still push the menu.
    setup = true;
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    std::shared_ptr<const engine::Template> source =
        resources ? resources->Load<engine::Template>(CELL_TEMPLATE) : nullptr;
    if (!source) {
        engine::LogWarning(std::string("--- maze: no minimap cell template ") + CELL_TEMPLATE +
                           "; the minimap shows nothing");
        return;
    }
    // Half the grid's size, negated and cut to a whole number. Five cells of size 10 start at -25
    // and sit at -25, -15, -5, 5 and 15; with size 7, -17.5 becomes -17.
    const int w0 = static_cast<int>(static_cast<float>(width) * static_cast<float>(-cellSize) * 0.5f);
    const int h0 = static_cast<int>(static_cast<float>(height) * static_cast<float>(-cellSize) * 0.5f);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            engine::Object* copy = GetScene().Instantiate(*source, &GetObject());
            copy->SetLocalPosition(
                {static_cast<float>(w0 + cellSize * x), static_cast<float>(h0 + cellSize * y), 0});
            MazeMapCell* cell = copy->GetComponent<MazeMapCell>();
            // The copy stays under the widget, but its grid entry stays empty, so Draw and
            // HandleInput pass over it.
            if (!cell) {
                continue;
            }
            cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell;
            // An unset variable reads as false, which shows a wall but hides the exit: the wall
            // pieces take the negated value, the exit piece the value itself.
            const auto open = [&](const char* way) {
                return Memory::Get(MazeGenerator::Key(mazeName, x, y, way), false).ToBool();
            };
            ShowPiece(cell->north, !open("NORTH"));
            ShowPiece(cell->south, !open("SOUTH"));
            ShowPiece(cell->east, !open("EAST"));
            ShowPiece(cell->west, !open("WEST"));
            ShowPiece(cell->exit, open("FINISH"));
        }
    }
}

void MapMazeWidget::Draw(int currX, int currY, MazeGenerator::MazeDirections dir, const std::string& mazeName,
                         int _width, int _height, int cellSize) {
    // The sizes and the cell size count only in the first call. A later call with another maze
    // name keeps the first maze's walls.
    if (!setup) {
        Setup(mazeName, _width, _height, cellSize);
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            MazeMapCell* cell = cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
            if (!cell) {
                continue;
            }
            // Needed on every draw, because folding the minimap deactivates the cells.
            cell->GetObject().SetActive(true);
            const bool here = x == currX && y == currY;
            // Set for every cell, so the marker leaves its previous cell without that cell being
            // remembered. A position outside the grid shows no marker.
            ShowPiece(cell->location, here);
            if (here && cell->location) {
                cell->location->PlayNamedAnimation(DirectionName(dir));
            }
        }
    }
    MenuManager::PushMenuNextFrame(this);
    engine::Log("--- minimap " + mazeName + " shown");
}

InputFlag MapMazeWidget::InputFlags() const {
    return InputFlag::SELECT | InputFlag::TAP | InputFlag::BACK | InputFlag::BACK_NO_KB;
}

void MapMazeWidget::HandleInput(const InputEvent& inputEvent) {
    if (!InputEnabled()) {
        return;
    }
    const bool back = inputEvent.HasFlag(InputFlag::BACK) || inputEvent.HasFlag(InputFlag::BACK_NO_KB);
    // An event that carries SELECT does not count as a tap, even with TAP set, so SELECT is
    // accepted by InputFlags but closes nothing by itself.
    const bool tap = inputEvent.HasFlag(InputFlag::TAP) && !inputEvent.HasFlag(InputFlag::SELECT);
    if (!back && !tap) {
        return;
    }
    // The caption of a dialogue that ended with the minimap goes with it; a dialogue still showing
    // (its page or its menu yet to come) is left to go on, or folding would strand it.
    DialogManager& dialogue = DialogManager::Instance();
    if (Typewriter* printer = dialogue.dialogTypewriter.Get(); printer != nullptr && !dialogue.Showing()) {
        printer->ClearText(false);
    }
    // The cells are hidden, not destroyed, so that the next Draw can show them again without
    // Setup.
    for (auto& column : cells) {
        for (auto& cell : column) {
            if (cell.Get()) {
                cell->GetObject().SetActive(false);
            }
        }
    }
    engine::Log("--- minimap folded");
    StartRoutine(PopNextFrame());
}

engine::Routine MapMazeWidget::PopNextFrame() {
    // Waits so that the menu stack is not changed from inside HandleInput, while the event is
    // still being handled.
    co_await engine::EndOfFrame();
    MenuManager::PopMenuIf(this);
}

} // namespace game
