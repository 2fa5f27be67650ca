// The glyph puzzle: a timed memory test. The selectable glyphs appear in two rows; each attempt shows
// a target symbol made of several glyphs laid over each other, and the player switches on the glyphs
// that make it up before one countdown for the whole game runs out. A set number of right attempts
// wins. The widget is a set menu whose items are the glyph objects; every outcome leaves it through a
// parameterless slot that the story's `glyph` tag binds to a dialogue request.
//
// One widget plays one game: `finished` and `numSuccesses` are never reset.
#pragma once

#include "src/minigames/detail/Outcome.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Template;
}

namespace engine {
class Scene;
}

namespace game {

class TazzleSprite;
class TazzleText;

// The small component on each selectable glyph: its on and locked state and its tints.
class Glyph : public engine::Component {
public:
    engine::Ref<TazzleSprite> sprite;
    // Switched on by the player.
    bool isActive = false;
    // Locked on: a toggle cannot switch it off.
    bool lockActive = false;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inactiveColor{1, 1, 1, 1};
    engine::Color activeHighlightColor{1, 1, 1, 1};
    engine::Color inactiveHighlightColor{1, 1, 1, 1};

    // Tints activeColor when on, else inactiveColor.
    void Highlight();
    // The tint of the selected item, by state.
    void HighlightSelection();
    // Switches on when off; when on it stays on exactly when locked. Then Highlight.
    void ToggleSelection();
};

class GlyphWidget : public SetMenu {
public:
    static constexpr std::string_view TEMPLATE = "GlyphWidget";
    static constexpr std::string_view GLYPH_TEMPLATE = "Glyph";
    // The most the screen shows: two rows of five glyphs beside the target symbol, a countdown of
    // three digits, and the successes still needed in two.
    static constexpr int MAX_GLYPHS = 10;
    static constexpr int MAX_TIME = 999;
    static constexpr int MAX_SUCCESSES = 99;

    // Glyphs in one target symbol.
    int patternLength = 4;
    // Toggles are accepted.
    bool takeInput = true;
    // The game is over (won or timed out); never cleared.
    bool finished = false;
    Outcome onStart;
    Outcome onSuccess;
    Outcome onCorrect;
    Outcome onIncorrect;
    Outcome onTimeFail;
    // Selectable glyphs; expected even and at least patternLength; at most MAX_GLYPHS are built.
    int numGlyphs = 10;
    // The selectable glyphs (index = glyph number) and the glyphs of the current target symbol.
    std::vector<engine::Ref<TazzleSprite>> glyphChoices;
    std::vector<engine::Ref<TazzleSprite>> glyphTargets;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inactiveColor{0.45f, 0.45f, 0.6f, 1};
    engine::Color activeHighlightColor{1, 1, 0.6f, 1};
    engine::Color inactiveHighlightColor{0.75f, 0.75f, 0.4f, 1};
    // Sounds, played by clip name; empty plays nothing.
    std::string appear, disappear, success, fail, select, toggle;
    // Pixel pitch of the glyph grid.
    int spacing = 20;
    // Recomputed at build as numGlyphs / 2.
    int glyphsPerRow = 5;
    // Glyphs judged correct stay on into the next attempt.
    bool lockCorrect = false;
    // The variable that shows the right attempts still needed.
    std::string numSuccessesRemainingVariable = "$glyphSuccessesRemaining";
    // Glyphs switched on in the current attempt.
    int numGlyphsSelected = 0;
    // Glyph numbers of the current target symbol, in the order drawn.
    std::vector<int> pattern;
    std::vector<engine::Ref<Glyph>> glyphs;
    std::map<const Glyph*, SetMenuItem*> setMenuItemFromGlpyh;
    std::map<const SetMenuItem*, Glyph*> glyphFromSetMenuItem;
    // Shows the seconds left; optional.
    TazzleText* timerLabel = nullptr;
    // The template of one glyph: a sprite whose current row holds one cell per glyph.
    std::string glyphSource{GLYPH_TEMPLATE};
    // The countdown has been started.
    bool timerRunning = false;
    // Seconds for the whole game.
    int totalTime = 30;
    int timeLeft = 0;
    // Right attempts needed to win, and made so far.
    int totalSuccesses = 3;
    int numSuccesses = 0;
    // Fixed symbols (glyph numbers each), shown in turn instead of symbols drawn by chance: attempt
    // after attempt shows the symbol of the next right attempt still needed (a wrong one shows it
    // again), and patternLength follows the symbol shown. Empty: every symbol is drawn by chance.
    std::vector<std::vector<int>> symbols;

    // Shows the widget, builds its glyphs and menu, publishes the successes remaining. A second
    // Setup replaces the glyphs of the first.
    void Setup();
    // Starts the next attempt: a new target, input on, the countdown running (started the first time).
    void Continue();
    // Hides every target glyph and the widget, which ends its routines.
    void Finish();
    // Stores totalSuccesses - numSuccesses in the variable named by numSuccessesRemainingVariable.
    void UpdateSuccessesRemainingVariable();
    // Sets the fixed symbols (none: symbols drawn by chance again, patternLength back to what it was
    // before fixed symbols set it).
    void SetSymbols(std::vector<std::vector<int>> fixed);
    // The glyphs switched on that belong to the pattern; with shouldLock each of them is locked.
    int NumGlyphsCorrect(bool shouldLock);

    // SetMenu: the glyphs are the items; tag and push are not used. False when the glyph template
    // is missing (logged) and nothing was built.
    bool BuildSetMenu(const std::string& tag, bool push) override;
    // Directions walk the glyph rows, select toggles; nothing else of the set menu's keys.
    void HandleInput(const InputEvent& inputEvent) override;
    void HighlightSelection(bool playSound) override;
    // Toggles the selected glyph; the patternLength-th glyph switched on judges the attempt.
    void TriggerSelected() override;

    static void Register();
    // The scene's glyph puzzle, found by a look-up of the whole scene; none when the scene holds none.
    static GlyphWidget* InScene(const engine::Scene& scene);

private:
    // Stops the glyph display and destroys the glyphs, targets and menu items of an earlier build.
    void ClearGlyphs();
    void SetupGlyphChoices(const engine::Template& source);
    void SetupSetMenus();
    void SetupGlyphTargets();
    void TintTargets(engine::Color color);
    Glyph* GlyphOf(const SetMenuItem* item) const;
    // The glyph template, or none when the content lacks it.
    std::shared_ptr<const engine::Template> GlyphTemplate() const;
    void PlayClip(const std::string& clip) const;
    engine::Routine StartGlyphDisplay();
    engine::Routine ShowResults();
    engine::Routine CountdownTimer();
    engine::Routine TimeFailure();
    engine::Routine Victory();

    SetMenuItem* lastHighlighted = nullptr;
    // patternLength as it was before fixed symbols set it; -1 while none have.
    int drawnPatternLength = -1;
    engine::RoutineHandle glyphDisplay;
};

} // namespace game
