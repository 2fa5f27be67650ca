// The printer's tags that hand the stage to the tunnel chase, the tunnel maze and its minimap, and
// the taxi chase, and bind their outcomes to the story's dialogue nodes.
#include "src/dialogue/Typewriter.h"

#include "src/dialogue/detail/CommandParams.h"
#include "src/dialogue/detail/OutcomeBinding.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/minigames/ChaseWidget.h"
#include "src/puzzles/MaintenanceChase.h"
#include "src/puzzles/MapMazeWidget.h"
#include "src/puzzles/MazeGenerator.h"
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


namespace game {

using commands::DialogOutcome;
using commands::InsideContent;
using commands::Require;

namespace {

// The current GUI root's shift (zero without a GUI) and the object it hangs under.
engine::Vector3 GuiOffset() {
    if (GUIObjects* gui = SceneManager::Instance().guiObjects.Get()) {
        return {gui->offset.x, gui->offset.y, 0};
    }
    return {};
}

engine::Object* GuiParent() {
    GUIObjects* gui = SceneManager::Instance().guiObjects.Get();
    return gui ? gui->GetObject().Parent() : nullptr;
}

// Screens snap to whole units so their pixel art stays crisp.
void TruncateLocalPosition(engine::Object& object) {
    object.SetLocalPosition(Utils::SnapToInt(object.LocalPosition()));
}

// A copy of the screen template, or nullptr (logged) when the template does not load.
engine::Object* MakeScreen(engine::Scene& scene, const TagCheckResult& result, const char* path) {
    // A run without a resource system ends the same way as a template that fails to load: source
    // stays null, the warning names the tag, and the caller gets nullptr.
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

// Exact, case-sensitive match on the stored text. Anything but "south", "east" or "west" gives
// NORTH, so an undefined variable and a spelling such as "South" both face north.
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

// Text that is no whole number counts as 0 instead of being refused: "3" gives 3, while a draw
// value of "x,2" ends up as cell 0,2.
int ParseWhole(std::string_view text) {
    return InvariantNumber::ParseInt(InvariantNumber::Trim(text)).value_or(0);
}

} // namespace

// The tag has three forms, tried in this order: clear, then generate or set, then showing the
// board. The first match returns, so a tag with both clear and set only clears, and a set tag
// binds outcomes without opening a screen.
void Typewriter::MaintenancePuzzle(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (fields.HasComponent("clear")) {
        MaintenanceChase::Clear();
        return;
    }
    const bool generate = fields.HasComponent("generate");
    if (generate || fields.HasComponent("set")) {
        // Generate() runs before the checks below, so a generate tag that is then refused has
        // already called it, while the earlier outcomes stay bound.
        if (generate) {
            MaintenanceChase::Generate();
        }
        // Both checks stand ahead of the first assignment, so the outcomes are replaced together
        // or not at all.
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
        // The outcomes are static members, so they can be bound before a board exists and do not
        // depend on which instance is shown later.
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
    // A board that is still active is used again; the template is instantiated only when there is
    // none.
    MaintenanceChase* board = MaintenanceChase::activeMenu.Get();
    if (!board) {
        engine::Object* screen = MakeScreen(GetScene(), result, "Menus/MaintenanceWidget");
        board = screen ? screen->GetComponent<MaintenanceChase>() : nullptr;
        // A screen without the component is destroyed here so that it does not stay in the scene.
        // When there is no screen at all, MakeScreen has logged the reason and the next check
        // returns quietly.
        if (screen && !board) {
            engine::LogWarning(
                "--- maintenancePuzzle: Menus/MaintenanceWidget has no MaintenanceChase; the tag "
                "does nothing");
            GetScene().Destroy(screen);
            return;
        }
        if (!board) {
            return;
        }
    }
    engine::Object& object = board->GetObject();
    // The position is read before SetParent changes the parent, then added to the GUI offset as a
    // local position. With world (10, 20, 0) and a GUI offset of (100, 50) the board lands at
    // (110, 70, -15).
    const engine::Vector3 world = object.Position();
    object.SetParent(GuiParent(), true);
    object.SetLocalPosition(GuiOffset() + engine::Vector3{0, 0, -15} + world);
    TruncateLocalPosition(object);
    // With moveEnemy the board takes no input and the key's number goes to UpdateEnemy. Without it
    // the board is displayed and the player may act. takeInput is set in both branches because a
    // reused board still has the value from the previous tag.
    if (fields.Has("moveEnemy")) {
        board->takeInput = false;
        board->UpdateEnemy(fields.Int("moveEnemy", 0));
    } else {
        board->takeInput = true;
        board->Display(true);
    }
    // Remembering the board is what lets the next maintenancePuzzle tag find it instead of making
    // a second one.
    MaintenanceChase::activeMenu = board;
    MenuManager::PushMenuNextFrame(board);
}

// With draw the tag only updates the minimap and never touches the generator. Without draw it
// builds a maze and shows nothing. Both the minimap and the generator are kept on the scene
// manager, so they are shared between tags and printers.
void Typewriter::Maze(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    SceneManager& director = SceneManager::Instance();
    if (fields.Has("draw")) {
        const std::vector<std::string> parts = Tag::SplitParameters(fields.Text("draw"));
        // Only the first two parts are used: "3,4" draws cell 3,4, a lone "3" is refused, and
        // further parts are ignored.
        if (parts.size() < 2) {
            engine::LogWarning("--- maze: draw needs a cell written x,y (\"" + fields.Text("draw") +
                               "\"); the tag does nothing");
            return;
        }
        const int x = ParseWhole(parts[0]);
        const int y = ParseWhole(parts[1]);
        const MazeGenerator::MazeDirections facing = FacingFromOrientation();
        // The minimap is placed only when it is created; later draw tags reuse it where it is.
        // With a GUI offset of (100, 0) it sits at (208, 50, 50).
        if (!director.mazeMap.Get()) {
            engine::Object* minimap = GetScene().CreateObject("MapMazeWidget");
            director.mazeMap = minimap->AddComponent<MapMazeWidget>();
            minimap->SetParent(GetObject().Parent(), true);
            const engine::Vector3 offset = GuiOffset();
            minimap->SetLocalPosition({offset.x + 108, offset.y + 50, 50});
        }
        // The minimap always shows the story's 5 x 5 maze "tunnel", whatever the last maze built.
        director.mazeMap->Draw(x, y, facing, "tunnel", 5, 5, 13);
        return;
    }
    if (!director.mg) {
        director.mg = std::make_shared<MazeGenerator>();
    }
    // A tag without keys builds a 5 x 5 maze named "tunnel", the same name and size that the draw
    // form asks for. Keep these defaults and the Draw call in step.
    director.mg->BuildMaze(fields.Int("width", 5), fields.Int("height", 5), fields.Text("name", "tunnel"), 0,
                           0);
    // This is written on every build, so a tag without cellSize puts the shared generator back to
    // 10 instead of keeping the last value.
    director.mg->cellSize = fields.Int("cellSize", 10);
}

void Typewriter::ChasePuzzle(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (fields.HasComponent("close")) {
        // The open chase is found by its menu name, so the text must match the instance's name
        // exactly. It leaves the menus before its object is destroyed, and with no chase open the
        // tag does nothing.
        if (Menu* open = MenuManager::NameToMenu("ChaseWidget(Clone)")) {
            MenuManager::PopMenuIf(open);
            GetScene().Destroy(&open->GetObject());
        }
        return;
    }
    // The node names are checked before the screen is made, so a refused tag leaves no screen
    // behind.
    if (!Require(result, fields, {"win", "trap", "escape", "fail", "failResume"})) {
        return;
    }
    engine::Object* screen = MakeScreen(GetScene(), result, "Menus/ChaseWidget");
    if (!screen) {
        return;
    }
    ChaseWidget* chase = screen->GetComponent<ChaseWidget>();
    if (!chase) {
        engine::LogWarning("--- chasePuzzle: Menus/ChaseWidget has no ChaseWidget; the tag does nothing");
        GetScene().Destroy(screen);
        return;
    }
    // The dialogue file comes from the screen, not from the tag as in maintenancePuzzle. A
    // reference is enough, since DialogOutcome takes its own copy.
    const std::string& file = chase->tutorialDialogueFile;
    chase->onWin = DialogOutcome(file, fields.Text("win"));
    chase->onTrapped = DialogOutcome(file, fields.Text("trap"));
    chase->onEscape = DialogOutcome(file, fields.Text("escape"));
    chase->onFail = DialogOutcome(file, fields.Text("fail"));
    chase->onFailResume = DialogOutcome(file, fields.Text("failResume"));
    screen->SetParent(GetObject().Parent(), true);
    // The shift is added to the local position read after the change of parent: (4, 2, 0) with a
    // GUI offset of (100, 50) becomes (104, 52, 85).
    screen->SetLocalPosition(screen->LocalPosition() + GuiOffset() + engine::Vector3{0, 0, 85});
    TruncateLocalPosition(*screen);
    MenuManager::PushMenuNextFrame(chase);
}

} // namespace game
