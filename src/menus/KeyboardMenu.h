// The grid keyboard: an on-screen keyboard made as a set menu over generated key objects. A prompt
// line shows the entry with a blinking cursor; below it an optional row of digits, the letters a to z
// (in Japanese a block of hiragana or katakana) and the function keys space, delete, the shift slot
// and done. An optional length limit shows as a grey, then red, remaining-characters counter. Keys
// are chosen with the pointer or with directions (each key's neighbours come from the shared grid
// search, wrapping at the edges); the finished entry goes to the one callback `onComplete`.
//
// It lives on an object of the GUI layout, and the scene director keeps it as its `keyboard`. It reads
// no hardware keyboard: characters come from its keys only.
//
//   keyboard->prompt = "Name:";
//   keyboard->maxLength = 24;
//   keyboard->onComplete = [](const std::string& entry) { ... };
//   keyboard->Create("", 10, false);
#pragma once

#include "src/menus/ShiftStyle.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Letter;
class TazzleSpriteSheet;
class TazzleText;

class KeyboardMenu : public SetMenu {
public:
    // The neighbours of one key in each direction; null for none.
    struct Neighbors {
        SetMenuItem* Right = nullptr;
        SetMenuItem* Left = nullptr;
        SetMenuItem* Up = nullptr;
        SetMenuItem* Down = nullptr;
    };

    // ---- Settings (the GUI layout may set them) -------------------------------------------------
    std::string prompt;
    std::string entry;
    // -1: no limit.
    int maxLength = -1;
    bool showNumbers = false;
    bool canCancel = true;
    ShiftStyle style = ShiftStyle::ALL;
    // The entry starts on a new line after the prompt.
    bool linebreak = false;
    std::function<void(const std::string&)> onComplete;
    int xSpacing = 11;
    int ySpacing = 10;
    int xSpacingJP = 11;
    int ySpacingJP = 12;
    // The kana block's own grid: its cells are a full character wide (16 by 16 in the game's font),
    // wider than the digits' pitch, so it has its own pitch (columns and rows), its number of kana a
    // row, and the x of its first column (left of the prompt: the block is wider than the prompt line).
    int kanaSpacing = 16;
    int kanaPerRow = 17;
    int kanaLeft = -22;
    engine::Vector2 remainingCharacterOffset{155, -55};
    std::shared_ptr<TazzleSpriteSheet> spriteSheet;
    // Shows prompt and entry; made on the keyboard's own object when the layout names none.
    engine::Ref<TazzleText> textField;
    // Shown only while the keyboard is open (its backing picture); may be none.
    engine::Object* panel = nullptr;

    // ---- State ----------------------------------------------------------------------------------
    std::vector<engine::Ref<Letter>> _letters;
    // The key in the shift slot ("caps", "lower", "shift"; "かな" in Japanese); none with a fixed case.
    engine::Ref<Letter> _shift;
    // Which kana block the next opening draws; kept across openings.
    bool _katakana = false;
    std::map<std::string, SetMenuItem*> _keyDictionary;
    int _currOffset = 0;
    bool _created = false;
    bool active = false;
    float timeCreated = 0;
    std::string _allowedCharacters;
    engine::Ref<TazzleText> _charactersRemaining;
    static constexpr const char* BLINK = "| ";

    // ---- Operations -----------------------------------------------------------------------------
    // Lays the keys out from the prompt line down and pushes the keyboard at the end of the frame; the
    // first row starts startingOffset pixels lower unless reCreate.
    virtual void Create(const std::string& newEntry, int startingOffset, bool reCreate);
    // Closes the keyboard, hands the entry to onComplete and removes the keys.
    virtual void Complete();
    // Types one key's text: "\n" or "\r" completes, "\b" deletes the last character, anything else is
    // appended when the keys offer it and the limit leaves room (else the "Error" sound).
    virtual void AddString(const std::string& input);

    InputFlag InputFlags() const override;
    InputFlag GetInputFlags() const override { return InputFlags(); }
    void HandleInput(const InputEvent& inputEvent) override;
    bool BuildSetMenu(const std::string& tag, bool push) override;
    void HighlightSelection(bool playSound) override;
    void TriggerSelected() override;

    // "<color=...>length/limit</color>", grey below the limit and red at it, centred on the offset.
    void UpdateCharactersRemaining();
    // The key's nearest neighbour in each direction by the grid rule; an override puts the search's
    // reference point far off that edge.
    Neighbors GetNeighbors(SetMenuItem* item, int xOverride, int yOverride) const;

    // The key object whose name (its current text) is this; null for none.
    Letter* FindLetter(const std::string& name) const;

    static void Register();

private:
    Letter* MakeKey(const std::string& text, float x, float y, bool alwaysCaps);
    void ToggleAllCaps();
    void ClearAllCaps();
    void LinkByName(const std::string& from, InputFlag direction, const std::string& to);
    void MakeKanaKeys(float functionRowY, float functionRowX);
    void ShowEntry();
};

} // namespace game
