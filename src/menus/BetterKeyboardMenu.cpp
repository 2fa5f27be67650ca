/*
 * Runs the on-screen keyboard: Create builds the displays and keys for a layout, pointer and
 * hardware keys edit the typed characters, and Complete or Cancel closes it and raises
 * KeyboardCompleted with the text. Pointer clicks and the Return key pass through KeyPressed,
 * which leads to CharacterTyped or DataManagementTypeEntered; hardware Space and Delete enter at
 * the latter directly. The typed characters are the one source of the entry, and Redraw derives
 * both displays from them. A layout switch replaces the keys but keeps the typed characters.
 */
#include "src/menus/BetterKeyboardMenu.h"

#include "src/audio/AudioManager.h"
#include "src/menus/BetterKeyboardKey.h"
#include "src/menus/ScreenDirector.h"
#include "src/render/SpriteSheetField.h"
#include "src/render/TazzleText.h"
#include "src/input/InputManager.h"
#include "src/state/Installed.h"
#include "src/ui/NeighbourSearch.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <optional>

namespace game {

// One event for the whole class, so a subscriber hears the result of any keyboard, as bare text
// without its sender, until it unsubscribes.
BetterKeyboardStringEvent BetterKeyboardMenu::KeyboardCompleted;

// ---- The completion event -----------------------------------------------------------------------

std::uint64_t BetterKeyboardStringEvent::Subscribe(Handler handler) {
    // The id is the only handle to the subscription: Unsubscribe needs it, and an id that is not
    // listed is ignored there.
    const std::uint64_t id = nextId++;
    handlers.emplace(id, std::move(handler));
    return id;
}

void BetterKeyboardStringEvent::Unsubscribe(std::uint64_t id) {
    handlers.erase(id);
}

void BetterKeyboardStringEvent::Raise(const std::string& text) const {
    // Runs over a copy, so a handler may subscribe or unsubscribe during the call without
    // upsetting the loop. A handler removed by an earlier one is therefore still called this time,
    // and one added is first called at the next Raise.
    const auto copy = handlers;
    for (const auto& [id, handler] : copy) {
        if (handler) {
            handler(text);
        }
    }
}

// ---- Opening and closing ------------------------------------------------------------------------

namespace {

AudioManager* Audio() {
    return &AudioManager::Instance();
}

void PlayType() {
    Audio()->PlaySound("Type", 1.0f);
}

std::string Colored(std::string_view color, const std::string& text) {
    return "<color=" + std::string(color) + ">" + text + "</color>";
}

// The size the arrow keys' search gives one layout cell.
constexpr float kCellSize = 16;

// The arrow keys, looked up once; a key the platform lacks matches nothing.
struct ArrowKeys {
    std::optional<engine::Key> left = engine::KeyFromName("Left");
    std::optional<engine::Key> right = engine::KeyFromName("Right");
    std::optional<engine::Key> up = engine::KeyFromName("Up");
    std::optional<engine::Key> down = engine::KeyFromName("Down");
};

const ArrowKeys& Arrows() {
    static const ArrowKeys keys;
    return keys;
}

} // namespace

void BetterKeyboardMenu::Start() {
    if (debugRedLine != nullptr) {
        debugRedLine->SetActive(false);
    }
    // Create may have run before Start; the panel of a keyboard that is already open must stay
    // shown.
    if (panel != nullptr && !KeyboardIsActive) {
        panel->SetActive(false);
    }
}

float BetterKeyboardMenu::Now() const {
    return static_cast<float>(GetTime().Now());
}

void BetterKeyboardMenu::PlayError() {
    Audio()->PlaySound("Error", 0.5f, false, 0.2f);
}

void BetterKeyboardMenu::ResetAllData() {
    xSpacing = 12;
    typed.clear();
    CurrentlyTypedString.clear();
    CurrentMaxLength = 0;
    previousTypedChar = 0;
    SelectedKey = nullptr;
    // Every opening and closing clears this, so a caller that wants Escape to cancel has to set it
    // after Create, not before.
    EscapeCancels = false;
    ClearKeyboardData();
    for (engine::Ref<TazzleText>* display : {&EnteredTextDisplay, &TypedCountDisplay}) {
        if (TazzleText* text = display->Get()) {
            GetScene().Destroy(&text->GetObject());
        }
        *display = nullptr;
    }
    if (panel != nullptr) {
        panel->SetActive(false);
    }
}

void BetterKeyboardMenu::Create(std::int32_t inCharLimit, const std::string& inHeader,
                                const std::string& keyboard, bool lineBreak, const std::string& initialText) {
    // Opening over a keyboard that is still open discards its entry here without raising
    // KeyboardCompleted.
    ResetAllData();
    Installed<ScreenDirector>::Get().SetKeyboardActive(true);
    // The prompt is shown in front of the typed text but is kept out of the result.
    const std::string prompt = inHeader.empty() ? std::string("Text:") : inHeader;

    const auto makeDisplay = [this](const std::string& name, engine::Vector3 position) {
        engine::Object* object = GetScene().CreateObject(name, &GetObject());
        object->SetLocalPosition(position);
        auto* display = object->AddComponent<TazzleText>();
        display->spriteSheet = spriteSheet;
        display->textKerning = 1;
        display->textSpaceWidth = 4;
        display->SetText("");
        return display;
    };
    EnteredTextDisplay = makeDisplay("User Entered Text", {0, 0, 0});
    // The counter is a child of the keyboard: its place is measured from the keyboard itself, wherever
    // the keyboard stands (adding the keyboard's own x would put it over the prompt).
    const float counterX = (keyboard == "savesJP" || keyboard == "savesEN") ? 80.0f
                           : keyboard == "pronouns"                         ? 242.0f
                                                                            : 232.0f;
    TypedCountDisplay = makeDisplay("Typed Character Count", {counterX, 0, 0});

    HeaderString = prompt;
    CurrentlyTypedString = prompt;
    // A negative limit would let typing run without end: it counts as no room at all.
    CurrentMaxLength = std::max(inCharLimit, 0);
    KBLineBreak = lineBreak;
    if (panel != nullptr) {
        panel->SetActive(true);
    }

    const auto layout = keyboard::LayoutForWord(keyboard);
    if (!layout) {
        engine::LogWarning("--- keyboard: no layout \"" + keyboard + "\"; the english layout is drawn");
    }
    ClearKeyboardData();
    // A word without a layout still gives a usable keyboard, with the English keys.
    RenderKeyboardType(layout.value_or(KeyboardMenus::English));
    Redraw();
    // Return presses the selected key, so one is selected from the start; an empty layout leaves
    // none.
    if (!AllKeysOnKeyboard.empty()) {
        HighlightLetter(AllKeysOnKeyboard.front().Get());
    }
    // The initial text skips KeyPressed, which would refuse it while the keyboard is not yet
    // active. It still obeys the length limit, so a text longer than the limit loses its end, and
    // a voicing mark in it changes the character before it.
    for (const engine::Utf8Char c : engine::Utf8Chars(initialText)) {
        CharacterTyped(c.codePoint);
    }
    InputManager::SetBlocked(false);
    KeyboardIsActive = true;
    // KeyPressed measures OPENING_DELAY from here, so a press right after the opening types
    // nothing.
    timeKeyboardOpened = Now();
    // The layout is named, so a scripted run can type on whichever keyboard the language brought.
    engine::Log("--- kana keyboard: open, " + keyboard + " layout");
}

void BetterKeyboardMenu::Complete() {
    if (!KeyboardIsActive) {
        return;
    }
    // Closed before the handlers run, so a handler that opens the keyboard again finds it ready.
    const std::string entry = TypedText();
    engine::Log("--- kana keyboard: done \"" + entry + "\"");
    KeyboardIsActive = false;
    Installed<ScreenDirector>::Get().SetKeyboardActive(false);
    // Clears the typed characters, which is why the entry was copied out above.
    ResetAllData();
    if (KeyboardCompleted.HasHandlers()) {
        KeyboardCompleted.Raise(entry);
    }
}

void BetterKeyboardMenu::Cancel() {
    if (!KeyboardIsActive) {
        return;
    }
    engine::Log("--- kana keyboard: cancelled");
    KeyboardIsActive = false;
    Installed<ScreenDirector>::Get().SetKeyboardActive(false);
    ResetAllData();
    if (KeyboardCompleted.HasHandlers()) {
        // A cancelled entry arrives as an empty text, the same as Done with nothing typed; a
        // subscriber cannot tell the two apart.
        KeyboardCompleted.Raise("");
    }
}

std::string BetterKeyboardMenu::TypedText() const {
    std::string text;
    for (const char32_t c : typed) {
        engine::AppendUtf8(text, c);
    }
    return text;
}

// ---- Keys ---------------------------------------------------------------------------------------

BetterKeyboardKey* BetterKeyboardMenu::MakeKey(const std::string& name) {
    engine::Object* object = GetScene().CreateObject(name, &GetObject());
    auto* key = object->AddComponent<BetterKeyboardKey>();
    // The order of this list matters: its front is the key selected at opening, and the searches
    // by name return the first match.
    AllKeysOnKeyboard.emplace_back(key);
    return key;
}

void BetterKeyboardMenu::ClearKeyboardData() {
    for (const auto& key : AllKeysOnKeyboard) {
        // A key may already have been destroyed elsewhere, which leaves an empty Ref in the list.
        if (BetterKeyboardKey* live = key.Get()) {
            GetScene().Destroy(&live->GetObject());
        }
    }
    AllKeysOnKeyboard.clear();
    SelectedKey = nullptr;
}

void BetterKeyboardMenu::RenderKeyboardType(KeyboardMenus inMenuType) {
    // Adds to the key list without emptying it, so callers run ClearKeyboardData first. The pitch
    // is set before any key is made, since a key places itself by it and limits the width of its
    // hit area to xSpacing.
    currentLayout = inMenuType;
    const bool saves = keyboard::IsSavesLayout(inMenuType);
    const bool mobile = keyboard::IsMobileLayout(inMenuType);
    const bool pronouns = inMenuType == KeyboardMenus::Pronouns;
    // The kana of the desktop layouts are drawn 16 wide and high: at the roman pitch of 12 they run into each
    // other, and at their own pitch the function column no longer fits beside the rows, so it becomes
    // a row below them. The roman layouts of the same cycle go back to the roman pitch.
    const bool kana = inMenuType == KeyboardMenus::Hiragana || inMenuType == KeyboardMenus::Katakana;
    if (saves) {
        xSpacing = 7;
    } else if (pronouns || mobile) {
        xSpacing = 16;
        ySpacing = 16;
    } else if (kana) {
        xSpacing = KANA_X_SPACING;
        ySpacing = KANA_Y_SPACING;
    } else {
        xSpacing = 12;
    }
    const auto at = [this](float column, float row) {
        // Rows grow downwards from one row below the keyboard's origin, where the entered text
        // stands: at a pitch of 16 by 16, column 3 of row 1 lies at 48, -32. The spacings are read
        // at each call, so a later change moves only the keys placed after it.
        return engine::Vector3{column * xSpacing, -(row + 1) * ySpacing, 0};
    };

    const std::vector<std::u32string>& rows = keyboard::RowsOf(inMenuType);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const char32_t character = rows[row][column];
            // A space in a layout row is a gap: no key is made, but the column is counted, so the
            // characters after it keep their places.
            if (character == U' ') {
                continue;
            }
            // With a line break the characters start one row lower, which leaves room for a second
            // line of text.
            const float r = static_cast<float>(row) + (KBLineBreak ? 1.0f : 0.0f);
            BetterKeyboardKey* key = MakeKey(engine::EncodeUtf8(character));
            key->InitKey(at(static_cast<float>(column), r), character, *this);
            key->cell = {static_cast<float>(column), r};
        }
    }

    const std::vector<std::string> labels = keyboard::FunctionLabelsOf(inMenuType);
    // The character keys are already placed, so a change of ySpacing in this loop gives the
    // function keys a row pitch of their own. On a mobile layout with a line break, the third
    // label (i = 2) lies at x 14 * 16 = 224 and y -(2 + 1) * 12 = -36.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        float column = 0;
        float row = static_cast<float>(i);
        if (saves) {
            column = 19;
            row += KBLineBreak ? 1.0f : 0.0f;
        } else if (mobile) {
            column = 14;
            ySpacing = KBLineBreak ? 12.0f : 11.0f;
        } else if (pronouns) {
            column = 14;
            row += KBLineBreak ? 2.0f : 0.0f;
            ySpacing = KBLineBreak ? 12.0f : 11.0f;
        } else if (kana) {
            // Under the four kana rows, four columns apart (the longest label is three kana wide).
            column = 4.0f * static_cast<float>(i);
            // With four rows and no line break, the third label gets column 8 of row 4, the first
            // row below the characters.
            row = static_cast<float>(rows.size()) + (KBLineBreak ? 1.0f : 0.0f);
        } else {
            // Right of the widest desktop row (18 columns), so no function key covers a character.
            column = 19;
        }
        const auto type = keyboard::TypeOfLabel(labels[i]);
        BetterKeyboardKey* key = MakeKey(labels[i]);
        // A label that TypeOfLabel does not know makes a Done key, so a new label in a layout
        // needs its type there too.
        key->InitKey(at(column, row), labels[i], type.value_or(DataManagerTypes::Done), *this);
        key->cell = {column, row};
    }
}

BetterKeyboardKey* BetterKeyboardMenu::FindKeyByName(const std::string& label) const {
    // Looks at function keys only, as the other form looks at character keys only; a label and a
    // character that read alike are never mixed up.
    for (const auto& key : AllKeysOnKeyboard) {
        if (BetterKeyboardKey* live = key.Get(); live && live->IsDataKey && live->keyString == label) {
            return live;
        }
    }
    return nullptr;
}

BetterKeyboardKey* BetterKeyboardMenu::FindKeyByName(char32_t character) const {
    for (const auto& key : AllKeysOnKeyboard) {
        if (BetterKeyboardKey* live = key.Get(); live && !live->IsDataKey && live->keyChar == character) {
            return live;
        }
    }
    return nullptr;
}

void BetterKeyboardMenu::HighlightLetter(BetterKeyboardKey* key) {
    // A search by name may find nothing; the selection then stays as it was.
    if (key == nullptr) {
        engine::Log("--- Attempted to highlight null letter");
        return;
    }
    // The old key is redrawn before the new one, so at most one key is left selected, and
    // selecting the same key again ends with it highlighted.
    if (BetterKeyboardKey* selected = SelectedKey.Get()) {
        selected->RemoveKeyHighlight();
    }
    SelectedKey = key;
    key->HighlightKey();
}

void BetterKeyboardMenu::DeHighlightLetter(BetterKeyboardKey* key) {
    // Acts only on the selected key. When the pointer enters a neighbour before it leaves this
    // key, the neighbour is selected by then and must stay so.
    if (key != nullptr && SelectedKey.Get() == key) {
        key->RemoveKeyHighlight();
        SelectedKey = nullptr;
    }
}

// ---- Typing -------------------------------------------------------------------------------------

void BetterKeyboardMenu::KeyPressed(BetterKeyboardKey& key) {
    // The gate for key presses: nothing happens while the keyboard is closed or for OPENING_DELAY
    // after it opened.
    if (!KeyboardIsActive || Now() - timeKeyboardOpened < OPENING_DELAY) {
        return;
    }
    KeyboardKeyPressed = true;
    PlayType();
    if (key.IsDataKey) {
        // The type goes by value, because a layout switch or Done destroys the keys, this one
        // among them.
        DataManagementTypeEntered(key.managerType);
    } else {
        CharacterTyped(key.keyChar);
    }
}

void BetterKeyboardMenu::KeyClicked(BetterKeyboardKey& key) {
    const std::int64_t frame = GetTime().FrameCount();
    // Hit areas can overlap: function keys may stand 11 or 12 apart while their boxes are at least
    // 12 high. One click could then reach two keys, and only the first in a frame counts.
    if (frame == lastPressFrame) {
        return;
    }
    lastPressFrame = frame;
    KeyPressed(key);
}

void BetterKeyboardMenu::DataManagementTypeEntered(DataManagerTypes inType) {
    switch (inType) {
    case DataManagerTypes::Done:
        Complete();
        return;
    case DataManagerTypes::Space:
        PlayType();
        CharacterTyped(U' ');
        return;
    case DataManagerTypes::Delete:
        if (typed.empty()) {
            PlayError();
            return;
        }
        PlayType();
        typed.pop_back();
        // Kept equal to the last typed character, or 0 for none, because a voicing mark converts
        // this one.
        previousTypedChar = typed.empty() ? 0 : typed.back();
        Redraw();
        engine::Log("--- kana keyboard: " + TypedText());
        return;
    default:
        break;
    }
    // The remaining types switch the layout; one without a switch does nothing.
    if (const auto change = keyboard::SwitchFor(inType)) {
        ClearKeyboardData();
        RenderKeyboardType(change->layout);
        // Clearing the keys dropped the selection, so the new layout names the function key to
        // select. If it has no such key, nothing is selected and the next arrow key takes the
        // first key.
        HighlightLetter(FindKeyByName(std::string(change->highlight)));
        engine::Log("--- kana keyboard: layout switched");
    }
}

void BetterKeyboardMenu::CharacterTyped(char32_t inChar) {
    const bool voicingMark = inChar == keyboard::Dakuten || inChar == keyboard::Handakuten;
    // A voicing mark is let through at the limit, since it replaces the last character and leaves
    // the count unchanged. Other characters are dropped there without a sound.
    if (!voicingMark && TypedCharacterCount() >= CurrentMaxLength) {
        return;
    }
    if (voicingMark) {
        if (typed.empty()) {
            PlayError();
            return;
        }
        const bool dakuten = inChar == keyboard::Dakuten;
        const auto converted = dakuten ? keyboard::ConvertCharToDakuten(previousTypedChar)
                                       : keyboard::ConvertCharToHandakuten(previousTypedChar);
        // Checked before anything is deleted, so a character that takes no such mark stays as
        // typed.
        if (!converted) {
            engine::Log("--- Unable to convert char " + engine::EncodeUtf8(previousTypedChar) +
                        (dakuten ? " to Dakuten." : " to Handakuten."));
            PlayError();
            return;
        }
        // Delete takes off the plain character and the code below adds the converted one: three
        // typed characters become two and then three again. The conversion was looked up first
        // because Delete changes previousTypedChar.
        DataManagementTypeEntered(DataManagerTypes::Delete);
        inChar = *converted;
    }
    // This character is stored as a space. A layout row cannot hold a space key itself, as a space
    // there means a gap.
    if (inChar == U'\u00F8') {
        inChar = U' ';
    }
    typed.push_back(inChar);
    previousTypedChar = inChar;
    Redraw();
    engine::Log("--- kana keyboard: " + TypedText());
}

void BetterKeyboardMenu::Redraw() {
    // With the prompt "Text:" and "ab" typed, this is "Text:ab", and under a limit of 8 the
    // counter reads 2/8. The result of the keyboard comes from TypedText, without the prompt.
    CurrentlyTypedString = HeaderString + TypedText();
    if (TazzleText* display = EnteredTextDisplay.Get()) {
        display->SetText(Colored("108,207,255", CurrentlyTypedString));
    }
    if (TazzleText* counter = TypedCountDisplay.Get()) {
        counter->SetText(Colored("128,128,128", std::to_string(TypedCharacterCount()) + "/" +
                                                    std::to_string(CurrentMaxLength)));
    }
}

// ---- The hardware keyboard ----------------------------------------------------------------------

void BetterKeyboardMenu::Update() {
    if (KeyboardIsActive) {
        HandleKeys(engine::Input::State());
    } else {
        HandleClosedKeys(engine::Input::State());
    }
}

void BetterKeyboardMenu::HandleClosedKeys(const engine::InputState& input) {
    // A development aid: while the keyboard is closed, M shows or hides the red line.
    if (!DevelopmentBuild || KeyboardIsActive || debugRedLine == nullptr) {
        return;
    }
    static const std::optional<engine::Key> m = engine::KeyFromName("M");
    if (m && input.GetKeyDown(*m)) {
        debugRedLine->SetActive(!debugRedLine->ActiveSelf());
    }
}

void BetterKeyboardMenu::MoveHighlight(int dx, int dy) {
    std::vector<BetterKeyboardKey*> keys;
    std::vector<NeighbourPoint> points;
    // An index into points and keys, which skip destroyed keys together and so stay in step; it is
    // not an index into AllKeysOnKeyboard.
    std::optional<std::size_t> current;
    for (const auto& ref : AllKeysOnKeyboard) {
        BetterKeyboardKey* key = ref.Get();
        if (key == nullptr) {
            continue;
        }
        if (key == SelectedKey.Get()) {
            current = keys.size();
        }
        // By the layout's cells, not by pixels: the function keys' rows have a pitch of their own, and
        // by pixels a function key would lie above or below the character row it stands in. A cell
        // counts 16 wide and high, so that the search's far-off reference point still tells one row
        // from the next in float.
        points.push_back({{key->cell.x * kCellSize, -key->cell.y * kCellSize}, !key->IsDataKey});
        keys.push_back(key);
    }
    if (keys.empty()) {
        return;
    }
    // With no key selected, any arrow selects the first key instead of moving.
    BetterKeyboardKey* next = keys.front();
    if (current) {
        // Rows count downwards but points grow upwards, hence the negated y above: row 2 lies at
        // -32, and dy > 0 leads to the row over it. dx is looked at first.
        const Neighbours links = LinkGrid(points)[*current];
        const std::optional<std::size_t> way = dx > 0   ? links.right
                                               : dx < 0 ? links.left
                                               : dy > 0 ? links.up
                                                        : links.down;
        // At the edge of the grid the selection stays where it is; it does not wrap round.
        if (!way) {
            return;
        }
        next = keys[*way];
    }
    HighlightLetter(next);
    engine::Log("--- kana keyboard: on " + next->GetObject().Name());
}

void BetterKeyboardMenu::HandleKeys(const engine::InputState& input) {
    if (!KeyboardIsActive) {
        return;
    }
    // A character typed while keys are held, with no new key down, is the held key repeating.
    if (waitingForKeyRelease) {
        if (input.keysHeld.empty()) {
            waitingForKeyRelease = false;
        } else if (input.keysDown.empty()) {
            return;
        }
    }
    for (const engine::Key key : input.keysDown) {
        // Without EscapeCancels, Escape matches none of the branches and does nothing.
        if (key == engine::keys::Escape() && EscapeCancels) {
            Cancel();
        } else if (key == engine::keys::Backspace() || key == engine::keys::Delete()) {
            // Does not pass through KeyPressed, so neither the opening delay nor the selected key
            // plays a part; Space is handled the same way.
            DataManagementTypeEntered(DataManagerTypes::Delete);
        } else if (key == engine::keys::Space()) {
            DataManagementTypeEntered(DataManagerTypes::Space);
        } else if (key == engine::keys::Return() || key == engine::keys::KeypadEnter()) {
            // Return performs whatever key is selected, be it a character, a layout switch or
            // Done.
            if (BetterKeyboardKey* selected = SelectedKey.Get()) {
                KeyPressed(*selected);
            }
        } else if (key == Arrows().left) {
            MoveHighlight(-1, 0);
        } else if (key == Arrows().right) {
            MoveHighlight(1, 0);
        } else if (key == Arrows().up) {
            MoveHighlight(0, 1);
        } else if (key == Arrows().down) {
            MoveHighlight(0, -1);
        }
        // Done or Escape may just have closed the keyboard, and the rest of this frame's input
        // must not reach it, nor a keyboard that has been reset.
        if (!KeyboardIsActive) {
            return;
        }
    }
    // Every character typed this frame, so a pasted or composed entry (a kana commit) is kept whole;
    // characters the layout has no key for are not typed.
    for (const engine::Utf8Char c : engine::Utf8Chars(input.text)) {
        if (!KeyboardIsActive) {
            return;
        }
        if (c.codePoint == U' ') {
            continue; // the Space key typed it already
        }
        // The match is by exact code point on the layout now shown, so a lower-case letter is not
        // typed where only its capital has a key.
        if (BetterKeyboardKey* key = FindKeyByName(c.codePoint)) {
            KeyPressed(*key);
            // Set even when KeyPressed refused the character during the opening delay, so a key
            // held since before the opening does not start typing by repetition once the delay is
            // over.
            waitingForKeyRelease = !input.keysHeld.empty();
        }
    }
}

void BetterKeyboardMenu::Register() {
    // A value given for xSpacing does not outlast the opening: RenderKeyboardType sets the pitch
    // of each layout it draws.
    engine::RegisterComponent<BetterKeyboardMenu>("BetterKeyboardMenu")
        .Field("xSpacing", &BetterKeyboardMenu::xSpacing)
        .Field("ySpacing", &BetterKeyboardMenu::ySpacing)
        .Field("spriteSheet", &BetterKeyboardMenu::spriteSheet)
        .Field("panel", &BetterKeyboardMenu::panel)
        .Field("debugRedLine", &BetterKeyboardMenu::debugRedLine);
}

} // namespace game
