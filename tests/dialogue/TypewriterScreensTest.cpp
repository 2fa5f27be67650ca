// The printer's tags that open screens: for each tag a table of tag texts and the screen they open,
// then the screen's outcome and what the dialogue does with it; templates that are missing and the
// edge cases of the keys.
#include "tests/dialogue/CommandFixture.h"

#include "src/flow/DoorWidget.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/Game.h"
#include "src/menus/BetterKeyboardMenu.h"
#include "src/menus/MusicTuner.h"
#include "src/state/Memory.h"
#include "src/input/InputManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"
#include "src/ui/TextMenu.h"

#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

namespace commandtest {
namespace {

using game::BetterKeyboardMenu;
using game::KeyboardMenus;
using game::Memory;

void RegisterTypesOnce() {
    static const bool registered = [] {
        engine::RegisterRenderTypes();
        game::RegisterComponents();
        return true;
    }();
    (void)registered;
}

class ScreensFixture : public CommandFixture {
protected:
    ScreensFixture() {
        RegisterTypesOnce();
        BetterKeyboardMenu::KeyboardCompleted.Clear();
        content.Write("Menus/BetterKeyboard.json",
                      R"({"name": "BetterKeyboard", "components": [{"type": "BetterKeyboardMenu"}]})");
        for (const char* name : {"MusicTuner", "SFXTuner"}) {
            content.Write(std::string("Menus/") + name + ".json",
                          std::string(R"({"name": ")") + name + R"(", "position": [0.5, -20, -4],
                            "components": [{"type": "MusicTuner", "tracks": [{"clip": "TrackA"}]}]})");
        }
    }
    ~ScreensFixture() override { BetterKeyboardMenu::KeyboardCompleted.Clear(); }

    // A GUI root with the given offset, a text menu and door shutters placed closed.
    game::GUIObjects* MakeGui(engine::Vector2 offset = {}) {
        engine::Object* root = stepper.Scene().CreateObject("GUI");
        engine::Object* menuObject = stepper.Scene().CreateObject("TextMenu", root);
        menuObject->AddComponent<game::TazzleText>()->text = "";
        textMenu = menuObject->AddComponent<game::TextMenu>();
        engine::Object* doorObject = stepper.Scene().CreateObject("Doors", root);
        upper = stepper.Scene().CreateObject("Upper", doorObject);
        doors = doorObject->AddComponent<game::DoorWidget>();
        doors->upper = upper;
        doors->offset = 90;
        auto* gui = root->AddComponent<game::GUIObjects>();
        gui->offset = offset;
        gui->textMenu = textMenu;
        gui->doors = doors;
        director->guiObjects = gui;
        director->_mainMenu = textMenu;
        stepper.Step();
        return gui;
    }
    BetterKeyboardMenu* Keyboard() const { return director->JPKeyboard.Get(); }

    game::TextMenu* textMenu = nullptr;
    game::DoorWidget* doors = nullptr;
    engine::Object* upper = nullptr;
};

// ---- keyboard, jpKeyboard -----------------------------------------------------------------------

struct KeyboardCase {
    const char* name;
    std::string tag;
    KeyboardMenus layout;
    int limit;
    std::string prompt;
    std::string initial;
    bool lineBreak = false;
};

class KeyboardTags : public ScreensFixture, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardTags, OpenTheKeyboardAsTheTagAsks) {
    const KeyboardCase& c = GetParam();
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
    EXPECT_EQ(Var("$block_pause"), "true");
    EXPECT_FALSE(printer->takeInput);
    // The keyboard took the input block back when it opened.
    EXPECT_FALSE(game::InputManager::Blocked());
    EXPECT_TRUE(BetterKeyboardMenu::KeyboardCompleted.HasHandlers());
}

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
    printer->SetText("Name?<keyboard output=$who> Hi <$who>.");
    for (int frame = 0; frame < 300 && !(Keyboard() && Keyboard()->KeyboardIsActive); ++frame) {
        stepper.Step();
    }
    BetterKeyboardMenu* keyboard = Keyboard();
    ASSERT_NE(keyboard, nullptr) << log.All();
    stepper.StepSeconds(2);
    EXPECT_EQ(text->Text().find("Hi"), std::string::npos) << text->Text();
    // Two blanks, three letters and a blank.
    for (char32_t c : std::u32string(U"  Ann ")) {
        keyboard->CharacterTyped(c);
    }
    keyboard->Complete();
    EXPECT_EQ(Var("$who"), "Ann");
    EXPECT_EQ(Var("$who_length"), "3");
    EXPECT_EQ(Var("$block_pause"), "false");
    EXPECT_TRUE(printer->takeInput);
    EXPECT_FALSE(BetterKeyboardMenu::KeyboardCompleted.HasHandlers());
    for (int frame = 0; frame < 300 && text->Text() != " Hi Ann."; ++frame) {
        stepper.Step();
    }
    EXPECT_EQ(text->Text(), " Hi Ann.");
    // A second completion (the keyboard opened again by someone else) does not answer the tag again.
    keyboard->Create(5, "", "english", false, "x");
    keyboard->Complete();
    EXPECT_EQ(Var("$who"), "Ann");
}

TEST_F(ScreensFixture, AKeyboardTagWithoutAKeyboardTemplateLogsAndTheDialogueGoesOn) {
    std::filesystem::remove(content.Root() / "Menus/BetterKeyboard.json");
    printer->SetText("A<keyboard output=$x>B");
    for (int frame = 0; frame < 300 && text->Text().find('B') == std::string::npos; ++frame) {
        stepper.Step();
    }
    EXPECT_NE(text->Text().find('B'), std::string::npos) << text->Text();
    EXPECT_TRUE(log.Contains("no template at \"Menus/BetterKeyboard\"")) << log.All();
    EXPECT_TRUE(printer->takeInput);
    EXPECT_FALSE(game::InputManager::Blocked());
    EXPECT_EQ(Var("$block_pause"), "<none>");
}

TEST_F(ScreensFixture, ASecondKeyboardTagWhileOneIsOpenDoesNothing) {
    Run("<keyboard output=$first>");
    Run("<keyboard output=$second>");
    EXPECT_TRUE(log.Contains("a keyboard is open already")) << log.All();
    for (char32_t c : std::u32string(U"Ok")) {
        Keyboard()->CharacterTyped(c);
    }
    Keyboard()->Complete();
    EXPECT_EQ(Var("$first"), "Ok");
    EXPECT_EQ(Var("$second"), "<none>");
}

// ---- customTextMenu -----------------------------------------------------------------------------

struct TextMenuCase {
    const char* name;
    std::string tag;
    std::string lines; // "" when the menu is left alone
};

class CustomTextMenuTags : public ScreensFixture, public ::testing::WithParamInterface<TextMenuCase> {};

TEST_P(CustomTextMenuTags, PutTheirItemsInTheSetsTextMenu) {
    const TextMenuCase& c = GetParam();
    MakeGui();
    Run(c.tag);
    EXPECT_EQ(textMenu->textOptions, "") << "shown only at the end of the frame";
    stepper.Step();
    EXPECT_EQ(textMenu->textOptions, c.lines);
    EXPECT_EQ(Var("currTextMenu"), c.lines.empty() ? "<none>" : c.tag);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, CustomTextMenuTags,
    ::testing::Values(
        TextMenuCase{"two_items", "<customTextMenu item0=Stay item1=Leave>", "Stay\nLeave"},
        TextMenuCase{"stops_at_the_first_gap", "<customTextMenu item0=Stay item2=Leave>", "Stay"},
        TextMenuCase{"nothing_without_item0", "<customTextMenu item1=Stay>", ""},
        TextMenuCase{"tags_inside_items", "<customTextMenu item0=\"Look[playSound name|knock]\">",
                     "Look<playSound name=knock>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensFixture, ChoosingACustomLineIssuesItsDialogueRequest) {
    MakeGui();
    Run("<customTextMenu item0=\"Tea[loadDialog path|Bar node|Tea]\" item1=\"Coffee[loadDialog path|Bar "
        "node|Coffee]\">");
    stepper.Step();
    game::MenuManager::PushMenu(textMenu);
    stepper.StepSeconds(game::TextMenu::DELAY_INPUT + 0.1);
    textMenu->HandleInput(game::InputEvent(game::InputFlag::DOWN));
    textMenu->HandleInput(game::InputEvent(game::InputFlag::SELECT));
    ASSERT_TRUE(director->LastDialogRequest()) << log.All();
    EXPECT_EQ(director->LastDialogRequest()->file, "Bar");
    EXPECT_EQ(director->LastDialogRequest()->node, "Coffee");
    EXPECT_TRUE(director->LastDialogRequest()->pushMenu);
}

TEST_F(ScreensFixture, ACustomTextMenuWithoutATextMenuIsLogged) {
    Run("<customTextMenu item0=Stay>");
    EXPECT_TRUE(log.Contains("the GUI has no text menu")) << log.All();
}

// ---- selectionMenu ------------------------------------------------------------------------------

TEST_F(ScreensFixture, SelectionMenuSetsTheSetMenusColourAndSounds) {
    auto* menu = stepper.Scene().CreateObject("SetMenu")->AddComponent<game::SetMenu>();
    director->setMenu = menu;
    Run("<selectionMenu color=255,0,0 confirm=Ding toggle=Tick>");
    EXPECT_EQ(menu->highlightColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(menu->confirmSound, "Ding");
    EXPECT_EQ(menu->toggleSound, "Tick");
    Run("<selectionMenu confirm=Dong>");
    EXPECT_EQ(menu->confirmSound, "Dong");
    EXPECT_EQ(menu->toggleSound, "Tick");
    EXPECT_EQ(menu->highlightColor, (engine::Color{1, 0, 0, 1}));
}

// ---- musicPlayer, sfxPlayer ---------------------------------------------------------------------

struct TunerCase {
    const char* name;
    std::string tag;
    bool sfx;
    bool playAll;
    engine::Vector3 position; // with the GUI offset (5, 3)
};

class TunerTags : public ScreensFixture, public ::testing::WithParamInterface<TunerCase> {};

TEST_P(TunerTags, OpenTheTunerPausedAndPushed) {
    const TunerCase& c = GetParam();
    MakeGui({5, 3});
    Run(c.tag);
    auto* tuner = dynamic_cast<game::MusicTuner*>(game::MenuManager::ActiveMenu());
    ASSERT_NE(tuner, nullptr) << log.All();
    EXPECT_EQ(tuner->GetObject().Name(), std::string(c.sfx ? "SFXTuner" : "MusicTuner") + "(Clone)");
    EXPECT_EQ(tuner->sfx, c.sfx);
    EXPECT_EQ(tuner->playAll, c.playAll);
    EXPECT_EQ(tuner->GetObject().LocalPosition(), c.position);
    EXPECT_TRUE(director->Paused);
    stepper.Step();
    EXPECT_TRUE(tuner->Started());
    tuner->Complete();
    EXPECT_FALSE(director->Paused);
}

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
    EXPECT_FALSE(director->Paused);
    EXPECT_EQ(game::MenuManager::ActiveMenu(), nullptr);
}

// ---- doors --------------------------------------------------------------------------------------

struct DoorsCase {
    const char* name;
    std::string tag;
    bool wishedClosed;
    float upperY; // right after the tag
};

class DoorsTags : public ScreensFixture, public ::testing::WithParamInterface<DoorsCase> {};

TEST_P(DoorsTags, MoveTheShutters) {
    const DoorsCase& c = GetParam();
    MakeGui();
    ASSERT_EQ(upper->LocalPosition().y, 90); // opened when it started
    Run(c.tag);
    EXPECT_EQ(doors->shouldClose, c.wishedClosed);
    EXPECT_EQ(upper->LocalPosition().y, c.upperY);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, DoorsTags,
    ::testing::Values(DoorsCase{"close_slides", "<doors close>", true, 90},
                      DoorsCase{"close_immediate_snaps", "<doors close immediate>", true, 0},
                      DoorsCase{"open_immediate_snaps", "<doors open immediate>", false, 90},
                      DoorsCase{"both_open_then_close", "<doors open close immediate>", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensFixture, DoorsWithoutAGuiDoNothingAndAGuiWithoutDoorsIsLogged) {
    log.Clear();
    Run("<doors close immediate>");
    EXPECT_TRUE(log.lines.empty()) << log.All();
    MakeGui()->doors = nullptr;
    Run("<doors close immediate>");
    EXPECT_TRUE(log.Contains("the GUI has no doors")) << log.All();
}

} // namespace
} // namespace commandtest
