// The kana and roman keyboard: layouts and their switches, typing and the character limit, the
// voicing marks, deleting, the opening delay, the hardware keyboard and completion.
#include "tests/menus/KeyboardFixture.h"

#include "src/input/InputManager.h"
#include "src/menus/KeyboardLayouts.h"
#include "src/render/TazzleText.h"

#include "engine/input/InputState.h"
#include "engine/input/Key.h"

#include <gtest/gtest.h>

namespace menustest {
namespace {

using game::BetterKeyboardMenu;
using game::KeyboardMenus;

// ---- Layouts ------------------------------------------------------------------------------------

struct LayoutCase {
    const char* word;
    KeyboardMenus layout;
    std::vector<std::string> functionKeys;
    const char* firstKeys; // the first character keys drawn
};

class KeyboardLayouts : public KeyboardFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(KeyboardLayouts, DrawTheLayoutTheWordNames) {
    const LayoutCase& c = GetParam();
    Open(10, c.word);
    EXPECT_EQ(keyboard->currentLayout, c.layout);
    EXPECT_EQ(FunctionKeys(), c.functionKeys);
    EXPECT_TRUE(CharacterKeys().starts_with(c.firstKeys)) << CharacterKeys();
    // The first character key is highlighted.
    ASSERT_NE(keyboard->SelectedKey.Get(), nullptr);
    EXPECT_EQ(keyboard->SelectedKey.Get(), keyboard->AllKeysOnKeyboard.front().Get());
}

INSTANTIATE_TEST_SUITE_P(
    Words, KeyboardLayouts,
    ::testing::Values(
        LayoutCase{"english", KeyboardMenus::English, {"Done", "Delete", "ø"}, "ABCDEFGHIJKLMN123"},
        LayoutCase{"japanese", KeyboardMenus::Hiragana, {"おわり", "けす", "カナ", "ø"}, "あいうえおなに"},
        LayoutCase{"savesEN", KeyboardMenus::ENUpperABC, {"Done", "Delete", "lower", "ø"}, "ABCDEFG123"},
        LayoutCase{
            "mobileJP", KeyboardMenus::MobileHiraganaA, {"おわり", "けす", "かな2", "ø"}, "あいうえお"},
        LayoutCase{"pronouns", KeyboardMenus::Pronouns, {"Done", "Delete"}, "abcdefghijklm"},
        LayoutCase{"mobileENRomaji", KeyboardMenus::MobileOnlyABC123, {"Done", "Delete"}, "ABCDEFGHIJKLM"},
        LayoutCase{"nonsense", KeyboardMenus::English, {"Done", "Delete", "ø"}, "ABC"}));

TEST_F(KeyboardFixture, KeysSitOnTheirGridAndTheFunctionKeysClearOfTheRows) {
    Open(10, "english");
    // Column 2 of row 1 ("Q"), 12 by 11 pixels apart.
    EXPECT_EQ(keyboard->FindKeyByName(U'Q')->GetObject().LocalPosition(), (engine::Vector3{24, -22, 0}));
    EXPECT_EQ(keyboard->FindKeyByName("Done")->GetObject().LocalPosition(), (engine::Vector3{228, -11, 0}));
    // Mobile layouts are 16 pixels apart; with a line break the pronouns start a row lower.
    keyboard->Complete();
    Open(10, "pronouns");
    EXPECT_EQ(keyboard->FindKeyByName(U'b')->GetObject().LocalPosition(), (engine::Vector3{16, -32, 0}));
}

// The kana are drawn 16 wide: the desktop kana layouts keep them a whole kana apart, with the function
// keys in a row under the four rows; the roman layout of the same cycle returns to its own pitch.
TEST_F(KeyboardFixture, DesktopKanaKeysStandAKanaApartWithTheFunctionRowBelow) {
    Open(10, "japanese");
    const float pitch = game::BetterKeyboardMenu::KANA_X_SPACING;
    const float row = game::BetterKeyboardMenu::KANA_Y_SPACING;
    EXPECT_GE(pitch, 16);
    EXPECT_EQ(keyboard->FindKeyByName(U'い')->GetObject().LocalPosition(), (engine::Vector3{pitch, -row, 0}));
    EXPECT_EQ(keyboard->FindKeyByName(U'た')->GetObject().LocalPosition(), (engine::Vector3{0, -4 * row, 0}));
    const std::pair<const char*, float> functions[] = {{"おわり", 0}, {"けす", 4}, {"カナ", 8}, {"ø", 12}};
    for (const auto& [label, column] : functions) {
        EXPECT_EQ(keyboard->FindKeyByName(label)->GetObject().LocalPosition(),
                  (engine::Vector3{column * pitch, -5 * row, 0}))
            << label;
    }
    keyboard->DataManagementTypeEntered(game::DataManagerTypes::Katakana);
    EXPECT_EQ(keyboard->FindKeyByName(U'イ')->GetObject().LocalPosition(), (engine::Vector3{pitch, -row, 0}));
    keyboard->DataManagementTypeEntered(game::DataManagerTypes::Romaji);
    EXPECT_EQ(keyboard->FindKeyByName(U'B')->GetObject().LocalPosition().x, 12);
    EXPECT_EQ(keyboard->FindKeyByName("おわり")->GetObject().LocalPosition().x, 19 * 12);
}

TEST_F(KeyboardFixture, SwitchKeysCycleTheLayoutsAndKeepTheText) {
    Open(10, "japanese");
    Type(U"あ");
    Press("カナ");
    EXPECT_EQ(keyboard->currentLayout, KeyboardMenus::Katakana);
    EXPECT_EQ(keyboard->SelectedKey->keyString, "ABC");
    Press("ABC");
    EXPECT_EQ(keyboard->currentLayout, KeyboardMenus::Romaji);
    Press("かな");
    EXPECT_EQ(keyboard->currentLayout, KeyboardMenus::Hiragana);
    EXPECT_EQ(keyboard->TypedText(), "あ");
}

TEST_F(KeyboardFixture, LowerOnTheEnglishSavesLayoutLeadsToTheJapaneseLabelledOne) {
    Open(10, "savesEN");
    Press("lower");
    EXPECT_EQ(keyboard->currentLayout, KeyboardMenus::JPLowerABC);
    EXPECT_EQ(FunctionKeys(), (std::vector<std::string>{"おわり", "けす", "UPPER", "ø"}));
    EXPECT_TRUE(CharacterKeys().starts_with("abcdefg123")) << CharacterKeys();
}

// ---- Typing, voicing, deleting ------------------------------------------------------------------

struct TypingCase {
    const char* name;
    int limit;
    std::u32string keys; // typed one by one; '<' stands for the Delete key
    std::string typed;
    int errors = 0;      // "Error" sounds
    bool logged = false; // a voicing failure was logged
};

class KeyboardTyping : public KeyboardFixture, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(KeyboardTyping, LeavesTheTypedText) {
    const TypingCase& c = GetParam();
    Open(c.limit, "japanese");
    int errors = 0;
    for (char32_t k : c.keys) {
        StopSounds();
        if (k == U'<') {
            Press("けす");
        } else if (k == game::keyboard::Dakuten || k == game::keyboard::Handakuten) {
            keyboard->FindKeyByName(k)->PressKey();
        } else {
            keyboard->CharacterTyped(k);
        }
        for (const std::string& name : Playing()) {
            errors += name == "Error" ? 1 : 0;
        }
    }
    EXPECT_EQ(keyboard->TypedText(), c.typed);
    EXPECT_EQ(keyboard->CurrentlyTypedString, "Text: " + c.typed);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(log.Contains("--- Unable to convert char"), c.logged) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Kana, KeyboardTyping,
                         ::testing::Values(TypingCase{"ka_dakuten", 10, U"か゛", "が"},
                                           TypingCase{"ha_handakuten", 10, U"は゜", "ぱ"},
                                           TypingCase{"u_dakuten", 10, U"う゛", "ゔ"},
                                           TypingCase{"voiced_twice_fails", 10, U"か゛゛", "が", 1, true},
                                           TypingCase{"delete_then_voice", 10, U"さか<゛", "ざ"},
                                           TypingCase{"mark_first_is_an_error", 10, U"゛", "", 1},
                                           TypingCase{"delete_at_the_prompt", 10, U"<", "", 1},
                                           TypingCase{"limit_stops_letters", 2, U"あいう", "あい"},
                                           TypingCase{"mark_still_voices_at_the_limit", 2, U"あか゛", "あが"},
                                           TypingCase{"zero_limit_types_nothing", 0, U"あ", ""},
                                           TypingCase{"negative_limit_types_nothing", -3, U"あ", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardFixture, ThePromptIsNeverPartOfTheEntry) {
    Open(10, "english", "", "A");
    Type(U"AA");
    EXPECT_EQ(keyboard->TypedCharacterCount(), 2);
    EXPECT_EQ(keyboard->TypedCountDisplay->Text(), "<color=128,128,128>2/10</color>");
    EXPECT_EQ(keyboard->EnteredTextDisplay->Text(), "<color=108,207,255>AAA</color>");
    std::vector<std::string> entries;
    BetterKeyboardMenu::KeyboardCompleted.Subscribe(
        [&](const std::string& text) { entries.push_back(text); });
    Press("Done");
    EXPECT_EQ(entries, (std::vector<std::string>{"AA"}));
}

TEST_F(KeyboardFixture, AnInitialTextLongerThanTheLimitIsCutAtACharacter) {
    // Three-byte kana: a cut by bytes would split the third.
    Open(3, "japanese", "かきく゛けこ");
    EXPECT_EQ(keyboard->TypedText(), "かきぐ");
    EXPECT_TRUE(engine::IsValidUtf8(keyboard->TypedText()));
}

TEST_F(KeyboardFixture, AnEmptyPromptShowsText) {
    Open(5, "english", "", "");
    EXPECT_EQ(keyboard->HeaderString, "Text:");
}

TEST_F(KeyboardFixture, PressesInTheFirstSecondAreIgnored) {
    keyboard->Create(10, "", "english", false, "");
    stepper.StepSeconds(0.5);
    keyboard->FindKeyByName(U'A')->PressKey();
    EXPECT_EQ(keyboard->TypedText(), "");
    stepper.StepSeconds(0.6);
    keyboard->FindKeyByName(U'A')->PressKey();
    EXPECT_EQ(keyboard->TypedText(), "A");
}

TEST_F(KeyboardFixture, OneTapPressesOneKeyEvenWhenItDrawsANewLayout) {
    Open(10, "japanese");
    // The switch key and the key drawn at its place by the new layout hear the same tap.
    game::BetterKeyboardKey* toKatakana = keyboard->FindKeyByName("カナ");
    keyboard->KeyClicked(*toKatakana);
    keyboard->KeyClicked(*keyboard->FindKeyByName("ABC"));
    EXPECT_EQ(keyboard->currentLayout, KeyboardMenus::Katakana);
    stepper.Step();
    keyboard->KeyClicked(*keyboard->FindKeyByName("ABC"));
    EXPECT_EQ(keyboard->currentLayout, KeyboardMenus::Romaji);
}

// ---- Hardware keys ------------------------------------------------------------------------------

TEST_F(KeyboardFixture, TheHardwareKeyboardTypesWhatTheLayoutHas) {
    Open(10, "english");
    engine::InputState frame;
    frame.keysDown = {engine::keys::Space()};
    keyboard->HandleKeys(frame);
    frame = {};
    // A whole word typed in one frame (a paste, a composed entry) is kept; "é" has no key.
    frame.text = "Maé ra";
    keyboard->HandleKeys(frame);
    frame = {};
    frame.keysDown = {engine::keys::Backspace()};
    keyboard->HandleKeys(frame);
    EXPECT_EQ(keyboard->TypedText(), " Mar");
}

TEST_F(KeyboardFixture, AHeldKeyDoesNotRepeat) {
    Open(10, "english");
    engine::InputState frame;
    const engine::Key a = *engine::KeyFromName("A");
    frame.keysDown = {a};
    frame.keysHeld = {a};
    frame.text = "a";
    keyboard->HandleKeys(frame);
    frame.keysDown.clear();
    keyboard->HandleKeys(frame); // the held key's repeat
    frame = {};
    keyboard->HandleKeys(frame); // let go
    frame.text = "b";
    keyboard->HandleKeys(frame);
    EXPECT_EQ(keyboard->TypedText(), "ab");
}

// The arrow keys move the highlight over the layout's cells, the function column standing in the rows
// (although its rows have their own pitch), wrapping at the edges; Return then presses the key they
// reached.
TEST_F(KeyboardFixture, TheArrowKeysMoveTheHighlightOverTheGrid) {
    Open(16, "mobileEN");
    const auto name = [this] { return keyboard->SelectedKey ? keyboard->SelectedKey->GetObject().Name() : "-"; };
    const auto arrow = [this](const char* which) {
        engine::InputState frame;
        frame.keysDown = {*engine::KeyFromName(which)};
        keyboard->HandleKeys(frame);
    };
    ASSERT_EQ(name(), "A");
    struct Move {
        const char* from;
        const char* arrow;
        const char* to;
    };
    const Move moves[] = {
        {"A", "Right", "B"},     {"B", "Down", "O"},      {"O", "Left", "N"},    {"N", "Up", "A"},
        {"M", "Right", "Done"},  {"Done", "Left", "M"},   {"Done", "Down", "Delete"},
        {"Delete", "Up", "Done"}, {"Z", "Right", "Delete"}, {"Delete", "Left", "Z"},
        // The space key stands alone in the bottom row, below the digits. At the edges the search
        // wraps to the nearest key of the far row or column: the top row to the bottom one, the first
        // column to the function column, and back.
        {"0", "Down", "ø"},      {"A", "Up", "ø"},        {"ø", "Down", "Done"}, {"A", "Left", "Done"},
        {"Done", "Right", "A"},  {"N", "Left", "Delete"},
    };
    for (const Move& move : moves) {
        game::BetterKeyboardKey* from = keyboard->FindKeyByName(move.from);
        if (from == nullptr) {
            from = keyboard->FindKeyByName(static_cast<char32_t>(move.from[0]));
        }
        ASSERT_NE(from, nullptr) << move.from;
        keyboard->HighlightLetter(from);
        arrow(move.arrow);
        EXPECT_EQ(name(), move.to) << move.from << " " << move.arrow;
    }
    // With no key highlighted (the pointer left it), an arrow highlights the first key.
    keyboard->DeHighlightLetter(keyboard->SelectedKey.Get());
    arrow("Down");
    EXPECT_EQ(name(), "A");
    arrow("Right");
    engine::InputState frame;
    frame.keysDown = {engine::keys::Return()};
    keyboard->HandleKeys(frame);
    EXPECT_EQ(keyboard->TypedText(), "B");
}

TEST_F(KeyboardFixture, ReturnPressesTheSelectedKey) {
    Open(10, "english");
    keyboard->HighlightLetter(keyboard->FindKeyByName("Done"));
    std::vector<std::string> entries;
    BetterKeyboardMenu::KeyboardCompleted.Subscribe(
        [&](const std::string& text) { entries.push_back(text); });
    engine::InputState frame;
    frame.text = "Hi";
    frame.keysDown = {engine::keys::Return()};
    keyboard->HandleKeys(frame);
    // The entry is complete before the typed characters of the same frame: they are not typed.
    EXPECT_EQ(entries, (std::vector<std::string>{""}));
    EXPECT_FALSE(keyboard->KeyboardIsActive);
}

// ---- Completion ---------------------------------------------------------------------------------

TEST_F(KeyboardFixture, CompletingClosesTheKeyboardAndAnswersOnce) {
    Open(10, "english");
    EXPECT_TRUE(screens.director.keyboardActive);
    Type(U"Ok");
    int answers = 0;
    BetterKeyboardMenu::KeyboardCompleted.Subscribe([&](const std::string&) { ++answers; });
    game::BetterKeyboardKey* done = keyboard->FindKeyByName("Done");
    done->PressKey();
    done->PressKey();
    keyboard->Complete();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(keyboard->KeyboardIsActive);
    EXPECT_FALSE(screens.director.keyboardActive);
    stepper.Step();
    EXPECT_TRUE(keyboard->AllKeysOnKeyboard.empty());
    EXPECT_EQ(keyboard->GetObject().ChildCount(), 0u);
}

// Escape cancels only a keyboard its opener lets cancel (the load panel's); a story's keyboard keeps
// its entry, and a new opening forgets the leave.
TEST_F(KeyboardFixture, EscapeCancelsOnlyWhereTheOpenerAllowsIt) {
    std::vector<std::string> entries;
    BetterKeyboardMenu::KeyboardCompleted.Subscribe(
        [&](const std::string& text) { entries.push_back(text); });
    engine::InputState escape;
    escape.keysDown = {engine::keys::Escape()};

    Open(10, "english");
    Type(U"Ok");
    keyboard->HandleKeys(escape);
    EXPECT_TRUE(keyboard->KeyboardIsActive);
    EXPECT_TRUE(entries.empty());

    keyboard->EscapeCancels = true;
    keyboard->HandleKeys(escape);
    EXPECT_EQ(entries, (std::vector<std::string>{""}));
    EXPECT_FALSE(keyboard->KeyboardIsActive);
    EXPECT_FALSE(screens.director.keyboardActive);

    Open(10, "english");
    EXPECT_FALSE(keyboard->EscapeCancels);
    keyboard->Cancel();
    keyboard->Cancel();
    EXPECT_EQ(entries, (std::vector<std::string>{"", ""}));
}

TEST_F(KeyboardFixture, AHandlerMayUnsubscribeItselfWhileTheEventRuns) {
    std::vector<std::string> calls;
    auto& event = BetterKeyboardMenu::KeyboardCompleted;
    std::uint64_t first = 0;
    first = event.Subscribe([&](const std::string& text) {
        calls.push_back("first " + text);
        event.Unsubscribe(first);
    });
    event.Subscribe([&](const std::string& text) { calls.push_back("second " + text); });
    event.Raise("x");
    event.Raise("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"first x", "second x", "second y"}));
}

TEST(KeyboardVoicing, ConvertsOnlyTheKanaThatHaveAVoicedForm) {
    using game::keyboard::ConvertCharToDakuten;
    using game::keyboard::ConvertCharToHandakuten;
    const std::u32string bases =
        U"かきくけこさしすせそたちつてとはひふへほカキクケコサシスセソタチツテトハヒフヘホ";
    const std::u32string voiced =
        U"がぎぐげござじずぜぞだぢづでどばびぶべぼガギグゲゴザジズゼゾダヂヅデドバビブベボ";
    for (std::size_t i = 0; i < bases.size(); ++i) {
        EXPECT_EQ(ConvertCharToDakuten(bases[i]), voiced[i]) << i;
    }
    for (char32_t none : std::u32string(U"あっなまやらわがぱゃカ゛aA")) {
        if (none != U'カ') {
            EXPECT_FALSE(ConvertCharToDakuten(none)) << static_cast<std::uint32_t>(none);
        }
    }
    EXPECT_EQ(ConvertCharToHandakuten(U'ほ'), U'ぽ');
    EXPECT_EQ(ConvertCharToHandakuten(U'ヘ'), U'ペ');
    EXPECT_FALSE(ConvertCharToHandakuten(U'か'));
    EXPECT_FALSE(ConvertCharToHandakuten(U'ば'));
}

// ---- The guide line ------------------------------------------------------------------------------

TEST_F(KeyboardFixture, MTogglesTheGuideLineOnlyInADevelopmentBuildWhileTheKeyboardIsClosed) {
    engine::Object* line = stepper.Scene().CreateObject("RedLine");
    keyboard->debugRedLine = line;
    engine::InputState m;
    m.keysDown = {*engine::KeyFromName("M")};
    const bool development = BetterKeyboardMenu::DevelopmentBuild;
    BetterKeyboardMenu::DevelopmentBuild = false;
    keyboard->HandleClosedKeys(m);
    EXPECT_TRUE(line->ActiveSelf());
    BetterKeyboardMenu::DevelopmentBuild = true;
    keyboard->HandleClosedKeys(m);
    EXPECT_FALSE(line->ActiveSelf());
    keyboard->HandleClosedKeys(m);
    EXPECT_TRUE(line->ActiveSelf());
    Open(10, "english");
    keyboard->HandleClosedKeys(m);
    EXPECT_TRUE(line->ActiveSelf());
    BetterKeyboardMenu::DevelopmentBuild = development;
}

} // namespace
} // namespace menustest
