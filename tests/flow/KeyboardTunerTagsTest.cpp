// The printer's tags that open the text-entry keyboard and the music and sound tuners: for each tag a
// table of tag texts and the screen it opens, the entry and what the page does with it, and templates
// that are missing.
#include "tests/flow/GuiFixture.h"

#include <gtest/gtest.h>

namespace commandtest {
namespace {

using game::BetterKeyboardMenu;
using game::KeyboardMenus;
using game::Memory;

// ---- keyboard, jpKeyboard -----------------------------------------------------------------------

struct KeyboardCase {
    // One tag text and the keyboard state it should produce. Where the tag leaves something out,
    // the row gives the default: a limit of 10, the prompt "Text: " and an empty entry.
    const char* name;
    std::string tag;
    KeyboardMenus layout;
    int limit;
    std::string prompt;
    std::string initial;
    // Has a default so that rows without a line break can leave it out.
    bool lineBreak = false;
};

class KeyboardTags : public ScreensFixture, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardTags, OpenTheKeyboardAsTheTagAsks) {
    const KeyboardCase& c = GetParam();
    // The quotes are part of the stored text. The row that reads the variable expects Mara without
    // them, so they are dropped on the way into the entry.
    Memory::Set("$who", "\"Mara\"");
    Run(c.tag);
    BetterKeyboardMenu* keyboard = Keyboard();
    ASSERT_NE(keyboard, nullptr) << log.All();
    EXPECT_TRUE(keyboard->KeyboardIsActive);
    EXPECT_EQ(keyboard->currentLayout, c.layout);
    EXPECT_EQ(keyboard->CurrentMaxLength, c.limit);
    EXPECT_EQ(keyboard->HeaderString, c.prompt);
    EXPECT_EQ(keyboard->TypedText(), c.initial);
    EXPECT_EQ(keyboard->KBLineBreak, c.lineBreak);
    // Set while the keyboard is open and turned to "false" on completion. Together with the
    // printer's stopped input it keeps the page waiting.
    EXPECT_EQ(Var("$block_pause"), "true");
    EXPECT_FALSE(printer->takeInput);
    // The keyboard took the input block back when it opened.
    EXPECT_FALSE(game::InputManager::Blocked());
    // The event is static and the tag's handler is attached to it. The handler must come off once
    // the entry is done, which the next test checks.
    EXPECT_TRUE(BetterKeyboardMenu::KeyboardCompleted.HasHandlers());
}

// The order of words in the tag does not decide the layout: "japanese mobileEN" gives the mobile
// one. An unreadable limit becomes 0, which also cuts the entry "Zed" to nothing. An undefined
// variable yields the memory's own message text, cut to the limit of 10 characters: "[Memory Va".
INSTANTIATE_TEST_SUITE_P(
    Tags, KeyboardTags,
    ::testing::Values(KeyboardCase{"plain", "<keyboard>", KeyboardMenus::English, 10, "Text: ", ""},
                      KeyboardCase{"jp_identifier", "<jpKeyboard japanese>", KeyboardMenus::Hiragana, 10,
                                   "Text: ", ""},
                      KeyboardCase{"earlier_word_wins", "<keyboard japanese mobileEN>",
                                   KeyboardMenus::MobileENUpperABC, 10, "Text: ", ""},
                      KeyboardCase{"pronouns_break_the_line", "<keyboard pronouns onlyRomaji>",
                                   KeyboardMenus::Pronouns, 10, "Text: ", "", true},
                      KeyboardCase{"prompt_and_limit", "<keyboard prompt=\"Your name:\" maxLength=4>",
                                   KeyboardMenus::English, 4, "Your name:", ""},
                      KeyboardCase{"unreadable_limit", "<keyboard maxLength=abc entry=Zed>",
                                   KeyboardMenus::English, 0, "Text: ", ""},
                      KeyboardCase{"entry_from_a_variable", "<keyboard entry=$who>", KeyboardMenus::English,
                                   10, "Text: ", "Mara"},
                      KeyboardCase{"undefined_entry_is_the_sentinel_cut", "<keyboard entry=$nobody>",
                                   KeyboardMenus::English, 10, "Text: ", "[Memory Va"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensFixture, TheRestOfThePagePrintsOnlyAfterTheEntryWithTheEntryStored) {
    // The variable is used after the tag in the same page, so the text is right only if it is read
    // after the entry is stored.
    printer->SetText("Name?<keyboard output=$who> Hi <$who>.");
    // Keyboard() is null until the printer reaches the tag, hence the check before the member is
    // read. The frame limit turns a keyboard that never opens into a failure instead of an endless
    // loop.
    for (int frame = 0; frame < 300 && !(Keyboard() && Keyboard()->KeyboardIsActive); ++frame) {
        stepper.Step();
    }
    BetterKeyboardMenu* keyboard = Keyboard();
    ASSERT_NE(keyboard, nullptr) << log.All();
    // Ample time for the rest of the page to print if the tag did not hold it back.
    stepper.StepSeconds(2);
    EXPECT_EQ(text->Text().find("Hi"), std::string::npos) << text->Text();
    // Two blanks, three letters and a blank.
    for (char32_t c : std::u32string(U"  Ann ")) {
        keyboard->CharacterTyped(c);
    }
    keyboard->Complete();
    EXPECT_EQ(Var("$who"), "Ann");
    // The length is counted after the outer blanks are cut: six characters are typed, and three
    // are stored.
    EXPECT_EQ(Var("$who_length"), "3");
    EXPECT_EQ(Var("$block_pause"), "false");
    EXPECT_TRUE(printer->takeInput);
    EXPECT_FALSE(BetterKeyboardMenu::KeyboardCompleted.HasHandlers());
    for (int frame = 0; frame < 300 && text->Text() != " Hi Ann."; ++frame) {
        stepper.Step();
    }
    // The whole text is compared, so "Name?" from before the tag must be gone once the page
    // continues.
    EXPECT_EQ(text->Text(), " Hi Ann.");
    // A second completion (the keyboard opened again by someone else) does not answer the tag again.
    keyboard->Create(5, "", "english", false, "x");
    keyboard->Complete();
    // The handler was removed at the first completion, so the new entry "x" does not overwrite the
    // stored name.
    EXPECT_EQ(Var("$who"), "Ann");
}

TEST_F(ScreensFixture, AKeyboardTagWithoutAKeyboardTemplateLogsAndTheDialogueGoesOn) {
    // Removed before the tag runs, so that loading the template fails.
    std::filesystem::remove(content.Root() / "Menus/BetterKeyboard.json");
    // The letter after the tag shows whether the page gets past the failed keyboard.
    printer->SetText("A<keyboard output=$x>B");
    for (int frame = 0; frame < 300 && text->Text().find('B') == std::string::npos; ++frame) {
        stepper.Step();
    }
    EXPECT_NE(text->Text().find('B'), std::string::npos) << text->Text();
    EXPECT_TRUE(log.Contains("no template at \"Menus/BetterKeyboard\"")) << log.All();
    EXPECT_TRUE(printer->takeInput);
    EXPECT_FALSE(game::InputManager::Blocked());
    // Still undefined, not "false": a failed opening must not set the pause variable, as no
    // completion would ever follow to release it.
    EXPECT_EQ(Var("$block_pause"), "<none>");
}

TEST_F(ScreensFixture, ASecondKeyboardTagWhileOneIsOpenDoesNothing) {
    Run("<keyboard output=$first>");
    // The first keyboard is still open here, so this tag must neither replace it nor attach a
    // handler of its own.
    Run("<keyboard output=$second>");
    EXPECT_TRUE(log.Contains("a keyboard is open already")) << log.All();
    for (char32_t c : std::u32string(U"Ok")) {
        Keyboard()->CharacterTyped(c);
    }
    Keyboard()->Complete();
    EXPECT_EQ(Var("$first"), "Ok");
    // One completion answers the first tag alone. A handler left by the second would have stored
    // "Ok" here as well.
    EXPECT_EQ(Var("$second"), "<none>");
}

// ---- musicPlayer, sfxPlayer ---------------------------------------------------------------------

struct TunerCase {
    const char* name;
    std::string tag;
    bool sfx;
    bool playAll;
    // Without the offset the places are (1, -10) for music and (0.5, -20) for effects. The depth
    // of -4 is not shifted.
    engine::Vector3 position; // with the GUI offset (5, 3)
};

class TunerTags : public ScreensFixture, public ::testing::WithParamInterface<TunerCase> {};

TEST_P(TunerTags, OpenTheTunerPausedAndPushed) {
    const TunerCase& c = GetParam();
    // The GUI has to exist before the tag runs, because the tuner is placed with its offset.
    MakeGui({5, 3});
    Run(c.tag);
    // The cast gives null both when no menu is active and when the active one is of another type,
    // so one check covers the two.
    auto* tuner = dynamic_cast<game::MusicTuner*>(game::MenuManager::ActiveMenu());
    ASSERT_NE(tuner, nullptr) << log.All();
    // Objects made from a template carry "(Clone)" after its name, which shows that the right one
    // of the two templates was used.
    EXPECT_EQ(tuner->GetObject().Name(), std::string(c.sfx ? "SFXTuner" : "MusicTuner") + "(Clone)");
    EXPECT_EQ(tuner->sfx, c.sfx);
    EXPECT_EQ(tuner->playAll, c.playAll);
    EXPECT_EQ(tuner->GetObject().LocalPosition(), c.position);
    EXPECT_TRUE(director->Paused);
    // The tuner starts with the next step even though the director is paused.
    stepper.Step();
    EXPECT_TRUE(tuner->Started());
    tuner->Complete();
    // Completing the tuner has to lift the pause that opening it set, or the game would stay
    // stopped.
    EXPECT_FALSE(director->Paused);
}

// Music and effects differ in template, place and the sfx flag, while the word "test" changes
// playAll and nothing else checked here.
INSTANTIATE_TEST_SUITE_P(
    Tags, TunerTags,
    ::testing::Values(TunerCase{"music", "<musicPlayer>", false, false, {6, -7, -4}},
                      TunerCase{"music_test", "<musicPlayer test>", false, true, {6, -7, -4}},
                      TunerCase{"effects", "<sfxPlayer>", true, false, {5.5f, -17, -4}},
                      TunerCase{"effects_test", "<sfxPlayer test>", true, true, {5.5f, -17, -4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensFixture, ATunerTagWithoutItsTemplateLogsAndLeavesTheGameRunning) {
    std::filesystem::remove(content.Root() / "Menus/SFXTuner.json");
    Run("<sfxPlayer>");
    EXPECT_TRUE(log.Contains("no template at \"Menus/SFXTuner\"")) << log.All();
    // Without a tuner nothing could lift the pause later, so a failed load must leave the director
    // running and no menu on top.
    EXPECT_FALSE(director->Paused);
    EXPECT_EQ(game::MenuManager::ActiveMenu(), nullptr);
}

} // namespace
} // namespace commandtest
