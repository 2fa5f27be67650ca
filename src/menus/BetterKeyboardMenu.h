// The kana and roman keyboard: the on-screen text entry of the story's keyboard tags and of save
// naming. It draws a grid of character keys and a column of function keys from one of twenty layouts,
// takes the pointer through each key's hit area and a hardware keyboard once per frame, voices kana
// with the voicing-mark keys, keeps to a character limit, shows the prompt with the typed text and a
// typed/maximum counter, and on completion hands the entry to every handler of KeyboardCompleted.
//
// It lives on an object of the GUI (the scene director's `JPKeyboard`) and is not a menu of the
// stack: Create opens it, the Done key (or Return on it) completes and closes it.
#pragma once

#include "src/menus/KeyboardLayouts.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
struct InputState;
} // namespace engine

namespace game {

class BetterKeyboardKey;
class TazzleSpriteSheet;
class TazzleText;

// A process-wide event that hands the typed entry to its handlers. Handlers are called in the order
// they subscribed, from a copy of the list, so a handler may unsubscribe itself while it runs.
class BetterKeyboardStringEvent {
public:
    using Handler = std::function<void(const std::string&)>;

    // The id to unsubscribe with.
    std::uint64_t Subscribe(Handler handler);
    void Unsubscribe(std::uint64_t id);
    void Raise(const std::string& text) const;
    bool HasHandlers() const { return !handlers.empty(); }
    void Clear() { handlers.clear(); }

private:
    std::map<std::uint64_t, Handler> handlers;
    std::uint64_t nextId = 1;
};

class BetterKeyboardMenu : public engine::Component {
public:
    // Raised with the typed text (the prompt never part of it) when the player completes an entry.
    static BetterKeyboardStringEvent KeyboardCompleted;

    // Presses within this many seconds of opening are ignored.
    static constexpr float OPENING_DELAY = 1.0f;

    std::int32_t CurrentMaxLength = 0;
    // The prompt followed by the typed characters.
    std::string CurrentlyTypedString;
    std::string HeaderString;
    // The last typed character: the base a voicing mark converts.
    char32_t previousTypedChar = 0;
    engine::Ref<BetterKeyboardKey> SelectedKey;
    std::vector<engine::Ref<BetterKeyboardKey>> AllKeysOnKeyboard;
    // Pixel pitch of the key columns and rows.
    float xSpacing = 12;
    // The column and row pitches of the desktop hiragana and katakana layouts.
    static constexpr float KANA_X_SPACING = 16;
    static constexpr float KANA_Y_SPACING = 14;
    float ySpacing = 11;
    float timeKeyboardOpened = 0;
    engine::Ref<TazzleText> EnteredTextDisplay;
    engine::Ref<TazzleText> TypedCountDisplay;
    // Template: the font of the keys and the displays.
    std::shared_ptr<TazzleSpriteSheet> spriteSheet;
    // Template: shown while the keyboard is open (its backing picture); may be none.
    engine::Object* panel = nullptr;
    // Template: a guide line for laying the keyboard out; hidden when the keyboard starts.
    engine::Object* debugRedLine = nullptr;
    bool KeyboardIsActive = false;
    // Set by an opener after Create: Escape then closes the keyboard and hands its handlers an empty
    // entry, which saves nothing. Create clears it, so the story's keyboards keep Escape as they were.
    bool EscapeCancels = false;
    bool KeyboardKeyPressed = false;
    bool KBLineBreak = false;
    KeyboardMenus currentLayout = KeyboardMenus::English;

    // Opens the keyboard: the prompt (an empty one shows "Text:"), the layout named by the word (one of
    // "japanese", "onlyRomaji", "english", "savesJP", "savesEN", "pronouns", "mobileEN", "mobileJP",
    // "mobileJPRomaji", "mobileENRomaji"; another word draws "english"), the first key highlighted and
    // the initial text typed character by character. A limit below 0 counts as 0.
    void Create(std::int32_t inCharLimit, const std::string& inHeader, const std::string& keyboard,
                bool lineBreak, const std::string& initialText);
    // Raises KeyboardCompleted with the typed text, then closes the keyboard. Nothing while closed.
    void Complete();
    // Closes the keyboard and hands its handlers an empty entry. Nothing while closed.
    void Cancel();
    void DataManagementTypeEntered(DataManagerTypes inType);
    // Types one character (a voicing mark voices the character before it).
    void CharacterTyped(char32_t inChar);
    // A key's press (the pointer's click, Return, a typed character): ignored within the first second
    // after opening and for a second press in the same frame.
    void KeyPressed(BetterKeyboardKey& key);
    // A key's click by the pointer: at most one key per frame (the keys a layout switch draws during
    // the tap would hear the same tap).
    void KeyClicked(BetterKeyboardKey& key);
    // The number of characters typed after the prompt.
    std::int32_t TypedCharacterCount() const { return static_cast<std::int32_t>(typed.size()); }
    // The characters typed after the prompt, UTF-8.
    std::string TypedText() const;

    BetterKeyboardKey* FindKeyByName(const std::string& label) const;
    BetterKeyboardKey* FindKeyByName(char32_t character) const;
    void HighlightLetter(BetterKeyboardKey* key);
    void DeHighlightLetter(BetterKeyboardKey* key);
    void RenderKeyboardType(KeyboardMenus inMenuType);
    void ClearKeyboardData();
    void ResetAllData();

    // Moves the highlight to the nearest key that way (dx, dy: -1, 0 or 1, y upwards) over the
    // layout's cells by the grid search the grid keyboard uses (src/ui/NeighbourSearch.h): along the
    // row or the column first, wrapping to the nearest key of the far row or column at an edge. With
    // no key highlighted, highlights the first key.
    void MoveHighlight(int dx, int dy);

    // The hardware keyboard of one frame: Backspace or Delete delete, Space types a blank, Return or
    // keypad Enter press the selected key, the arrow keys move the highlight, and each character typed
    // that the layout has presses its key, and Escape cancels where EscapeCancels is set. Keys held
    // from an earlier typed character are ignored until every key is let go.
    void HandleKeys(const engine::InputState& input);
    // While the keyboard is closed, in a development build: M shows or hides the guide line.
    void HandleClosedKeys(const engine::InputState& input);

    // A development build: builds without NDEBUG; tests switch it.
#ifdef NDEBUG
    static inline bool DevelopmentBuild = false;
#else
    static inline bool DevelopmentBuild = true;
#endif

    static void Register();

protected:
    void Start() override;
    void Update() override;

private:
    BetterKeyboardKey* MakeKey(const std::string& name);
    void Redraw();
    void PlayError();
    float Now() const;

    std::u32string typed;
    std::int64_t lastPressFrame = -1;
    bool waitingForKeyRelease = false;
};

} // namespace game
