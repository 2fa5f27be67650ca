// The grid keyboard: its keys and their neighbours, the shift cycle, the character limit and its
// counter, back, completion, and the kana switch.
#include "src/menus/KeyboardMenu.h"
#include "src/menus/Letter.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/ui/MenuManager.h"
#include "tests/menus/FakeScreens.h"
#include "tests/ui/MenuFixture.h"

#include "engine/core/Object.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace menustest {
namespace {

using game::InputFlag;
using game::KeyboardMenu;
using game::Letter;
using game::ShiftStyle;

// Drives a KeyboardMenu on a stepped scene and reads back what it typed, drew, linked and handed
// over. The constructor makes the keyboard and collects each completed text in completed; a test
// then sets options such as style, maxLength or showNumbers, calls Open to draw the keys, and
// works them through Press or HandleInput. Options and language are set before Open, because the
// keys are laid out there. The language belongs to LanguageManager and not to the keyboard, so it
// outlives a test: the constructor and the destructor both put it back to English.
class GridKeyboardTest : public menutest::MenuFixture {
protected:
    GridKeyboardTest() {
        WriteClip("Audio/SFX/Type", 0.2);
        WriteClip("Audio/SFX/Error", 0.2);
        game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
        keyboard = stepper.Scene().CreateObject("Keyboard")->AddComponent<KeyboardMenu>();
        // The callback holds a bare pointer to the fixture, so it may run only while the fixture
        // lives. It appends instead of overwriting, which lets a test tell one completion from
        // two, and an empty text from no completion at all.
        keyboard->onComplete = [this](const std::string& text) {
            completed.push_back(text);
        };
        stepper.Step();
    }
    ~GridKeyboardTest() override { game::LanguageManager::SetLocalization(game::LocalizationCode::EN); }

    void Open(const std::string& entry = "") {
        // The 10 passed here is not what the counter shows once maxLength is set: with maxLength
        // 24 the counter opens at 0/24.
        keyboard->Create(entry, 10, false);
        stepper.Step();
        // Silences whatever the opening started, so that a sound found later comes from a key the
        // test pressed.
        StopSounds();
    }
    // The item of the key that types or names this text (any case).
    game::SetMenu::SetMenuItem* Item(const std::string& text) const {
        // Both texts are lowered before comparing, so "a" finds the key while it is drawn as "A".
        // Kana of the two blocks stay distinct. The first match wins, and null means no such key
        // is drawn now. The pointer is owned by menuItems, so look the key up again after the keys
        // have been removed or redrawn.
        for (const auto& item : keyboard->menuItems) {
            const Letter* letter = item->Item() ? item->Item()->GetComponent<Letter>() : nullptr;
            if (letter != nullptr && Letter::Lower(letter->GetText()) == Letter::Lower(text)) {
                return item.get();
            }
        }
        return nullptr;
    }
    // Selects the key and triggers it directly, without going through HandleInput. A key that
    // isn't there fails the test but leaves only this helper, so the calling test carries on with
    // its next line.
    void Press(const std::string& text) {
        auto* item = Item(text);
        ASSERT_NE(item, nullptr) << text;
        keyboard->SetSelected(item);
        keyboard->TriggerSelected();
    }
    std::string ShiftLabel() const { return keyboard->_shift ? keyboard->_shift->GetText() : ""; }
    // Gives "-" for a missing link, so a broken neighbour shows up as a readable mismatch instead
    // of a null access.
    std::string NameOf(const game::SetMenu::SetMenuItem* item) const {
        return item && item->Item() ? Letter::Lower(item->Item()->GetComponent<Letter>()->GetText()) : "-";
    }
    std::string Counter() const {
        return keyboard->_charactersRemaining ? keyboard->_charactersRemaining->Text() : "";
    }
    bool Plays(const std::string& clip) const {
        for (const std::string& name : Playing()) {
            if (name == clip) {
                return true;
            }
        }
        return false;
    }

    // Must stay declared before screens, which is built on it: members are made in this order and
    // destroyed in reverse.
    dialoguetest::FakeStage stage;
    FakeScreens screens{stage};
    KeyboardMenu* keyboard = nullptr;
    std::vector<std::string> completed;
};

// ---- The shift cycle ----------------------------------------------------------------------------

struct ShiftCase {
    const char* name;
    ShiftStyle style;
    // Keys are found by the label they carry at that moment, so "caps", "shift" and "lower" can be
    // pressed only while the slot shows that word.
    std::vector<std::string> presses;
    const char* entry;
    const char* shiftLabel; // "" without a shift slot
};

class ShiftCycle : public GridKeyboardTest, public ::testing::WithParamInterface<ShiftCase> {};

// The entry proves which case each letter was typed in, and the label proves where the cycle
// stands afterwards. A case that forces capitals or small letters has no slot, so its expected
// label is empty.
TEST_P(ShiftCycle, GivesTheEntryAndTheSlotLabel) {
    const ShiftCase& c = GetParam();
    keyboard->style = c.style;
    Open();
    for (const std::string& key : c.presses) {
        Press(key);
    }
    EXPECT_EQ(keyboard->entry, c.entry);
    EXPECT_EQ(ShiftLabel(), c.shiftLabel);
}

// The keyboard opens ready for one capital: j, o gives "Jo", and the slot then reads "shift".
// Pressing caps holds the capitals until lower is pressed, so caps, a, b, lower, c gives "ABc". In
// SpaceAndDelete the entry runs "A", "A ", "A b", "A ", "A", "Ac": neither a space nor deleting
// back to one letter brings the capital back.
INSTANTIATE_TEST_SUITE_P(
    Presses, ShiftCycle,
    ::testing::Values(
        ShiftCase{"OpensCapitalisingTheFirstLetter", ShiftStyle::ALL, {"j", "o"}, "Jo", "shift"},
        ShiftCase{"CapsLock", ShiftStyle::ALL, {"caps", "a", "b"}, "AB", "lower"},
        ShiftCase{"LowerEndsTheLock", ShiftStyle::ALL, {"caps", "a", "b", "lower", "c"}, "ABc", "shift"},
        ShiftCase{"ShiftCapitalisesOneLetter", ShiftStyle::ALL, {"j", "shift", "o", "k"}, "JOk", "shift"},
        ShiftCase{
            "SpaceAndDelete", ShiftStyle::ALL, {"a", "space", "b", "delete", "delete", "c"}, "Ac", "shift"},
        ShiftCase{"UpperForcesCapitals", ShiftStyle::UPPER, {"j", "o"}, "JO", ""},
        ShiftCase{"LowerForcesSmallLetters", ShiftStyle::LOWER, {"j", "o"}, "jo", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The label is searched for the letter instead of compared whole, because the drawn text may hold
// more than the letter itself.
TEST_F(GridKeyboardTest, OpeningDrawsLettersAndTheSlotKeyInCapitals) {
    Open();
    ASSERT_NE(Item("a"), nullptr);
    EXPECT_EQ(Item("a")->Item()->Name(), "A");
    EXPECT_EQ(Item("a")->Item()->GetComponent<game::TazzleText>()->Text().find('A') != std::string::npos,
              true);
    EXPECT_EQ(keyboard->_shift->GetObject().Name(), "CAPS");
}

// ---- Neighbours ---------------------------------------------------------------------------------

struct NeighbourCase {
    const char* from;
    InputFlag direction;
    const char* to;
};

class Neighbours : public GridKeyboardTest, public ::testing::WithParamInterface<NeighbourCase> {};

// The digit row is switched on before Open so that the cases can cross between digits, letters and
// function keys. The links are read straight from the item; the selection does not move.
TEST_P(Neighbours, LeadToTheNearestKeyAndWrapAtTheEdges) {
    const NeighbourCase& c = GetParam();
    keyboard->showNumbers = true;
    keyboard->maxLength = 24;
    Open();
    auto* item = Item(c.from);
    ASSERT_NE(item, nullptr);
    // A direction other than RIGHT, LEFT or UP falls through to the down link, so a case must name
    // exactly one direction.
    const game::SetMenu::SetMenuItem* next = c.direction == InputFlag::RIGHT  ? item->right
                                             : c.direction == InputFlag::LEFT ? item->left
                                             : c.direction == InputFlag::UP   ? item->up
                                                                              : item->down;
    EXPECT_EQ(NameOf(next), c.to) << item->neighbors;
}

// Letters stand in rows of 13: a leads down to n, m wraps right to a, and n wraps left to z. The
// digit row lies above them, so a leads up to 0, and 9 wraps right to 0 within its own row.
INSTANTIATE_TEST_SUITE_P(
    Keys, Neighbours,
    ::testing::Values(NeighbourCase{"a", InputFlag::RIGHT, "b"}, NeighbourCase{"a", InputFlag::DOWN, "n"},
                      NeighbourCase{"n", InputFlag::UP, "a"}, NeighbourCase{"a", InputFlag::UP, "0"},
                      NeighbourCase{"9", InputFlag::RIGHT, "0"}, NeighbourCase{"0", InputFlag::LEFT, "9"},
                      NeighbourCase{"done", InputFlag::RIGHT, "delete"},
                      NeighbourCase{"delete", InputFlag::LEFT, "done"},
                      NeighbourCase{"m", InputFlag::RIGHT, "a"}, NeighbourCase{"n", InputFlag::LEFT, "z"},
                      // The top row wraps up to the nearest key of the bottom row, and back down.
                      NeighbourCase{"0", InputFlag::UP, "delete"},
                      NeighbourCase{"delete", InputFlag::DOWN, "0"},
                      NeighbourCase{"space", InputFlag::RIGHT, "caps"}));

// A forced case leaves out the shift slot that otherwise stands to the right of space, so the
// links have to close over the gap. Both sides are checked because each item stores its own left
// and right.
TEST_F(GridKeyboardTest, WithAFixedCaseDoneAndSpaceLinkToEachOther) {
    keyboard->style = ShiftStyle::UPPER;
    Open();
    EXPECT_EQ(NameOf(Item("done")->left), "space");
    EXPECT_EQ(NameOf(Item("space")->right), "done");
}

// Goes through HandleInput, as real input does. Moving must both light the new key and put out the
// old one. The typed letter is a capital "B" because it is the first of the entry.
TEST_F(GridKeyboardTest, DirectionsMoveTheSelectionAndSelectTypes) {
    Open();
    ASSERT_EQ(keyboard->Selected(), Item("a"));
    keyboard->HandleInput(game::InputEvent(InputFlag::RIGHT));
    EXPECT_EQ(keyboard->Selected(), Item("b"));
    EXPECT_TRUE(Item("b")->Item()->GetComponent<Letter>()->Highlight());
    EXPECT_FALSE(Item("a")->Item()->GetComponent<Letter>()->Highlight());
    keyboard->HandleInput(game::InputEvent(InputFlag::SELECT));
    EXPECT_EQ(keyboard->entry, "B");
}

// ---- The limit and its counter ------------------------------------------------------------------

TEST_F(GridKeyboardTest, TheCounterTurnsRedAtTheLimitAndAKeyPastItIsRefused) {
    keyboard->maxLength = 24;
    Open();
    EXPECT_EQ(Counter(), "<color=128,128,128>0/24</color>");
    // Stops one short of the limit, so the next two checks pin the change of colour to the step
    // from 23 to 24.
    for (int i = 0; i < 23; ++i) {
        Press("x");
    }
    EXPECT_EQ(Counter(), "<color=128,128,128>23/24</color>");
    Press("x");
    EXPECT_EQ(Counter(), "<color=255,0,0>24/24</color>");
    // The earlier presses left their own sounds behind; clearing them means an "Error" found below
    // can only come from the refused y.
    StopSounds();
    Press("y");
    EXPECT_EQ(keyboard->entry.size(), 24u);
    EXPECT_TRUE(Plays("Error"));
}

// Each of these kana takes three bytes in UTF-8, so a limit counted in bytes would stop after あ.
// With maxLength 3 the entry holds three kana in nine bytes, the fourth is refused, and deleting
// takes off the three bytes of う together.
TEST_F(GridKeyboardTest, AJapaneseNameIsCutAndDeletedByWholeCharacters) {
    game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    keyboard->maxLength = 3;
    Open();
    for (const char* kana : {"あ", "い", "う", "え"}) {
        Press(kana);
    }
    EXPECT_EQ(keyboard->entry, "あいう");
    EXPECT_EQ(Counter(), "<color=255,0,0>3/3</color>");
    Press("削除");
    EXPECT_EQ(keyboard->entry, "あい");
}

// "!" has no key here, and "ab" is two characters although a and b each have a key. Both must
// leave the entry as it was.
TEST_F(GridKeyboardTest, OnlyTheKeysCharactersAreTyped) {
    Open();
    keyboard->AddString("!");
    keyboard->AddString("ab");
    EXPECT_EQ(keyboard->entry, "");
}

// ---- Back and completion ------------------------------------------------------------------------

TEST_F(GridKeyboardTest, BackDeletesOneCharacterThenCancelsWithAnEmptyEntry) {
    // The two letters use up two presses of back. The press that empties the entry must not also
    // cancel: only the third, which finds nothing to delete, completes with an empty text and
    // takes the keys down.
    Open("ab");
    keyboard->HandleInput(game::InputEvent(InputFlag::BACK));
    EXPECT_EQ(keyboard->entry, "a");
    keyboard->HandleInput(game::InputEvent(InputFlag::BACK));
    EXPECT_EQ(keyboard->entry, "");
    EXPECT_TRUE(completed.empty());
    keyboard->HandleInput(game::InputEvent(InputFlag::BACK));
    EXPECT_EQ(completed, (std::vector<std::string>{""}));
    EXPECT_TRUE(keyboard->_letters.empty());
    EXPECT_FALSE(keyboard->_created);
}

// The counterpart of cancelling: with canCancel off, back on an empty entry must neither complete
// nor remove the keys, so the player stays until done is pressed.
TEST_F(GridKeyboardTest, BackOnAnEmptyEntryDoesNothingWhenCancellingIsNotAllowed) {
    keyboard->canCancel = false;
    Open();
    keyboard->HandleInput(game::InputEvent(InputFlag::BACK));
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(keyboard->_created);
}

// Closing clears the prompt and the drawn text but keeps entry, so the text can still be read from
// the keyboard after the callback has run.
TEST_F(GridKeyboardTest, DoneHandsTheEntryOverOnceAndRemovesTheKeys) {
    keyboard->prompt = "Name:";
    Open("Mo");
    Press("done");
    // Runs the scene once more after completion, so a second hand-over on the following step would
    // show as a second "Mo".
    stepper.Step();
    EXPECT_EQ(completed, (std::vector<std::string>{"Mo"}));
    EXPECT_TRUE(keyboard->menuItems.empty());
    EXPECT_EQ(keyboard->prompt, "");
    EXPECT_EQ(keyboard->GetObject().GetComponent<game::TazzleText>()->Text(), "");
    EXPECT_EQ(keyboard->entry, "Mo");
}

// The switch is remembered but not applied to the keys already on screen: after かな is pressed あ is
// still there and ア is not. Only closing with おわり and opening again draws the other block.
TEST_F(GridKeyboardTest, TheKanaKeyDrawsTheOtherBlockAtTheNextOpening) {
    game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    Open();
    EXPECT_NE(Item("あ"), nullptr);
    Press("かな");
    EXPECT_NE(Item("あ"), nullptr);
    EXPECT_EQ(Item("ア"), nullptr);
    // Typing leaves the switch in place.
    Press("い");
    EXPECT_EQ(ShiftLabel(), "かな");
    Press("おわり");
    stepper.Step();
    Open();
    EXPECT_EQ(Item("あ"), nullptr);
    EXPECT_NE(Item("ア"), nullptr);
    // Rows of 17 at the kana pitch: the 18th kana starts the second row.
    EXPECT_EQ(Item("ア")->Item()->LocalPosition().y - 16.0f, Item("コ")->Item()->LocalPosition().y);
    EXPECT_EQ(Item("ア")->Item()->LocalPosition().x, Item("コ")->Item()->LocalPosition().x);
}

// The cell a key takes: each character of its text a kana cell (16 by 16) wide, or 8 for a digit or
// the space key's ø, the font's half width.
struct KeyCell {
    std::string name;
    // Filled by position in CellOf, so this order, left and bottom before right and top, has to
    // match the list returned there.
    float left, bottom, right, top;
};

// The width comes from the object's name, one character at a time: おわり is 48 wide, 削除 32 and a
// digit 8. Code points from 0x3000 up count as full width. The object's position is taken as the
// lower left corner of the cell.
KeyCell CellOf(const game::SetMenu::SetMenuItem& item) {
    const std::string& name = item.Item()->Name();
    float width = 0;
    for (const engine::Utf8Char c : engine::Utf8Chars(name)) {
        width += c.codePoint < 0x3000 ? 8.0f : 16.0f;
    }
    const engine::Vector3 at = item.Item()->LocalPosition();
    return {name, at.x, at.y, at.x + width, at.y + 16.0f};
}

// In Japanese, with digits or without, and with the kana switch or without, no two keys overlap.
TEST_F(GridKeyboardTest, NoTwoJapaneseKeysOverlap) {
    game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    for (const bool numbers : {true, false}) {
        for (const ShiftStyle style : {ShiftStyle::ALL, ShiftStyle::UPPER}) {
            keyboard->showNumbers = numbers;
            keyboard->style = style;
            Open();
            std::vector<KeyCell> cells;
            for (const auto& item : keyboard->menuItems) {
                cells.push_back(CellOf(*item));
            }
            // Without this count a key that was not drawn would go unnoticed, since a missing key
            // overlaps nothing. With digits and the kana switch there are 82 + 10 + 4 = 96 keys;
            // without either, 82 + 0 + 3 = 85.
            ASSERT_EQ(cells.size(), 82u + (numbers ? 10u : 0u) + (style == ShiftStyle::ALL ? 4u : 3u));
            for (std::size_t i = 0; i < cells.size(); ++i) {
                for (std::size_t j = i + 1; j < cells.size(); ++j) {
                    const KeyCell& a = cells[i];
                    const KeyCell& b = cells[j];
                    // The comparisons are strict, so cells that only share an edge pass: 0 to 16
                    // and 16 to 32 do not overlap.
                    const bool overlap =
                        a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
                    EXPECT_FALSE(overlap) << a.name << " and " << b.name << " (digits " << numbers << ")";
                }
            }
            // Closes the keyboard and lets a step pass, so the next turn lays out its keys afresh
            // with the new options.
            Press("おわり");
            stepper.Step();
        }
    }
}

// The Japanese links follow the grid: the kana rows and columns, the function keys after the digits
// in their row, and that row wrapping into itself.
TEST_F(GridKeyboardTest, TheJapaneseLinksFollowTheGrid) {
    game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    keyboard->showNumbers = true;
    Open();
    // げ is the 17th kana and ends the first row, so it wraps right to あ, and こ, the 18th, lies
    // below あ. Digits and kana do not line up one to one: 1 is reached upwards from い, while 0
    // leads down to ぃ and not to あ.
    const std::vector<NeighbourCase> links = {
        {"あ", InputFlag::RIGHT, "ぃ"},    {"ぃ", InputFlag::LEFT, "あ"},   {"あ", InputFlag::DOWN, "こ"},
        {"こ", InputFlag::UP, "あ"},       {"げ", InputFlag::RIGHT, "あ"},  {"あ", InputFlag::LEFT, "げ"},
        {"9", InputFlag::RIGHT, "削除"},   {"削除", InputFlag::LEFT, "9"},  {"おわり", InputFlag::RIGHT, "0"},
        {"0", InputFlag::LEFT, "おわり"},  {"い", InputFlag::UP, "1"},      {"0", InputFlag::DOWN, "ぃ"},
        {"削除", InputFlag::DOWN, "お"},   {"お", InputFlag::UP, "削除"},
    };
    for (const NeighbourCase& c : links) {
        auto* item = Item(c.from);
        ASSERT_NE(item, nullptr) << c.from;
        const game::SetMenu::SetMenuItem* next = c.direction == InputFlag::RIGHT  ? item->right
                                                 : c.direction == InputFlag::LEFT ? item->left
                                                 : c.direction == InputFlag::UP   ? item->up
                                                                                  : item->down;
        EXPECT_EQ(NameOf(next), c.to) << c.from << " " << item->neighbors;
    }
}

} // namespace
} // namespace menustest
