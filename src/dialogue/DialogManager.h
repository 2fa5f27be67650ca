// The dialogue service: turns a dialogue request (a file and a node) into printed text and choices.
// It loads the file of the current language (cached until the next set load), runs the node's logic
// against the variable store, resolves the node's cycle, sequence and random blocks, cuts off its
// choices, word-wraps it for the pixel font and hands it to the dialogue typewriter; at the node's
// <end> it shows the choices in the dialogue menu, and a chosen line loads the node it names.
#pragma once

#include "src/state/Manager.h"

#include "engine/core/Ref.h"
#include "engine/resources/TextAsset.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DialogBoxView;
class Passage;
class Tale;
class TalePointer;
class TazzleSpriteSheet;
class TextMenu;
class Typewriter;

class DialogManager : public Manager {
public:
    using GlyphWidthFunction = std::function<int(char32_t)>;

    static constexpr std::string_view ObjectName = "DialogManager";
    static DialogManager& Instance() { return GetInstance<DialogManager>(); }

    static constexpr std::string_view DIALOG_FOLDER = "Dialogs/";
    static constexpr std::string_view ROOT_NODE = "Root";
    static constexpr int WRAP_WIDTH = 240;

    DialogManager();
    ~DialogManager() override;

    // Binds the printer's end-of-page and end-of-dialogue calls to this service.
    void Init() override;

    // The dialogue printer; the GUI root hands it over when it is created. It belongs to the GUI.
    engine::Ref<Typewriter> dialogTypewriter;
    void SetDialogTypewriter(Typewriter* typewriter);
    // The menu that shows the choices; the GUI root hands it over. Setting it makes it ignore the
    // pointer while the game is paused.
    TextMenu* DialogMenu() const;
    void SetDialogMenu(TextMenu* menu);

    // What showing the current node hands the typewriter: the text to print, the choices cut off
    // it, whether the page may not be skipped and whether the dialogue menu is to be pushed.
    struct PreparedNode {
        std::string text;
        std::vector<std::string> choices;
        bool noSkip = false;
        bool pushMenu = false;
    };

    // ---- Requests ----------------------------------------------------------------------------------
    // Loads "Dialogs/" + language + "/" + dialogFileName and shows node (nullopt: "Root"). Unless
    // noUpdate, "currDialog" and "currNode" name what was asked for. A missing file, a file that does
    // not parse or a node the file lacks is logged with the file and the node, and the dialogue ends
    // cleanly: nothing is shown, "currDialog" and "currNode" are emptied, the dialogue menu leaves
    // the stack, the typewriter takes input again and its finish callback runs once.
    void LoadDialog(const std::string& dialogFileName, const std::optional<std::string>& node,
                    bool clearLocals, const std::optional<std::string>& prepend, bool pushMenu, bool noUpdate,
                    bool rollover);
    // True when the file loads and holds the passage node (nullopt: "Root").
    bool CheckDialog(const std::string& dialogFileName, const std::optional<std::string>& node);
    // Shows another node of the current file; with dirty the file's passages are parsed anew first.
    // A node the file lacks ends the dialogue as in LoadDialog.
    void LoadNode(const std::string& node, bool dirty);
    // Runs and prints the current node.
    void showCurrentDialog(const std::optional<std::string>& prepend, bool rollover, bool pushMenu);
    // The node's logic run and its blocks, choices and wrap applied, without printing (what
    // showCurrentDialog hands over). Store writes of the logic and the block counters happen.
    // Raises the script errors of the node's logic.
    PreparedNode PrepareCurrentNode();

    // ---- Called back by the typewriter and the menu ------------------------------------------------
    // The typewriter reached the node's <end>: shows the choices, if any.
    void finishedTyping();
    // Loads the node a chosen line names (the part after the first "|", up to a second "|").
    void dialogMenuOptionChosen(const std::string& optionText);
    // Ends the dialogue: with popMenu the dialogue menu leaves the stack; unless preserveKeys
    // "currNode" and "currDialog" are emptied.
    void finishedDialog(bool preserveKeys, bool popMenu);
    // Shows any list of lines (separated by line feeds) in the dialogue menu; the callback gets the
    // chosen line, then the menu is popped.
    void showMenu(const std::string& menu, std::function<void(const std::string&)> callback, bool ignoreTags);
    // Clears the dialogue typewriter and prints a text with no delay (rollover captions).
    void PrintText(const std::string& text, bool immediate, bool rollover);
    // Hands the text to the dialogue typewriter's SetText with no options.
    void ShowInfo(const std::string& infoString);

    // ---- The cache ---------------------------------------------------------------------------------
    // Loads a dialogue file into the cache in the background (a routine on this service).
    void PreLoadTextAsset(const std::string& path);
    // Empties the cache; every set load and cutscene does.
    void ClearAssetCache();
    // The resource path of a dialogue file in the current language.
    static std::string DialogPath(std::string_view dialogFileName);
    // The cached text of a dialogue file, loading and caching it when needed; nullptr when missing.
    std::shared_ptr<const engine::TextAsset> GetDialogAsset(const std::string& resourcePath);
    std::size_t CachedFileCount() const { return _loadedAssets.size(); }

    // ---- State -------------------------------------------------------------------------------------
    bool Showing() const { return _showingDialog; }
    bool HasMenu() const { return _hasMenu; }
    const std::vector<std::string>& MenuOptions() const { return _menuOptions; }
    const std::string& CurrentDialog() const { return _currDialog; }
    const std::optional<std::string>& CurrentNode() const { return _currNode; }
    // The node last handed to the typewriter (its text, choices and switches).
    const PreparedNode& LastShown() const { return _lastShown; }
    // The passage being shown; empty when none.
    std::string CurrentPassageName() const;
    // The parsed passage being shown and the file it came from (null when none): which parse of the
    // file a node was taken from, which a dirty load renews.
    const Passage* CurrentPassage() const;
    Tale* CurrentTale() const { return _currentTale.get(); }

    // ---- Text helpers ------------------------------------------------------------------------------
    // Word wrap in the dialogue typewriter's font; a lineWidth of 0 or less means 240 pixels while the
    // scene director's word wrap is on. Unchanged when there is no font to measure with.
    std::string FormatTextForWrap(const std::string& source, int lineWidth, int kerning) const;
    static int PrintableTextLength(std::string_view source);
    int PrintableTextPixels(std::string_view source, int kerning) const;
    // The cycle, sequence and random blocks of the text resolved in place; cycle and sequence
    // counters are store variables "CYC_"/"SEQ_" + the first word of the first option + the
    // current file + the current node (prefixed "%" or "#" by a line "scene" or "dialog").
    void ParseCycleString(std::string& text) const;
    void ParseSequenceString(std::string& text) const;
    static void ParseRandomString(std::string& text);
    // Cuts the text at "<menu>" and fills the choices from its "[[...]]" links; false without a
    // complete "<menu>...</menu>" block.
    bool ParseMenuFromDialog(std::string& text);
    // The node a choice line names.
    static std::string ChoiceNode(std::string_view optionText);

    // The font the dialogue is measured in and the width of a blank when the font has no glyph for
    // it; by default those of the typewriter's text object. Tests and benchmarks set them directly.
    void SetWrapFont(std::shared_ptr<const TazzleSpriteSheet> font, int spaceWidth) {
        wrapFont = std::move(font);
        wrapSpaceWidth = spaceWidth;
    }

private:
    // Logs the failure and leaves the dialogue as if it had ended.
    void EndOnFailure(const std::string& message);
    std::shared_ptr<const TazzleSpriteSheet> MeasuringFont() const;
    // Glyph widths in the measuring font, blanks as wide as the text draws them.
    GlyphWidthFunction MeasuringWidths(const std::shared_ptr<const TazzleSpriteSheet>& font) const;

    // The typewriter and menu side (DialogManagerPresent.cpp).
    // Hands a prepared node to the dialogue typewriter, pushing the dialogue menu when asked.
    void Present(const PreparedNode& node, const std::string& prepend, bool rollover, bool pushMenu);
    // Takes the dialogue off the screen: the menu leaves the stack, the typewriter is emptied and
    // takes input again, and the finish callback runs.
    void EndPresentation();
    // The dialogue typewriter's font, or nullptr, and the width its text gives a blank.
    std::shared_ptr<const TazzleSpriteSheet> TypewriterFont() const;
    int TypewriterSpaceWidth() const;
    // The dialogue typewriter wants its texts word-wrapped.
    bool WrapsForTypewriter() const;
    engine::Routine PreLoadRoutine(std::string resourcePath);

    bool _showingDialog = false;
    bool _hasMenu = false;
    std::vector<std::string> _menuOptions;
    engine::Ref<TextMenu> _dialogMenu;
    std::string _currDialog;
    std::optional<std::string> _currNode;
    std::unique_ptr<Tale> _currentTale;
    std::unique_ptr<TalePointer> _currentTalePointer;
    std::map<std::string, std::shared_ptr<const engine::TextAsset>, std::less<>> _loadedAssets;
    std::shared_ptr<const TazzleSpriteSheet> wrapFont;
    int wrapSpaceWidth = 0;
    PreparedNode _lastShown;
    // What the set menu captions through while a dialogue typewriter is attached.
    std::unique_ptr<DialogBoxView> boxView;

};

} // namespace game
