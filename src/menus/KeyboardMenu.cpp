/*
 * Runs an on-screen keyboard laid out as a grid of keys, for Roman letters or Japanese kana.
 * Create makes one object with a Letter per key, BuildSetMenu turns the keys into linked menu
 * items, and Create then queues the menu and sets _created, without which input is ignored.
 * HandleInput moves the selection, and TriggerSelected turns the chosen key into a call of
 * AddString, a change of case or kana, or Complete. AddString edits entry and redraws it; Complete
 * destroys the keys and passes entry to onComplete. _letters, menuItems and _keyDictionary
 * describe the same keys, and Complete empties all three.
 */
#include "src/menus/KeyboardMenu.h"

#include "src/audio/AudioManager.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/menus/Letter.h"
#include "src/render/SpriteSheetField.h"
#include "src/render/TazzleText.h"
#include "src/state/Installed.h"
#include "src/state/LanguageManager.h"
#include "src/state/LocalizationCode.h"
#include "src/ui/MenuManager.h"
#include "src/ui/NeighbourSearch.h"
#include "src/ui/SetMenuDirector.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The kana blocks the Japanese keys are drawn from, one key per code unit.
constexpr char32_t kHiraganaFirst = U'\u3042';
// The range is inclusive and holds 82 code points (0x3093 - 0x3042 = 81), the small and voiced
// kana among them; the katakana range is laid out the same way.
constexpr char32_t kHiraganaLast = U'\u3093';
constexpr char32_t kKatakanaFirst = U'\u30A2';
constexpr char32_t kKatakanaLast = U'\u30F3';
constexpr int kLettersPerRow = 13;
// Between two function keys of the Japanese row.
constexpr float kFunctionKeyGap = 4;

// Counts characters, not bytes: "おわり" has nine bytes in UTF-8 but gives 3. Lengths, limits and key
// widths all rest on this count.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for ([[maybe_unused]] const engine::Utf8Char c : engine::Utf8Chars(text)) {
        ++count;
    }
    return count;
}

// The text without its last character (a whole character, in any script).
std::string WithoutLastCharacter(const std::string& text) {
    // cut ends as the byte offset of the last character: for "かな" it goes 0, then 3, and "か" is
    // left. An empty text keeps 0 and stays empty.
    std::size_t cut = 0;
    for (const engine::Utf8Char c : engine::Utf8Chars(text)) {
        cut = c.offset;
    }
    return text.substr(0, cut);
}

// Whether input is one character that the allowed characters hold.
bool IsAllowed(const std::string& allowed, const std::string& input) {
    if (CharacterCount(input) != 1) {
        return false;
    }
    for (const engine::Utf8Char c : engine::Utf8Chars(allowed)) {
        if (engine::EncodeUtf8(c.codePoint) == input) {
            return true;
        }
    }
    return false;
}

} // namespace

void KeyboardMenu::Register() {
    engine::RegisterComponent<KeyboardMenu>("KeyboardMenu")
        .Extends("SetMenu")
        .Field("prompt", &KeyboardMenu::prompt)
        .Field("maxLength", &KeyboardMenu::maxLength)
        .Field("showNumbers", &KeyboardMenu::showNumbers)
        .Field("canCancel", &KeyboardMenu::canCancel)
        .Field("linebreak", &KeyboardMenu::linebreak)
        .Field("xSpacing", &KeyboardMenu::xSpacing)
        .Field("ySpacing", &KeyboardMenu::ySpacing)
        .Field("xSpacingJP", &KeyboardMenu::xSpacingJP)
        .Field("ySpacingJP", &KeyboardMenu::ySpacingJP)
        .Field("kanaSpacing", &KeyboardMenu::kanaSpacing)
        .Field("kanaPerRow", &KeyboardMenu::kanaPerRow)
        .Field("kanaLeft", &KeyboardMenu::kanaLeft)
        .Field("remainingCharacterOffset", &KeyboardMenu::remainingCharacterOffset)
        .Field("spriteSheet", &KeyboardMenu::spriteSheet)
        .Field("textField", &KeyboardMenu::textField)
        .Field("panel", &KeyboardMenu::panel);
}

// ---- Opening --------------------------------------------------------------------------------------------

Letter* KeyboardMenu::MakeKey(const std::string& text, float x, float y, bool alwaysCaps) {
    // The object is named after its text; BuildSetMenu and FindLetter know the key by its object's
    // name.
    engine::Object* object = GetScene().CreateObject(text, &GetObject());
    object->SetLocalPosition({x, y, 0});
    auto* drawn = object->AddComponent<TazzleText>();
    drawn->spriteSheet = spriteSheet;
    drawn->textKerning = 1;
    auto* letter = object->AddComponent<Letter>();
    letter->_text = drawn;
    letter->AlwaysCaps = alwaysCaps;
    letter->SetText(text);
    _letters.emplace_back(letter);
    return letter;
}

void KeyboardMenu::Create(const std::string& newEntry, int startingOffset, bool reCreate) {
    const bool japanese = LanguageManager::IsJapanese();
    const bool limited = maxLength >= 0;
    // _currOffset is the y of the row being laid out, from 0 downwards, so each further row
    // subtracts from it.
    _currOffset = 0;
    if (limited && !_charactersRemaining) {
        engine::Object* counter = GetScene().CreateObject("remainingCharacters", &GetObject());
        auto* text = counter->AddComponent<TazzleText>();
        text->spriteSheet = spriteSheet;
        text->textKerning = 1;
        text->SetText("");
        _charactersRemaining = text;
    }
    // startingOffset counts only for a fresh opening. With 20 and a row spacing of 12 the first
    // row lies at -20 - 12 = -32; on a re-creation it lies at -12.
    if (!reCreate) {
        _currOffset = -startingOffset;
    }
    timeCreated = static_cast<float>(GetTime().Now());
    _allowedCharacters = " ";
    entry = newEntry;
    if (!textField) {
        textField = GetObject().GetComponent<TazzleText>();
        if (!textField) {
            auto* own = GetObject().AddComponent<TazzleText>();
            own->spriteSheet = spriteSheet;
            textField = own;
        }
    }
    _currOffset -= japanese ? ySpacingJP : ySpacing;

    if (TazzleText* field = textField.Get()) {
        field->textKerning = 1;
        field->blinkString = BLINK;
        field->blinkRate = 0.5f;
        field->blinkStyle = TazzleText::BlinkStyle::cycle;
        field->blinkOnNextLine = false;
        field->SetText(prompt + entry);
    }

    if (showNumbers) {
        _allowedCharacters += "0123456789";
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        _allowedCharacters += c;
        _allowedCharacters += static_cast<char>(c - 'a' + 'A');
    }
    if (japanese) {
        for (char32_t c = kHiraganaFirst; c <= kHiraganaLast; ++c) {
            engine::AppendUtf8(_allowedCharacters, c);
            engine::AppendUtf8(_allowedCharacters, c);
        }
        for (char32_t c = kKatakanaFirst; c <= kKatakanaLast; ++c) {
            engine::AppendUtf8(_allowedCharacters, c);
            engine::AppendUtf8(_allowedCharacters, c);
        }
    }

    const float column = static_cast<float>(japanese ? xSpacingJP : xSpacing);
    // Kept before the digits move _currOffset down, because the Japanese function keys go into
    // this same row.
    const float digitRowY = static_cast<float>(_currOffset);
    if (showNumbers) {
        for (int i = 0; i < 10; ++i) {
            const std::string digit(1, static_cast<char>('0' + i));
            MakeKey(digit, static_cast<float>(i) * column, static_cast<float>(_currOffset), false);
            _allowedCharacters += digit;
        }
        _currOffset -= ySpacing;
    }
    // Only style ALL makes a shift or kana switch key, so for the others _shift stays null and the
    // users of it check for that.
    _shift = nullptr;
    if (japanese) {
        // The function keys share the digits' row, right of the digits, or make that row alone.
        MakeKanaKeys(digitRowY, showNumbers ? 10 * column : 0);
    } else {
        for (int k = 0; k < 26; ++k) {
            MakeKey(std::string(1, static_cast<char>('a' + k)),
                    static_cast<float>((k % kLettersPerRow) * xSpacing),
                    static_cast<float>(_currOffset - (k / kLettersPerRow) * ySpacing), false);
        }
        // b is the step between the command keys. With xSpacing 10 and a length limit it is 40:
        // delete at 0, space at 40, caps at 80, done at 120; without caps, done moves up to 80.
        const int b = xSpacing * (limited ? 4 : 5);
        const float row = static_cast<float>(_currOffset - 2 * ySpacing);
        MakeKey("space", static_cast<float>(b), row, true);
        MakeKey("delete", 0, row, true);
        if (style == ShiftStyle::ALL) {
            _shift = MakeKey("caps", static_cast<float>(2 * b), row, true);
        }
        MakeKey("done", static_cast<float>(style == ShiftStyle::ALL ? 3 * b : 2 * b), row, true);
    }

    BuildSetMenu("key", true);
    currentTag = "key";

    // For ALL and UPPER the keys are flipped from the state they were made in; LOWER leaves them.
    // The flip reaches the command keys too, so the loop below sets those to capitals afterwards.
    if (style != ShiftStyle::LOWER) {
        ToggleAllCaps();
    }
    for (const char* name : {"done", "delete", "space"}) {
        for (const auto& letter : _letters) {
            if (letter && letter->GetText() == name) {
                letter->Caps(true);
            }
        }
    }

    if (panel != nullptr) {
        panel->SetActive(true);
    }
    MenuManager::PushMenuNextFrame(this);
    InputManager::SetBlocked(false);
    // Set after the keys and links exist, as HandleInput acts on them as soon as _created is true.
    _created = true;
    active = true;
    if (limited) {
        UpdateCharactersRemaining();
    }
    // Runs tap keys where this layout draws them: the kana grid's pitch is not the letters'.
    engine::Log(std::string("--- grid keyboard: open, ") + (japanese ? "japanese" : "roman") + " layout");
}

// The kana block in rows of kanaPerRow at the kana pitch, its first row one kana cell below the
// function row, and the function keys in that row from functionRowX on: delete, space, the kana switch
// and done, each given a kana cell for each of its characters, so that no two keys overlap. They are
// made in the order the keys are listed (the kana, then space, delete, the switch and done).
void KeyboardMenu::MakeKanaKeys(float functionRowY, float functionRowX) {
    // Guards the remainder and the division below against a kanaPerRow of 0 or less.
    const int perRow = std::max(kanaPerRow, 1);
    const float pitch = static_cast<float>(kanaSpacing);
    const float firstRowY = functionRowY - pitch;
    const char32_t first = _katakana ? kKatakanaFirst : kHiraganaFirst;
    const char32_t last = _katakana ? kKatakanaLast : kHiraganaLast;
    for (char32_t c = first; c <= last; ++c) {
        // With 10 to a row, the kana at k = 12 goes to column 2 of the second row, and the last
        // one, k = 81, to the ninth row.
        const int k = static_cast<int>(c - first);
        MakeKey(engine::EncodeUtf8(c), static_cast<float>(kanaLeft) + pitch * static_cast<float>(k % perRow),
                firstRowY - pitch * static_cast<float>(k / perRow), false);
    }
    // The y of the last row laid out.
    _currOffset = static_cast<int>(firstRowY - pitch * static_cast<float>((last - first) / perRow));
    const bool withSwitch = style == ShiftStyle::ALL;
    float x = functionRowX;
    // Gives the current x and moves it past the label. With a pitch of 10, delete at 0 takes 20 +
    // 4, so space is at 24, the switch at 38 and done at 62.
    const auto next = [&x, pitch](const std::string& label) {
        const float at = x;
        x += pitch * static_cast<float>(CharacterCount(label)) + kFunctionKeyGap;
        return at;
    };
    // The calls of next fix the places from left to right, so their order matters, apart from the
    // order in which the keys are made below.
    const float deleteX = next("削除");
    const float spaceX = next("ø");
    const float switchX = withSwitch ? next("かな") : 0;
    const float doneX = next("おわり");
    MakeKey("ø", spaceX, functionRowY, true);
    MakeKey("削除", deleteX, functionRowY, true);
    if (withSwitch) {
        _shift = MakeKey("かな", switchX, functionRowY, true);
    }
    MakeKey("おわり", doneX, functionRowY, false);
}

void KeyboardMenu::ToggleAllCaps() {
    for (const auto& letter : _letters) {
        if (letter) {
            letter->Caps(!letter->Caps());
        }
    }
}

void KeyboardMenu::ClearAllCaps() {
    for (const auto& letter : _letters) {
        if (letter) {
            letter->Caps(false);
        }
    }
}

// ---- The menu over the keys -----------------------------------------------------------------------------

InputFlag KeyboardMenu::InputFlags() const {
    return SetMenu::InputFlags() | InputFlag::BACK;
}

bool KeyboardMenu::BuildSetMenu(const std::string& tag, bool push) {
    currentTag = tag;
    // selected and _keyDictionary point at items that menuItems owns, so they are dropped along
    // with them and no stale pointer is left.
    selected = nullptr;
    menuItems.clear();
    _keyDictionary.clear();
    for (const auto& letter : _letters) {
        engine::Object* object = letter ? &letter->GetObject() : nullptr;
        // A key whose object is gone or outside the active region gets no menu item, though it
        // stays in _letters.
        if (object == nullptr || !InActiveRegion(object)) {
            continue;
        }
        auto* area = object->GetComponent<CursorCollider>();
        if (area == nullptr) {
            BoxCollider2D* box = BoxCollider2D::AddOverMesh(*object);
            if (box->size.x < 6) {
                box->size = {6, 6};
                box->offset = {2, 2};
            }
            area = object->AddComponent<CursorCollider>();
            area->Colliders.emplace_back(box);
        }
        area->ActiveRegion = activeRegion;
        WirePointer(*area);
        menuItems.push_back(std::make_unique<SetMenuItem>(object));
        // The pointer stays good while menuItems grows, because the items live on the heap and
        // only their unique_ptrs move. If two keys share a name, the later one is found.
        _keyDictionary[object->Name()] = menuItems.back().get();
    }

    std::vector<NeighbourPoint> points;
    points.reserve(menuItems.size());
    for (const auto& item : menuItems) {
        const engine::Vector3 at = item->Item()->Position();
        // One point per menu item in the same order, so an index in links is also an index in
        // menuItems. The flag marks the keys whose name is a single character; ø is among them.
        points.push_back({{at.x, at.y}, CharacterCount(item->Item()->Name()) == 1});
    }
    const std::vector<Neighbours> links = LinkGrid(points);
    const auto itemAt = [this](const std::optional<std::size_t>& index) {
        return index ? menuItems[*index].get() : nullptr;
    };
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        SetMenuItem& item = *menuItems[i];
        item.right = itemAt(links[i].right);
        item.left = itemAt(links[i].left);
        item.up = itemAt(links[i].up);
        item.down = itemAt(links[i].down);
    }

    if (LanguageManager::IsJapanese()) {
        // The function row (the digits, then delete to done) wraps into itself: the search from far
        // off its edge would find the kana block, which reaches further left than the row.
        const std::string rowStart = showNumbers ? "0" : "削除";
        LinkByName("おわり", InputFlag::RIGHT, rowStart);
        LinkByName(rowStart, InputFlag::LEFT, "おわり");
    } else {
        // These run after LinkGrid, because they overwrite some of its links: the command row
        // wraps from done to delete, and the digits from 9 to 0.
        LinkByName("done", InputFlag::RIGHT, "delete");
        LinkByName("delete", InputFlag::LEFT, "done");
        if (showNumbers) {
            LinkByName("0", InputFlag::LEFT, "9");
            LinkByName("9", InputFlag::RIGHT, "0");
        }
    }
    // Without the caps key between them, space and done are linked directly. The Japanese layout
    // has no keys of these names, so LinkByName does nothing there.
    if (style != ShiftStyle::ALL) {
        LinkByName("done", InputFlag::LEFT, "space");
        LinkByName("space", InputFlag::RIGHT, "done");
    }
    for (const auto& item : menuItems) {
        item->DescribeNeighbors();
    }

    if (menuItems.empty()) {
        return false;
    }
    selected = menuItems.front().get();
    if (highlightSelection) {
        HighlightSelection(true);
    }
    if (push) {
        MenuManager::PushMenuNextFrame(this);
    }
    return true;
}

// Sets one direction only, so a two-way link takes two calls. If either key is missing, the link
// is left as LinkGrid made it.
void KeyboardMenu::LinkByName(const std::string& from, InputFlag direction, const std::string& to) {
    const auto a = _keyDictionary.find(from);
    const auto b = _keyDictionary.find(to);
    if (a == _keyDictionary.end() || b == _keyDictionary.end()) {
        return;
    }
    switch (direction) {
    case InputFlag::RIGHT:
        a->second->right = b->second;
        break;
    case InputFlag::LEFT:
        a->second->left = b->second;
        break;
    case InputFlag::UP:
        a->second->up = b->second;
        break;
    case InputFlag::DOWN:
        a->second->down = b->second;
        break;
    default:
        break;
    }
}

// Works out the neighbours of one item afresh, with the caller's overrides, and returns them
// without changing the item's own links.
KeyboardMenu::Neighbors KeyboardMenu::GetNeighbors(SetMenuItem* item, int xOverride, int yOverride) const {
    Neighbors found;
    std::vector<NeighbourPoint> points;
    std::size_t index = menuItems.size();
    for (std::size_t i = 0; i < menuItems.size(); ++i) {
        const engine::Object* object = menuItems[i]->Item();
        const engine::Vector3 at = object ? object->Position() : engine::Vector3{};
        points.push_back({{at.x, at.y}, object != nullptr && CharacterCount(object->Name()) == 1});
        if (menuItems[i].get() == item) {
            index = i;
        }
    }
    // An index equal to the size means that item is not in this menu, and the result goes back as
    // it was created.
    if (index == menuItems.size()) {
        return found;
    }
    const Neighbours links = GridNeighbours(points, index, xOverride, yOverride);
    const auto itemAt = [this](const std::optional<std::size_t>& i) {
        return i ? menuItems[*i].get() : nullptr;
    };
    found.Right = itemAt(links.right);
    found.Left = itemAt(links.left);
    found.Up = itemAt(links.up);
    found.Down = itemAt(links.down);
    return found;
}

// ---- Input ----------------------------------------------------------------------------------------------

void KeyboardMenu::HandleInput(const InputEvent& inputEvent) {
    // BACK first works as a delete key. On an empty entry it closes the keyboard if canCancel is
    // set, and Complete then hands on the empty entry; the return is needed because the keys are
    // gone.
    if (_created && inputEvent.HasFlag(InputFlag::BACK)) {
        if (!entry.empty()) {
            AddString("\b");
        } else if (canCancel) {
            AddString("\n");
            return;
        }
    }
    if (!InputEnabled() || !_created) {
        return;
    }
    SetMenuDirector& director = Installed<SetMenuDirector>::Get();
    if (useInteractionMenu && Any(inputEvent.Flags & (InputFlag::BACK | InputFlag::BACK_NO_KB))) {
        InputEvent back(director.FlipGUI() ? InputFlag::RIGHT : InputFlag::LEFT);
        if (CheckMenuLinks(back)) {
            selected = nullptr;
        }
        return;
    }
    if (Any(inputEvent.Flags & (InputFlag::RIGHT_TRIGGER_HOLD | InputFlag::LEFT_TRIGGER_HOLD))) {
        director.CheckNavigationForInput(inputEvent);
        return;
    }
    // Remembered so that the code below can see whether the selection moved, and can restore it
    // when a step ends nowhere.
    SetMenuItem* prev = selected;
    if (selected != nullptr) {
        if (inputEvent.HasFlag(InputFlag::SELECT)) {
            dpad = true;
            TriggerSelected();
            if (!_created) {
                return; // done: the keys are gone
            }
        }
        StepByDirections(inputEvent);
    } else if (!menuItems.empty() && InputManager::Instance().DPad) {
        selected = director.FlipGUI() ? menuItems.back().get() : menuItems.front().get();
    }
    if (selected != nullptr) {
        if (selected != prev) {
            selected->triggered = false;
            HighlightSelection(true);
        }
        return;
    }
    HighlightSelection(false);
    // Nothing is selected here. A linked menu may take the event; if none does, the earlier key is
    // selected again, or the first or last one if there was none.
    if (!CheckMenuLinks(inputEvent)) {
        if (prev != nullptr) {
            selected = prev;
        } else if (!menuItems.empty()) {
            selected = director.FlipGUI() ? menuItems.back().get() : menuItems.front().get();
        }
        HighlightSelection(false);
    }
}

void KeyboardMenu::HighlightSelection(bool playSound) {
    if (InputEnabled()) {
        // With nothing selected, current is null and matches no key, so all of them lose their
        // highlight.
        const engine::Object* current = selected ? selected->Item() : nullptr;
        for (const auto& letter : _letters) {
            if (letter) {
                letter->Highlight(&letter->GetObject() == current);
            }
        }
    }
    SetMenu::HighlightSelection(playSound);
}

Letter* KeyboardMenu::FindLetter(const std::string& name) const {
    for (const auto& letter : _letters) {
        if (letter && letter->GetObject().Name() == name) {
            return letter.Get();
        }
    }
    return nullptr;
}

void KeyboardMenu::TriggerSelected() {
    engine::Object* object = selected ? selected->Item() : nullptr;
    if (object == nullptr) {
        return;
    }
    // Copied, because Complete destroys the key's object. key is the lower-case form for finding
    // commands, while name keeps its case for typing.
    const std::string name = object->Name();
    const std::string key = Letter::Lower(name);
    // The shift key is relabelled with each use: caps turns into lower, lower into shift, shift
    // into caps. While it reads lower, typing leaves the capitals alone; in the other two states a
    // typed character ends them.
    Letter* shift = _shift.Get();
    if (key == "おわり" || key == "done") {
        Complete();
    } else if (key == "ø" || key == "space") {
        AddString(" ");
    } else if (key == "削除" || key == "delete") {
        AddString("\b");
    } else if (key == "shift") {
        if (shift != nullptr) {
            shift->SetText("caps");
        }
        ToggleAllCaps();
    } else if (key == "caps") {
        if (shift != nullptr) {
            shift->AlwaysCaps = false;
            shift->_caps = false;
            shift->SetText("lower");
        }
    } else if (key == "lower") {
        if (shift != nullptr) {
            shift->AlwaysCaps = true;
            shift->SetText("shift");
        }
        ToggleAllCaps();
    } else if (key == "かな") {
        // The keys stay as they are: the next opening draws the other block.
        _katakana = !_katakana;
    } else {
        AddString(name);
        // The kana switch stays what it is: turned into a shift key it would be lost for the rest of
        // the entry, and kana have no case to shift.
        if (style == ShiftStyle::ALL && shift != nullptr && shift->GetText() != "lower" &&
            shift->GetText() != "かな") {
            shift->AlwaysCaps = true;
            shift->SetText("shift");
            ClearAllCaps();
        }
    }
}

// ---- Typing ---------------------------------------------------------------------------------------------

void KeyboardMenu::AddString(const std::string& input) {
    AudioManager::Instance().PlaySound("Type", 1.0f);
    // A line break ends the entry and takes nothing from input, even if other characters come with
    // it.
    if (input.find('\n') != std::string::npos || input.find('\r') != std::string::npos) {
        Complete();
        return;
    }
    if (input.find('\b') != std::string::npos) {
        entry = WithoutLastCharacter(entry);
    } else if (IsAllowed(_allowedCharacters, input) &&
               (maxLength < 0 || CharacterCount(entry) < static_cast<std::size_t>(maxLength))) {
        entry += input;
    } else {
        AudioManager::Instance().PlaySound("Error", 0.5f, false, 0.2f);
    }
    // Applied to the whole entry, so text passed to Create is changed too at the first key press.
    if (style == ShiftStyle::UPPER) {
        entry = Letter::Upper(entry);
    } else if (style == ShiftStyle::LOWER) {
        entry = Letter::Lower(entry);
    }
    ShowEntry();
    if (maxLength >= 0) {
        UpdateCharactersRemaining();
    }
    engine::Log("--- grid keyboard: " + entry);
}

void KeyboardMenu::ShowEntry() {
    if (TazzleText* field = textField.Get()) {
        // The colour tags go into the shown text only; entry stays plain, so its length and the
        // result are not affected.
        field->SetText(prompt + (linebreak ? "\n" : "") + "<color=255,220,254>" + entry + "</color>");
    }
}

void KeyboardMenu::UpdateCharactersRemaining() {
    TazzleText* counter = _charactersRemaining.Get();
    if (counter == nullptr) {
        return;
    }
    const std::size_t length = CharacterCount(entry);
    const bool full = maxLength >= 0 && length >= static_cast<std::size_t>(maxLength);
    counter->SetText(std::string(full ? "<color=255,0,0>" : "<color=128,128,128>") + std::to_string(length) +
                     "/" + std::to_string(maxLength) + "</color>");
    float width = 0;
    if (const auto& mesh = counter->GetMesh()) {
        width = mesh->Bounds().width;
    }
    // Placed anew on each change, because the width of the text changes with it and the counter is
    // centred on the offset. An x of 60.5 and a width of 20 give 60 - 10 = 50.
    counter->GetObject().SetLocalPosition(
        {std::trunc(remainingCharacterOffset.x) - width / 2, remainingCharacterOffset.y, 0});
}

// ---- Closing --------------------------------------------------------------------------------------------

void KeyboardMenu::Complete() {
    // Cleared first: HandleInput looks at it after TriggerSelected to learn that the keys are
    // gone.
    _created = false;
    // PopMenu takes off whatever is on top, so it is used only if that is this menu; otherwise
    // just the input is switched off.
    if (MenuManager::ActiveMenu() == this) {
        MenuManager::PopMenu();
    } else {
        SetInputEnabled(false);
    }
    // The keys go before the callback runs, so a callback that opens the keyboard again keeps its keys.
    for (const auto& letter : _letters) {
        if (letter) {
            GetScene().Destroy(&letter->GetObject());
        }
    }
    if (TazzleText* counter = _charactersRemaining.Get()) {
        counter->SetText("");
    }
    _letters.clear();
    _keyDictionary.clear();
    menuItems.clear();
    selected = nullptr;
    _shift = nullptr;
    prompt.clear();
    active = false;
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    if (TazzleText* field = textField.Get()) {
        field->blinkString.clear();
        field->SetText("");
        if (onComplete) {
            // Copied so that a callback which sets onComplete anew, to open the keyboard again,
            // does not destroy the function that is running.
            const auto callback = onComplete;
            callback(entry);
        }
    }
}

} // namespace game
