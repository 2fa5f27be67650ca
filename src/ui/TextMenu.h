// The menu whose items are the lines of one marked-up text, drawn by a TazzleText: dialogue choices,
// the in-game command menu, option and pause panels, slot lists.
//
// Each line of the menu text is one item. Its tags do three jobs: pre-processing tags run once when
// the text is set (labels, lines without a click region, value fields, a variable's value in place
// of a "<$name>" token); action tags run when the line is selected (load a dialogue, a set or a menu,
// send a message, set variables, play sounds, pause, quit...); display tags stay in the line for
// the pixel text. Text after a "|" is never shown and its action tags never run, but the owner's
// selection callback receives the whole line. "@KEY@" language-sheet keys are translated when drawn.
//
// The menu ignores keys and the pointer for DELAY_INPUT seconds of game time after its tables were
// built or UpdateCreationTime ran (a time scale of 0 holds the delay).
#pragma once

#include "src/state/Tag.h"
#include "src/ui/Menu.h"

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class TazzleText;

class TextMenu : public Menu {
public:
    // A value display attached to a line by its "field", "toggle" or "slider" tag (see
    // TextMenuFields.h). Fields print after their line and may own named click regions of the text;
    // they live as long as the menu text that built them.
    class Field {
    public:
        Field() = default;
        Field(std::string variable, std::string target, int padding, TextMenu* parentMenu, int line);
        virtual ~Field() = default;
        // The text drawn after the line: here the variable's value as stored.
        virtual std::string Print();
        // Wires the field's own click regions after every redraw (a redraw makes new ones).
        virtual void EnableTextColliders(TazzleText& /*textObject*/) {}

        // The store variable shown and edited.
        std::string variable;
        // The scene object told "UpdateVariables" after a change; "" for none.
        std::string target;
        // Extra width of each hit box of a slider segment.
        int padding = 0;
        engine::Ref<TextMenu> parentMenu;
        // The line that holds the field: pointing at the field's regions highlights it.
        int line = 0;
    };
    class Toggle;
    class Slider;

    class TextMenuItem {
    public:
        // The line as written, tags included (a "<$name>" token replaced by its value).
        std::string line;
        // The line without its tags; what HighlightedText answers.
        std::string plaintext;
        // Never highlighted by stepping, and drawn without a click region.
        bool label = false;
        // Selecting the line again runs it again.
        bool reselectable = false;
        std::shared_ptr<Field> field;
        // Run by the matching input while the line is highlighted (value fields set them).
        std::function<void()> OnLeft, OnRight, OnUp, OnDown, OnSelect;
        // The line gets no click region.
        bool noClick = false;
    };

    static constexpr float DELAY_INPUT = 0.5f;

    // ---- Scene switches --------------------------------------------------------------------------------
    engine::Color highlightColor{1, 1, 1, 1};
    engine::Color selectedColor{1, 1, 1, 1};
    // The last non-empty text given to SetMenuText ("" after a clearAnyway).
    std::string textOptions;
    // A selection is never shown: it is cleared at the end of the frame.
    bool noSelection = false;
    // Building and the entry delay leave no line highlighted.
    bool noInitialSelection = false;
    bool canReselect = false;
    // Pointer hover works even while the menu and all its links are disabled.
    bool alwaysMouseEnabled = false;
    // A tag line run through the action table when BACK or BACK_NO_KB arrives.
    std::string onExit;
    // Put in front of the visible text of every line.
    std::string prepend;
    // Outside d-pad mode: a push highlights nothing, building does not move the first highlight past
    // labels, and the entry delay ends without announcing its highlight.
    bool noHighlightForMouse = false;
    // In d-pad mode every handled event selects the highlighted line.
    bool selectOnDpad = false;
    // A push highlights the last selected line instead of the first.
    bool reselectOnPush = false;
    // The menu takes input at once after creation.
    bool noDelay = false;
    // Pointer actions are ignored while the game is paused.
    bool DisableOnPause = false;
    // Items side by side: LEFT and RIGHT step, the lines are joined by spaces.
    bool horizontal = false;
    // Tags are matched and stripped, but no handler runs.
    bool ignoreTags = false;
    // Where the menu is drawn; the TazzleText of the menu's own object when not set.
    engine::Ref<TazzleText> textObject;
    // The text object as a template names it; taken into textObject when the tables are built.
    TazzleText* textObjectField = nullptr;

    // ---- State -----------------------------------------------------------------------------------------
    bool delayingSelection = false;
    // Game time at which the entry delay began.
    double creationTime = std::numeric_limits<float>::lowest();
    std::vector<TextMenuItem> menuItems;
    // The line being pre-processed; the pre-processing handlers write to it.
    TextMenuItem* setupItem = nullptr;
    int lastSelected = -1;
    int lastHighlighted = -1;
    TagTable tags;
    TagTable preProcess;

    // ---- Callbacks --------------------------------------------------------------------------------------
    // Called with the whole selected line, tags and hidden text included.
    std::function<void(const std::string&)> OnSelection;
    // Called with a line index, or -1, when the highlight changes.
    std::function<void(int)> OnHighlightIndex;
    // Called when the selection changes.
    std::function<void()> OnUpdateMenu;
    // Called when an empty text is set.
    std::function<void()> OnCleared;

    TextMenu();

    // Replaces the menu text: one item per line (see the file comment). callback receives the whole
    // chosen line; with clearAnyway the lines are built a second time and textOptions is emptied.
    void SetMenuText(const std::string& source, std::function<void(const std::string&)> callback = nullptr,
                     bool newIgnoreTags = false, bool clearAnyway = false);
    // Starts the entry delay again.
    void UpdateCreationTime();
    // Clears the selection and highlight at the end of the frame.
    void ClearSelection();
    void ClearSelectedNextFrame() { ClearSelection(); }
    // The plain text of the highlighted line; "" when nothing is highlighted or the menu and all its
    // links are disabled.
    std::string HighlightedText() const;
    int LastHighlighted() const { return lastHighlighted; }
    void SetLastHighlighted(int value) { lastHighlighted = value; }
    // Whether the entry delay is over (or switched off).
    bool NoDelay() const;
    // "<color=r,g,b,a>" + text + "</color>", each component × 255 truncated.
    static std::string BuildColorTag(const std::string& text, engine::Color color);
    // Makes both tag tables, restarts the entry delay and shows the text object's own text.
    void BuildTags();

    // Pointer handlers of the line regions; the pointed object's name is the line index.
    void OnCCMouseEnter(const engine::Object& pointed, bool playSound);
    void OnCCMouseOver(const engine::Object& pointed);
    void OnCCMouseExit(const engine::Object& pointed);
    void OnCCMouseClick(const engine::Object& pointed);
    // The same for a region that stands for a line by number (the regions of a line's field).
    void OnLineMouseEnter(int line, bool playSound);
    void OnLineMouseOver(int line);
    // A click on a toggle's glyph: flips the variable, tells the target, redraws.
    void ClickToggle(const std::string& variable, const std::string& target);
    // A click on a slider segment: stores its value; input stays blocked until the target (when
    // named) was told "UpdateVariables" and the menu has redrawn on the next frame.
    void ClickSlider(const std::string& variable, const std::string& target, float value);
    // Sends "UpdateVariables" to the scene object of that name; nothing for "" (a missing object is
    // logged).
    void NotifyTarget(const std::string& target);

    // ---- Menu --------------------------------------------------------------------------------------------
    void SetInputEnabled(bool value) override;
    InputFlag InputFlags() const override;
    void HandleInput(const InputEvent& inputEvent) override;
    void UpdateMenu() override;
    bool CheckMenuLinks(const InputEvent& inputEvent) override;
    void OnPop() override;
    void OnPush() override;

    // ---- Tag handlers (the fixed table) --------------------------------------------------------------
    void GoToMainMenu();
    void UnPause();
    void LoadSaveFile(const TagCheckResult& result);
    void LoadAuto();
    void Deselect();
    void Quit();
    void AdvanceLanguage();
    void Reselect();
    void SetLabel(const TagCheckResult& result);
    void NoClick();
    void PrintVariable(const TagCheckResult& result);
    // The line fields (TextMenuFields.cpp).
    void LeftRight(const TagCheckResult& result);
    void UpDown(const TagCheckResult& result);
    void Select(const TagCheckResult& result);
    void AddField(const TagCheckResult& result);
    void AddToggle(const TagCheckResult& result);
    void AddSlider(const TagCheckResult& result);

    static const engine::MessageTable& Messages();
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
    static void Register();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Splits the source into items and runs their pre-processing tags.
    void BuildLines(const std::string& source);
    // Runs the tags of a text through a table, each pass from the first "<" of what remains; with
    // cutAtBar the remaining text ends at its first "|". Stops at text that is no complete tag.
    void RunTags(TagTable& table, const std::string& text, bool cutAtBar, TextMenuItem* item);
    void KeyInput(const InputEvent& inputEvent, int repeatFrom, int entryHighlight);
    bool IsLabel(int index) const;
    void SkipLabelsDown();
    // Whether the pointer handlers may act now (the gates shared by enter, over and exit).
    bool PointerOpen() const;
    bool Paused() const;
    void RefreshRegions();
    engine::Routine DelaySelection(bool stopOtherDelays);
    engine::Routine ClearSelectedNextFrameRoutine();
    engine::Routine SliderClickRoutine(std::string variable, std::string target, float value);
    // Binds the field handlers of the fixed table (TextMenuFields.cpp).
    static void BindFieldHandlers();
    // The index of the line being pre-processed.
    int SetupLine() const;

    engine::RoutineHandle delayRoutine;
};

} // namespace game
