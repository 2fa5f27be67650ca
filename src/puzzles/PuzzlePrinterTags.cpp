// The printer's tags that hand the stage to the tunnel chase and the tunnel maze with its minimap,
// and bind the chase's outcomes to the story's dialogue nodes.
#include "src/puzzles/PuzzlePrinterTags.h"


#include "src/dialogue/CommandParams.h"
#include "src/dialogue/OutcomeBinding.h"
#include "src/dialogue/Typewriter.h"
#include "src/menus/ScreenDirector.h"
#include "src/puzzles/MaintenanceChase.h"
#include "src/puzzles/MapMazeWidget.h"
#include "src/puzzles/MazeGenerator.h"
#include "src/puzzles/TunnelDirector.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/Tag.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Utils.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

#include <charconv>
#include <system_error>

namespace game {

using commands::DialogOutcome;
using commands::InsideContent;
using commands::Require;

namespace {

// The current GUI root's shift (zero without a GUI) and the object it hangs under.
engine::Vector3 GuiOffset() {
    const engine::Vector2 offset = Installed<ScreenDirector>::Get().GuiOffset();
    return {offset.x, offset.y, 0};
}

engine::Object* GuiParent() {
    engine::Object* gui = Installed<ScreenDirector>::Get().GuiRoot();
    return gui ? gui->Parent() : nullptr;
}

// Screens snap to whole units so their pixel art stays crisp.
void TruncateLocalPosition(engine::Object& object) {
    object.SetLocalPosition(Utils::SnapToInt(object.LocalPosition()));
}

// A copy of the screen template, or nullptr (logged) when the template does not load.
engine::Object* MakeScreen(engine::Scene& scene, const TagCheckResult& result, const char* path) {
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    std::shared_ptr<const engine::Template> source =
        resources ? resources->Load<engine::Template>(path) : nullptr;
    if (!source) {
        engine::LogWarning("--- " + commands::TagName(result) + ": no screen template " + path +
                           "; the tag does nothing");
        return nullptr;
    }
    return scene.Instantiate(*source);
}

MazeGenerator::MazeDirections FacingFromOrientation() {
    const std::string facing = Memory::Get("$tunnelOrientation", Memory::UNDEFINED_STRING).Text();
    if (facing == "south") {
        return MazeGenerator::MazeDirections::SOUTH;
    }
    if (facing == "east") {
        return MazeGenerator::MazeDirections::EAST;
    }
    if (facing == "west") {
        return MazeGenerator::MazeDirections::WEST;
    }
    return MazeGenerator::MazeDirections::NORTH;
}

int ParseWhole(std::string_view text) {
    return InvariantNumber::ParseInt(InvariantNumber::Trim(text)).value_or(0);
}

void MaintenancePuzzle(Typewriter& printer, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (fields.HasComponent("clear")) {
        MaintenanceChase::Clear();
        return;
    }
    const bool generate = fields.HasComponent("generate");
    if (generate || fields.HasComponent("set")) {
        if (generate) {
            MaintenanceChase::Generate();
        }
        if (!Require(result, fields,
                     {"file", "playerMoved", "playerCellAffected", "playerCellBlocked", "dekkerFront",
                      "dekkerBack", "dekkerLeft", "dekkerRight", "dekkerMove"})) {
            return;
        }
        const std::string file = fields.Text("file");
        // The outcomes load this dialogue file later: a name that would leave the dialogue folder is
        // refused now, and the old bindings stay.
        if (!InsideContent(result, "Dialogs/" + LanguageManager::LocalizationString() + "/", file)) {
            return;
        }
        MaintenanceChase::onPlayerMoves = DialogOutcome(file, fields.Text("playerMoved"));
        MaintenanceChase::onPlayerCellAffected = DialogOutcome(file, fields.Text("playerCellAffected"));
        MaintenanceChase::onPlayerCellBlocked = DialogOutcome(file, fields.Text("playerCellBlocked"));
        MaintenanceChase::dekkerFront = DialogOutcome(file, fields.Text("dekkerFront"));
        MaintenanceChase::dekkerBack = DialogOutcome(file, fields.Text("dekkerBack"));
        MaintenanceChase::dekkerLeft = DialogOutcome(file, fields.Text("dekkerLeft"));
        MaintenanceChase::dekkerRight = DialogOutcome(file, fields.Text("dekkerRight"));
        MaintenanceChase::dekkerMove = DialogOutcome(file, fields.Text("dekkerMove"));
        return;
    }
    MaintenanceChase* board = MaintenanceChase::activeMenu.Get();
    if (!board) {
        engine::Object* screen = MakeScreen(printer.GetScene(), result, "Menus/MaintenanceWidget");
        board = screen ? screen->GetComponent<MaintenanceChase>() : nullptr;
        if (screen && !board) {
            engine::LogWarning(
                "--- maintenancePuzzle: Menus/MaintenanceWidget has no MaintenanceChase; the tag "
                "does nothing");
            printer.GetScene().Destroy(screen);
            return;
        }
        if (!board) {
            return;
        }
    }
    engine::Object& object = board->GetObject();
    const engine::Vector3 world = object.Position();
    object.SetParent(GuiParent(), true);
    object.SetLocalPosition(GuiOffset() + engine::Vector3{0, 0, -15} + world);
    TruncateLocalPosition(object);
    if (fields.Has("moveEnemy")) {
        board->takeInput = false;
        board->UpdateEnemy(fields.Int("moveEnemy", 0));
    } else {
        board->takeInput = true;
        board->Display(true);
        if (board->menuItems.empty()) {
            // No door the player could change: the turn could never end, so it is not offered.
            engine::LogWarning("--- maintenancePuzzle: the board offers the player no door to change; the "
                               "player's turn is refused");
            board->Complete();
            return;
        }
    }
    MaintenanceChase::activeMenu = board;
    MenuManager::PushMenuNextFrame(board);
}

void Maze(Typewriter& printer, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    TunnelDirector& director = Installed<TunnelDirector>::Get();
    if (fields.Has("draw")) {
        const std::vector<std::string> parts = Tag::SplitParameters(fields.Text("draw"));
        if (parts.size() < 2) {
            engine::LogWarning("--- maze: draw needs a cell written x,y (\"" + fields.Text("draw") +
                               "\"); the tag does nothing");
            return;
        }
        const int x = ParseWhole(parts[0]);
        const int y = ParseWhole(parts[1]);
        const MazeGenerator::MazeDirections facing = FacingFromOrientation();
        engine::Ref<MapMazeWidget>& mazeMap = director.MazeMap();
        if (!mazeMap.Get()) {
            engine::Object* minimap = printer.GetScene().CreateObject("MapMazeWidget");
            mazeMap = minimap->AddComponent<MapMazeWidget>();
            minimap->SetParent(printer.GetObject().Parent(), true);
            const engine::Vector3 offset = GuiOffset();
            minimap->SetLocalPosition({offset.x + 108, offset.y + 50, 50});
        }
        // The minimap always shows the story's 5 x 5 maze "tunnel", whatever the last maze built.
        mazeMap->Draw(x, y, facing, "tunnel", 5, 5, 13);
        return;
    }
    std::shared_ptr<MazeGenerator>& generator = director.Maze();
    if (!generator) {
        generator = std::make_shared<MazeGenerator>();
    }
    // A side beyond what the minimap draws and the store is meant to hold is refused whole: cutting
    // it would build a maze other than the one the story asked for.
    for (const char* side : {"width", "height"}) {
        const std::string text = fields.Text(side, "5");
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && value > MazeGenerator::MAX_SIDE) {
            engine::LogWarning("--- maze: " + std::string(side) + "=" + text + " is more than the " +
                               std::to_string(MazeGenerator::MAX_SIDE) + " cells a side can hold; the tag " +
                               result.TagString + " builds no maze");
            return;
        }
    }
    const int width = commands::BoundedInt(result, fields, "width", 5, 0, MazeGenerator::MAX_SIDE);
    const int height = commands::BoundedInt(result, fields, "height", 5, 0, MazeGenerator::MAX_SIDE);
    generator->BuildMaze(width, height, fields.Text("name", "tunnel"), 0, 0);
    generator->cellSize = fields.Int("cellSize", 10);
    // Runs wait for this line to walk a maze that was built after whatever came before it.
    engine::Log("--- maze " + fields.Text("name", "tunnel") + " built: " + std::to_string(width) + " x " +
                std::to_string(height));
}

constexpr PrinterTagBinding Bindings[] = {
    {"MaintenancePuzzle", &MaintenancePuzzle},
    {"Maze", &Maze},
};

} // namespace

std::span<const PrinterTagBinding> PuzzlePrinterTags() {
    return Bindings;
}

bool BindPuzzlePrinterTags() {
    return BindPrinterTags(Bindings);
}

} // namespace game
