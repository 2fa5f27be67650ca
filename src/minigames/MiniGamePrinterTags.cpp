// The printer's handlers of the tags that start the taxi chase, the glyph puzzle and the shooting grid
// and run the drinks bar. Each outcome a tag binds issues a dialogue request on the tag's file and the
// node its key names, as a mini-game's outcome does (no text before, the dialogue menu pushed).
#include "src/minigames/MiniGamePrinterTags.h"

#include "src/dialogue/CommandParams.h"
#include "src/dialogue/DialogManager.h"
#include "src/dialogue/DialogueDirector.h"
#include "src/dialogue/OutcomeBinding.h"
#include "src/dialogue/Typewriter.h"
#include "src/menus/ScreenDirector.h"
#include "src/minigames/ChaseWidget.h"
#include "src/minigames/DrinkManager.h"
#include "src/minigames/GlyphSymbols.h"
#include "src/minigames/GlyphWidget.h"
#include "src/minigames/Target.h"
#include "src/minigames/TargetManager.h"
#include "src/minigames/ZapWidget.h"
#include "src/state/Installed.h"
#include "src/state/Memory.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Utils.h"
#include "src/ui/MenuManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {
namespace {

using commands::Require;
using commands::TagName;

// Puts the tag's name in front of the file and node, for the glyph and grid tags. The chase calls
// commands::DialogOutcome directly and passes no tag name.
Outcome DialogOutcome(const TagCheckResult& result, const std::string& file, const std::string& node) {
    return commands::DialogOutcomeIfNodeExists(TagName(result), file, node);
}

// A copy of the template, or none (logged) when the content has no such template.
engine::Object* InstantiateScreen(const TagCheckResult& result, engine::Scene& scene, std::string_view path) {
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    const std::string name(path);
    // Existence is tested before the load, so a tag whose template is absent ends in a warning
    // that names both the tag and the template. Having no resources at all takes the same way out.
    if (resources == nullptr || !resources->Exists<engine::Template>(name)) {
        engine::LogWarning("--- " + TagName(result) + ": no template " + name + "; the tag does nothing");
        return nullptr;
    }
    const std::shared_ptr<const engine::Template> source = resources->Load<engine::Template>(name);
    // A load that yields nothing also gives nullptr, so callers have to test the result before
    // they use the copy.
    return source ? scene.Instantiate(*source) : nullptr;
}

// ---- Taxi chase ---------------------------------------------------------------------------------

// A copy of the screen template, or nullptr (logged) when the template does not load.
engine::Object* MakeScreen(engine::Scene& scene, const TagCheckResult& result, const char* path) {
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    // Without resources the pointer stays empty and falls into the same warning as a failed load.
    std::shared_ptr<const engine::Template> source =
        resources ? resources->Load<engine::Template>(path) : nullptr;
    if (!source) {
        engine::LogWarning("--- " + commands::TagName(result) + ": no screen template " + path +
                           "; the tag does nothing");
        return nullptr;
    }
    return scene.Instantiate(*source);
}

// The board stands in the lower half of the screen, where a GUI with its dialogue box at the top
// leaves room. A GUI whose box is in the lower half (the story's sets) would have the board hide the
// lines the chase prints (the lesson, its choice, the outcomes): there it stands as high above the
// middle as it would stand below.
void KeepClearOfTheDialogueBox(engine::Object& screen, const Typewriter& printer) {
    // Reads the parent, so the screen must already be attached to its final one. With no parent
    // the middle is taken as y = 0.
    const engine::Object* parent = screen.Parent();
    const float middle = parent != nullptr ? parent->Position().y : 0.0f;
    const engine::Vector3 at = screen.LocalPosition();
    // The dialogue box is compared in world space, the board by its local height. With the middle
    // at 0, a printer at y = -60 and a board at local y = -40, the board moves to 40. A board at 0
    // or above is left alone, and so is one whose printer stands at or above the middle.
    if (printer.GetObject().Position().y < middle && at.y < 0) {
        screen.SetLocalPosition({at.x, -at.y, at.z});
    }
}

// With "close" the tag only takes down an open board. Otherwise it checks its keys, makes the
// screen, binds the five outcomes, places the board and only then queues it as a menu.
void ChasePuzzle(Typewriter& printer, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (fields.HasComponent("close")) {
        // The open board is found by this menu name, as no pointer to it is kept here. When
        // nothing is found the tag ends quietly.
        if (Menu* open = MenuManager::NameToMenu("ChaseWidget(Clone)")) {
            // Popped before its object is destroyed, so the pop still works on a live menu.
            MenuManager::PopMenuIf(open);
            printer.GetScene().Destroy(&open->GetObject());
        }
        return;
    }
    // All five node names are demanded before anything is instantiated, so an incomplete tag
    // leaves no screen behind.
    if (!Require(result, fields, {"win", "trap", "escape", "fail", "failResume"})) {
        return;
    }
    engine::Object* screen = MakeScreen(printer.GetScene(), result, "Menus/ChaseWidget");
    if (!screen) {
        return;
    }
    ChaseWidget* chase = screen->GetComponent<ChaseWidget>();
    if (!chase) {
        engine::LogWarning("--- chasePuzzle: Menus/ChaseWidget has no ChaseWidget; the tag does nothing");
        // The copy is already in the scene at this point. Returning without destroying it would
        // leave a stray screen there.
        printer.GetScene().Destroy(screen);
        return;
    }
    // This tag reads no path: the file that the chase itself names serves all five nodes.
    const std::string& file = chase->tutorialDialogueFile;
    chase->onWin = commands::DialogOutcome(file, fields.Text("win"));
    chase->onTrapped = commands::DialogOutcome(file, fields.Text("trap"));
    chase->onEscape = commands::DialogOutcome(file, fields.Text("escape"));
    chase->onFail = commands::DialogOutcome(file, fields.Text("fail"));
    chase->onFailResume = commands::DialogOutcome(file, fields.Text("failResume"));
    // The board becomes a sibling of the printer's object. This has to come before the next call,
    // which reads the parent and the local position.
    screen->SetParent(printer.GetObject().Parent(), true);
    KeepClearOfTheDialogueBox(*screen, printer);
    const engine::Vector2 offset = Installed<ScreenDirector>::Get().GuiOffset();
    // The GUI offset is added after the possible flip, because a flip made later would mirror the
    // offset too. The snap follows as the last step so that it covers the offset as well.
    screen->SetLocalPosition(screen->LocalPosition() + engine::Vector3{offset.x, offset.y, 0} +
                             engine::Vector3{0, 0, 85});
    screen->SetLocalPosition(Utils::SnapToInt(screen->LocalPosition()));
    MenuManager::PushMenuNextFrame(chase);
}

// ---- Glyph puzzle -------------------------------------------------------------------------------

void Glyph(Typewriter& printer, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    // The scene's widget is looked for first, so that "continue" and "end" act on the same game
    // that "setup" prepared. A copy is made only when there is none.
    GlyphWidget* widget = GlyphWidget::InScene(printer.GetScene());
    if (widget == nullptr) {
        engine::LogWarning("--- Glyph Instance is Null");
        engine::Object* copy = InstantiateScreen(result, printer.GetScene(), GlyphWidget::TEMPLATE);
        widget = copy ? copy->GetComponent<GlyphWidget>() : nullptr;
        if (widget == nullptr) {
            if (copy != nullptr) {
                engine::LogWarning("--- glyph: the template has no GlyphWidget; the tag does nothing");
                printer.GetScene().Destroy(copy);
            }
            return;
        }
    }
    // "setup" outranks the other two words, and "end" outranks "continue". A tag with none of the
    // three changes nothing on the widget.
    if (!fields.HasComponent("setup")) {
        if (fields.HasComponent("end")) {
            widget->Finish();
        } else if (fields.HasComponent("continue")) {
            widget->Continue();
        }
        return;
    }
    // Both keys are checked before the first write, so a setup without them leaves the widget's
    // settings as they were.
    if (!fields.Has("path") || !fields.Has("startNode")) {
        return;
    }
    const std::string path = fields.Text("path");
    if (!commands::InsideContent(result, DialogManager::DIALOG_FOLDER, path)) {
        return;
    }
    // The widget's current values go in as the fallbacks of these three numbers. As the widget is
    // reused, they may come from an earlier setup rather than from the template.
    widget->numGlyphs =
        commands::BoundedInt(result, fields, "numGlyphs", widget->numGlyphs, 0, GlyphWidget::MAX_GLYPHS);
    widget->totalSuccesses = commands::BoundedInt(result, fields, "numSuccesses", widget->totalSuccesses, 0,
                                                  GlyphWidget::MAX_SUCCESSES);
    widget->totalTime =
        commands::BoundedInt(result, fields, "totalTime", widget->totalTime, 0, GlyphWidget::MAX_TIME);
    widget->onStart = DialogOutcome(result, path, fields.Text("startNode"));
    // Each later outcome is bound only while every earlier one was given.
    const std::pair<const char*, Outcome GlyphWidget::*> chain[] = {
        {"successNode", &GlyphWidget::onSuccess},
        {"correctNode", &GlyphWidget::onCorrect},
        {"incorrectNode", &GlyphWidget::onIncorrect},
        {"timeFailNode", &GlyphWidget::onTimeFail},
    };
    // The return leaves the whole handler, not just the loop. With successNode and incorrectNode
    // but no correctNode, only onSuccess is bound and Setup is not reached, so a game starts only
    // when all four keys are present.
    for (const auto& [key, slot] : chain) {
        if (!fields.Has(key)) {
            return;
        }
        widget->*slot = DialogOutcome(result, path, fields.Text(key));
    }
    if (fields.Has("successesRemainingVariable")) {
        widget->numSuccessesRemainingVariable = fields.Text("successesRemainingVariable");
    }
    // Fixed symbols when the tag lists them; a list that cannot be read leaves them drawn by chance.
    GlyphSymbols fixed;
    if (fields.Has("symbols")) {
        // Needs numGlyphs in its final state, so it must stay below the line that reads that
        // number from the tag.
        fixed = ParseGlyphSymbols(fields.Text("symbols"), std::clamp(widget->numGlyphs, 0, GlyphWidget::MAX_GLYPHS));
        if (!fixed.error.empty()) {
            engine::LogWarning("--- glyph: symbols=" + fields.Text("symbols") + ": " + fixed.error +
                               "; the symbols are drawn by chance");
        }
    }
    // Called even when the tag lists no symbols: the empty list clears those an earlier setup left
    // on the same widget and brings its pattern length back.
    widget->SetSymbols(std::move(fixed.symbols));
    // Comes last because it builds the glyphs from the numbers set above and publishes the
    // remaining successes under the variable name just chosen.
    widget->Setup();
}

// ---- Shooting grid ------------------------------------------------------------------------------

void ZapGrid(Typewriter& printer, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    TargetManager& manager = TargetManager::Instance();
    // "end" wins over everything else in the tag: the targets are cleared and no widget is made.
    if (fields.HasComponent("end")) {
        manager.Clear(false);
        return;
    }
    ScreenDirector& director = Installed<ScreenDirector>::Get();
    // The targets walk the grid's cells: built once, before the first grid opens.
    manager.EnsureMovementGrid();
    // Each opening tag makes a new copy, unlike the glyph puzzle, which looks for an existing
    // widget first.
    engine::Object* copy = InstantiateScreen(result, printer.GetScene(), ZapWidget::TEMPLATE);
    ZapWidget* widget = copy ? copy->GetComponent<ZapWidget>() : nullptr;
    if (widget == nullptr) {
        if (copy != nullptr) {
            engine::LogWarning("--- zapGrid: the template has no ZapWidget; the tag does nothing");
            printer.GetScene().Destroy(copy);
        }
        return;
    }
    // The grid is placed beside the GUI root and its local position is overwritten, not added to.
    // Without a GUI root it stays where it was instantiated.
    if (engine::Object* gui = director.GuiRoot()) {
        const engine::Vector2 offset = director.GuiOffset();
        copy->SetParent(gui->Parent(), true);
        copy->SetLocalPosition(Utils::SnapToInt({offset.x, offset.y, -25}));
    }
    if (fields.Has("path")) {
        const std::string path = fields.Text("path");
        const std::pair<const char*, Outcome TargetManager::*> slots[] = {
            {"clearNode", &TargetManager::onClear},         {"hitNode", &TargetManager::onHit},
            {"killNode", &TargetManager::onKill},           {"fireNode", &TargetManager::onFire},
            {"targetHitNode", &TargetManager::onTargetHit},
        };
        // The result is kept instead of ending the tag: a rejected path costs the outcomes, but
        // the variable names are still taken and the grid still opens.
        const bool safe = commands::InsideContent(result, DialogManager::DIALOG_FOLDER, path);
        for (const auto& [key, slot] : slots) {
            // The manager is shared between grids, so each slot is emptied before it is bound. If
            // an earlier tag gave killNode and this one gives only clearNode, onKill ends up
            // empty. A tag without a path skips this block and keeps the earlier slots.
            manager.*slot = nullptr;
            if (safe && fields.Has(key)) {
                manager.*slot = DialogOutcome(result, path, fields.Text(key));
            }
        }
        if (fields.Has("healthVariable")) {
            widget->healthVariable = fields.Text("healthVariable");
        }
        if (fields.Has("chargeVariable")) {
            widget->chargeVariable = fields.Text("chargeVariable");
        }
    }
    // Set only once a widget exists, so a tag that failed above leaves the flag as it was.
    manager.active = true;
    widget->Setup(true);
}

void AddTarget(Typewriter&, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("addTarget")) {
        return;
    }
    TargetManager& manager = TargetManager::Instance();
    // The tag's own value names a set, and one tag registers each target in it. Empty entries and
    // objects without a Target are passed over.
    for (engine::Object* object : Installed<DialogueDirector>::Get().SetObjects(fields.Text("addTarget"))) {
        if (auto* target = object ? object->GetComponent<Target>() : nullptr) {
            manager.RegisterTarget(target);
        }
    }
}

// ---- Drinks bar ---------------------------------------------------------------------------------

void PopulateDrinks(Typewriter&, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (fields.Has("node")) {
        DrinkManager::Instance().BuildDrinkMenu(fields.Text("node"));
    }
}

void CycleDrinks(Typewriter&, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    // Both keys must be there before the menu is touched; the 0 is only the fallback of the number
    // read.
    if (Require(result, fields, {"node", "count"})) {
        DrinkManager::Instance().CycleDrinkMenu(fields.Text("node"), fields.Int("count", 0));
    }
}

void SetDrink(Typewriter&, const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (Require(result, fields, {"setDrink"})) {
        DrinkManager::Instance().SetDrink(fields.Int("setDrink", 0));
    }
}

void DrinkDrink(Typewriter&, const TagCheckResult& result) {
    // Before any drink is served there is nothing to taste: counting the undefined value as a drink
    // would hand out the tasting achievements for nothing.
    if (Memory::IsUndefined("$drink_name")) {
        engine::LogWarning("--- " + TagName(result) + ": no drink has been served; nothing is counted");
        return;
    }
    // One flag per drink name: when $drink_name holds "Gin", the flag is $achPersist_Gin.
    const std::string tasted = "$achPersist_" + commands::VariableText("$drink_name");
    // A drink already flagged ends here, so repeats do not raise the count. A flag not yet set
    // reads as false.
    if (commands::VariableFlag(tasted, false)) {
        return;
    }
    Memory::Set(tasted, true);
    // Starts from 0 when nothing was counted. With a stored 2, a new drink stores 3 in both
    // variables, and the same drink again leaves them at 3. Only $ach_tooSophisticated is read
    // back, so it carries the count.
    const float count = commands::VariableNumber("$ach_tooSophisticated", 0) + 1;
    Memory::Set("$ach_tooSophisticated", count);
    Memory::Set("$ach_sophisticatedTaste", count);
}

void AddDrink(Typewriter&, const TagCheckResult&) {
    DrinkManager::Instance().AddDrink();
}

// Ties each tag name to its handler; a new tag needs a row here as well as a function of the same
// signature.
constexpr PrinterTagBinding Bindings[] = {
    {"ChasePuzzle", &ChasePuzzle},
    {"Glyph", &Glyph},
    {"ZapGrid", &ZapGrid},
    {"AddTarget", &AddTarget},
    {"PopulateDrinks", &PopulateDrinks},
    {"CycleDrinks", &CycleDrinks},
    {"SetDrink", &SetDrink},
    {"DrinkDrink", &DrinkDrink},
    {"AddDrink", &AddDrink},
};

} // namespace

// The span refers to the table itself, without a copy. It stays valid because the table lives as
// long as the program.
std::span<const PrinterTagBinding> MiniGamePrinterTags() {
    return Bindings;
}

bool BindMiniGamePrinterTags() {
    return BindPrinterTags(Bindings);
}

} // namespace game
