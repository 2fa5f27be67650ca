// The pages of the tabbed main and pause menu on small templates of their own: what each page shows
// when it runs and what choosing it asks of the scene director.
#include "src/flow/ContinuePanel.h"
#include "src/flow/Game.h"
#include "src/flow/MainMenuPanel.h"
#include "src/flow/MainMenuPanelSwitch.h"
#include "src/flow/NewGamePanel.h"
#include "src/flow/OptionsPanel.h"
#include "src/flow/QuitPanel.h"
#include "src/flow/SceneManager.h"
#include "src/flow/VitaSavePanel.h"
#include "src/input/InputFlag.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/TextMenu.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/templates/Template.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::InputManager;
using game::LanguageManager;
using game::LocalizationCode;
using game::Memory;
using game::SceneManager;
using game::TextMenu;

// A text-menu object: name, lines.
std::string Lines(const std::string& name, const std::string& text, bool active = true) {
    // The text is pasted into a JSON string as it stands. A raw `\n` in the argument therefore
    // reaches the parser as an escape and becomes a line break there, while a double quote would
    // end the string early. Lines("Display", "Speed", false) gives an object named Display with
    // "active": false and the single line Speed.
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "TazzleText", "text": ")" + text + R"("}, {"type": "TextMenu"}]})";
}

// Shared ground for the page tests. The director, input block, platform and language are
// process-wide, so what one test leaves in them would reach the next; the constructor and
// destructor bring them back to a known state around each test.
class MenuPanelsTest : public testsupport::StateFixture {
protected:
    MenuPanelsTest() {
        // Templates name their components by type string, so the types are registered before a
        // test loads its first template.
        game::RegisterComponents();
        InputManager::SetBlocked(false);
        engine::Platform::Reset();
        services.emplace(frames.Scene());
        stage.emplace(frames.Scene());
        stage->WriteSet("Bar", "");
        stage->overlay->SetTintColor({0, 0, 0, 0});
        frames.Step();
        // With the fade, reading and waiting times at zero, the frame limits in the loops further
        // down are upper bounds against hanging, not expected durations.
        director().TransitionsFadeTime = 0;
        director().TitleCardFadeTime = 0;
        director().TimeCardFadeTime = 0;
        director().TimeCardReadTime = 0;
        director().WaitBeforeMenuTime = 0;
    }
    // Undoes the director flags that tests here switch on, ends the services while the scene still
    // exists, and returns the language to English. inMainMenu and inOptions are not put back, so a
    // test that checks one of them sets it first.
    ~MenuPanelsTest() override {
        director().ExpoDemo = false;
        director().WarpEnabled = false;
        director().Paused = false;
        services.reset();
        game::StopServices();
        InputManager::SetBlocked(false);
        engine::Platform::Reset();
        LanguageManager::SetLocalization(LocalizationCode::EN);
    }

    static SceneManager& director() { return SceneManager::Instance(); }

    // A copy of the template written under that path, as the tabbed menu makes it ("(Clone)" added).
    template <class T>
    T* Make(const std::string& path, const std::string& json) {
        // The file has to be in the content store before the load on the next line asks for it.
        // Tests that loop write the same path again on every pass.
        stage->content.Write(path + ".json", json);
        auto source = stage->content.Resources().Load<engine::Template>(path);
        // An ASSERT macro returns void and cannot be used in a function that returns a pointer.
        // The failure is recorded here and null goes back to the caller, which stops its test with
        // ASSERT_NE.
        EXPECT_NE(source, nullptr) << path;
        if (source == nullptr) {
            return nullptr;
        }
        engine::Object* copy = frames.Scene().Instantiate(*source);
        T* panel = copy->GetComponent<T>();
        EXPECT_NE(panel, nullptr) << path;
        return panel;
    }

    // Declared first and so destroyed last: services and stage are both built on this scene and
    // must not outlive it.
    test::FrameStepper frames;
    // Optional, so that the constructor body can build it after the component types are registered
    // and the destructor body can end it before StopServices.
    std::optional<testsupport::RunningServices> services;
    std::optional<test::SetStage> stage;
};

// ---- New game ---------------------------------------------------------------------------------------

const char* const kNewGame =
    R"({"name": "NewGamePanel", "components": [{"type": "NewGamePanel",
    "newGameSprite": "Picture", "newGameSpriteAnimStart": "open", "newGameSpriteAnimLoop": "glow",
    "newGameWarning": "Warning", "languageSelector": "Languages", "languageMenu": "Languages/Lines"}],
    "children": [{"name": "Picture", "active": false, "components": [{"type": "TazzleSprite"}]},
                 {"name": "Warning"},
                 {"name": "Languages", "children": [)"
    R"({"name": "Lines", "components": [{"type": "TazzleText"}, {"type": "TextMenu"}]}]}]})";

// Trigger is called with no Run before it, so the page has to run itself first. The picture is
// inactive in the template while the warning and the language selector are active, so all three
// checks on them need a change made by the page.
TEST_F(MenuPanelsTest, NewGameChosenBeforeItsPreviewRunsThePageAndStartsTheStoryInTheSameStep) {
    auto* panel = Make<game::NewGamePanel>("Menus/Panels/NewGamePanel", kNewGame);
    ASSERT_NE(panel, nullptr);
    // A marker value: finding it undefined at the end shows that the store was cleared. No frame
    // is stepped in between, so the clearing has to happen inside Trigger.
    Memory::Set("$current", "game");
    director().inMainMenu = true;
    panel->Trigger();
    EXPECT_TRUE(panel->ran);
    EXPECT_TRUE(panel->newGameSprite->GetObject().ActiveSelf());
    EXPECT_FALSE(panel->newGameWarning->ActiveSelf());
    EXPECT_FALSE(panel->languageSelector->ActiveSelf());
    EXPECT_EQ(panel->menu, nullptr) << "the picture has no menu of its own";
    // The new story has begun: input held, the store cleared, no longer at the main menu.
    EXPECT_FALSE(director().inMainMenu);
    EXPECT_TRUE(InputManager::Blocked());
    EXPECT_TRUE(Memory::IsUndefined("$current"));
}

// Only Run is called, so this covers the preview and not the choice. The picture keeps its
// inactive state from the template, the selector stays on, and the page hands its focus to the
// selector's menu.
TEST_F(MenuPanelsTest, NewGameInTheExhibitionBuildShowsTheLanguageSelectorAndItsMenu) {
    auto* panel = Make<game::NewGamePanel>("Menus/Panels/NewGamePanel", kNewGame);
    ASSERT_NE(panel, nullptr);
    director().ExpoDemo = true;
    panel->Run();
    EXPECT_TRUE(panel->ran);
    EXPECT_FALSE(panel->newGameSprite->GetObject().ActiveSelf());
    EXPECT_FALSE(panel->newGameWarning->ActiveSelf());
    EXPECT_TRUE(panel->languageSelector->ActiveSelf());
    EXPECT_EQ(panel->menu, panel->languageMenu);
}

// ---- Continue ---------------------------------------------------------------------------------------

// The page with markers for "Bar" (with a miniature) and "Street" (a marker without one).
std::string ContinueTemplate(const std::string& name, bool inGame) {
    // The panel has exactly two children, Hint and Markers, and the child counts in the tests rest
    // on that: 2 without a miniature, 3 with one. inGame is written as a bare JSON boolean, not as
    // a quoted string.
    return R"({"name": ")" + name + R"(", "components": [{"type": "ContinuePanel", "markerRoot": "Markers",
        "inGame": )" +
           (inGame ? "true" : "false") + R"(}],
        "children": [{"name": "Hint"},
                     {"name": "Markers", "children": [
                         {"name": "Bar", "components": [{"type": "MapMarker", "set": "Minis/Bar",
                                                         "displayOffset": [10, 20, 5]}]},
                         {"name": "Street"}]}]})";
}

class ContinuePanelTest : public MenuPanelsTest {
protected:
    // The path matches the "set" of the Bar marker. Here Lamp and Ghost are active and Sign is
    // not, whereas the save made below has Lamp and Sign shown and Ghost hidden, so the two
    // sources disagree on Ghost and Sign and a test can tell which one was used.
    ContinuePanelTest() {
        stage->content.Write("Minis/Bar.json", R"({"name": "Bar", "children": [{"name": "Lamp"},
            {"name": "Ghost"}, {"name": "Sign", "active": false}]})");
    }
    // A save at the bar made while "Lamp" and "Sign" were shown and "Ghost" was not.
    void SaveAtTheBar() {
        // Live objects with the names of the miniature's parts; their active states at the moment
        // of saving are what the miniature is later compared with.
        engine::Object* set = frames.Scene().CreateObject("BarLive");
        frames.Scene().CreateObject("Lamp", set);
        frames.Scene().CreateObject("Sign", set);
        frames.Scene().CreateObject("Ghost", set)->SetActive(false);
        // Has to be set before the save, since this is what ties the slot to the Bar marker.
        Memory::Set("currentSet", "Bar");
        ASSERT_TRUE(Memory::SaveGameNow("Slot0", "at the bar"));
        // The live set is removed and a frame passes before the page is made, so later lookups by
        // name can meet only the miniature's parts.
        frames.Scene().Destroy(set);
        frames.Step();
    }
    // Looks at direct children only and returns the first whose name begins with the given text,
    // so a suffix on a copied object's name does no harm. Siblings need different beginnings:
    // "Lamp" would also match "Lamp2". Returns null when nothing matches, and most callers use the
    // result without a check.
    static engine::Object* Part(const engine::Object& root, const std::string& name) {
        for (engine::Object* child : root.Children()) {
            if (child->Name().starts_with(name)) {
                return child;
            }
        }
        return nullptr;
    }
};

TEST_F(ContinuePanelTest, AtTheMainMenuTheMiniatureShowsTheMostRecentSaveAndChoosingItContinues) {
    SaveAtTheBar();
    Memory::Set("started_game", true);
    auto* panel =
        Make<game::ContinuePanel>("Menus/Panels/ContinuePanel", ContinueTemplate("ContinuePanel", false));
    ASSERT_NE(panel, nullptr);
    panel->Run();
    engine::Object* miniature = panel->_sceneDisplay.Get();
    ASSERT_NE(miniature, nullptr);
    EXPECT_EQ(miniature->Parent(), &panel->GetObject());
    // The marker's displayOffset is [10, 20, 5]. x and y come through unchanged, while z ends 40
    // lower than the marker gives it: 5 - 40 = -35.
    EXPECT_EQ(miniature->LocalPosition(), (engine::Vector3{10, 20, -35}));
    // The save's list decides what shows; the page's own parts are on again.
    EXPECT_TRUE(Part(*miniature, "Lamp")->ActiveSelf());
    // Sign is off in the miniature's template and was on in the save, and Ghost is the other way
    // round, so these two checks fail if the template's own states are kept.
    EXPECT_TRUE(Part(*miniature, "Sign")->ActiveSelf());
    EXPECT_FALSE(Part(*miniature, "Ghost")->ActiveSelf());
    EXPECT_TRUE(miniature->ActiveSelf());
    EXPECT_TRUE(Part(panel->GetObject(), "Hint")->ActiveSelf());
    EXPECT_TRUE(panel->markerRoot->ActiveSelf());
    EXPECT_TRUE(director().GetObject("Lamp").empty()) << "a preview joins no registry";
    // A second run of the same copy builds nothing more.
    panel->Run();
    EXPECT_EQ(panel->_sceneDisplay.Get(), miniature);
    // Hint, Markers and one miniature; a second miniature would make it 4.
    EXPECT_EQ(panel->GetObject().Children().size(), 3u);

    panel->Trigger();
    // The log line is the evidence that the load was started; the test ends there without stepping
    // frames to follow it.
    EXPECT_TRUE(log.Contains("----- Loading the Saved Continue"));
}

// Here the set comes from currentSet in the store and no save exists. Paused is switched on
// beforehand so that its clearing by Trigger can be seen.
TEST_F(ContinuePanelTest, InThePauseMenuTheMiniatureIsTheCurrentSetLiveAndChoosingItResumes) {
    Memory::Set("currentSet", "Bar");
    director().Paused = true;
    auto* panel = Make<game::ContinuePanel>("Menus/Panels/ContinuePanelPause",
                                            ContinueTemplate("ContinuePanelPause", true));
    ASSERT_NE(panel, nullptr);
    panel->Trigger();
    EXPECT_TRUE(panel->ran) << "chosen before its preview: it runs first";
    engine::Object* miniature = panel->_sceneDisplay.Get();
    ASSERT_NE(miniature, nullptr);
    EXPECT_FALSE(Part(*miniature, "Sign")->ActiveSelf()) << "as the template leaves it";
    // The opposite of the main-menu preview, where the same lookup has to come back empty.
    EXPECT_EQ(director().GetObject("Lamp").size(), 1u) << "the live walk registers the miniature";
    // No pause menu is open: resuming only clears the pause.
    EXPECT_FALSE(director().Paused);
    EXPECT_FALSE(log.Contains("----- Loading the Saved Continue"));
}

TEST_F(ContinuePanelTest, NoMiniatureWithoutAMarkerOrAMapMarker) {
    // The store is not cleared between cases, so a value set by one is still there for the next;
    // both in-game cases therefore set their own currentSet.
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool inGame;
    } cases[] = {
        {"no save", [] {}, false},
        {"a set without a marker", [] { Memory::Set("currentSet", "Harbour"); }, true},
        {"a marker without a map marker", [] { Memory::Set("currentSet", "Street"); }, true},
    };
    for (const auto& c : cases) {
        c.arrange();
        auto* panel = Make<game::ContinuePanel>("Menus/Panels/ContinuePanelPause",
                                                ContinueTemplate("ContinuePanelPause", c.inGame));
        ASSERT_NE(panel, nullptr) << c.name;
        // Each case writes its template to the same path, with a different inGame. Setting the
        // field on the copy keeps the case right even if the load hands back the template read
        // earlier.
        panel->inGame = c.inGame;
        panel->Run();
        EXPECT_TRUE(panel->ran) << c.name;
        EXPECT_EQ(panel->_sceneDisplay.Get(), nullptr) << c.name;
        // Hint and Markers only: nothing was added to the page.
        EXPECT_EQ(panel->GetObject().Children().size(), 2u) << c.name;
        frames.Scene().Destroy(&panel->GetObject());
        frames.Step();
    }
}

// ---- Options ----------------------------------------------------------------------------------------

const std::string kOptions =
    R"({"name": "OptionsPanel", "components": [{"type": "OptionsPanel",
    "topMenu": "Pages", "soundMenu": "Sound", "textMenu": "Display", "controlsMenu": "Controls"}],
    "children": [)" +
    Lines("Pages", R"(@OPTIONS_SOUND@|Sound\n@OPTIONS_DISPLAY@|Display\n@OPTIONS_CONTROLS@|Controls)") + "," +
    Lines("Sound", "Music") + "," + Lines("Display", "Speed", false) + "," +
    Lines("Controls", "Keys", false) + "]}";

// Checks one direction only, from the first menu to the second, comparing targets by address. A
// menu with no linkages at all counts as not linked, so tests look at both ways with two calls.
bool Links(const game::Menu& from, const game::Menu* to, game::InputFlag direction) {
    if (!from.Linkages()) {
        return false;
    }
    for (const auto& link : *from.Linkages()) {
        if (link.Target() == to && link.inputDirection == direction) {
            return true;
        }
    }
    return false;
}

TEST_F(MenuPanelsTest, OptionsShowTheSoundPageUnderTheListThatTakesTheFocus) {
    auto* panel = Make<game::OptionsPanel>("Menus/Panels/OptionsPanel", kOptions);
    ASSERT_NE(panel, nullptr);
    // Set to false first, so that finding it true afterwards is the work of Run.
    director().inOptions = false;
    panel->Run();
    EXPECT_TRUE(panel->ran);
    EXPECT_TRUE(director().inOptions);
    EXPECT_EQ(panel->menu, panel->topMenu);
    EXPECT_TRUE(panel->topMenu->selectOnDpad);
    EXPECT_TRUE(panel->topMenu->reselectOnPush);
    EXPECT_TRUE(panel->soundMenu->GetObject().ActiveSelf());
    EXPECT_FALSE(panel->textMenu->GetObject().ActiveSelf());
    EXPECT_TRUE(Links(*panel->topMenu, panel->soundMenu, game::InputFlag::DOWN));
    EXPECT_TRUE(Links(*panel->soundMenu, panel->topMenu, game::InputFlag::UP));
    // The handler outlives the list's own start.
    frames.Step();
    ASSERT_TRUE(panel->topMenu->OnSelection);
    // One item for each of the three lines of the Pages text, counted after a frame has let the
    // list start.
    EXPECT_EQ(panel->topMenu->menuItems.size(), 3u);
}

// Two choices in a row, so that the second has to undo the first as well as the opening Sound
// page. The handler is called directly with whole lines as they stand in the list, key, bar and
// word included.
TEST_F(MenuPanelsTest, OptionsControlsThenDisplayLeavesOnlyDisplayShownAndLinkedUnderTheList) {
    auto* panel = Make<game::OptionsPanel>("Menus/Panels/OptionsPanel", kOptions);
    ASSERT_NE(panel, nullptr);
    panel->Run();
    frames.Step();
    panel->topMenu->OnSelection("@OPTIONS_CONTROLS@|Controls");
    panel->topMenu->OnSelection("@OPTIONS_DISPLAY@|Display");
    EXPECT_TRUE(panel->textMenu->GetObject().ActiveSelf());
    EXPECT_FALSE(panel->soundMenu->GetObject().ActiveSelf());
    EXPECT_FALSE(panel->controlsMenu->GetObject().ActiveSelf());
    ASSERT_TRUE(panel->topMenu->Linkages());
    // Choosing a page replaces the list's link instead of adding to it; if links piled up, Sound
    // and Controls would still be reachable downwards and the count would be above 1.
    EXPECT_EQ(panel->topMenu->Linkages()->size(), 1u);
    EXPECT_TRUE(Links(*panel->topMenu, panel->textMenu, game::InputFlag::DOWN));
    EXPECT_TRUE(Links(*panel->textMenu, panel->topMenu, game::InputFlag::UP));
    // The pages left behind must also lose their way up to the list, or a hidden page would still
    // be linked to it.
    for (const TextMenu* page : {panel->soundMenu, panel->controlsMenu}) {
        EXPECT_FALSE(Links(*page, panel->topMenu, game::InputFlag::UP));
    }
}

TEST_F(MenuPanelsTest, OptionsLinesChooseTheirPageByNameInTheLanguageAndOthersNone) {
    // Each row gives a language, a line and the page it should choose, with null for none. A key
    // counts by its translation, so @OPTIONS_CONTROLS@ finds Controls in English, and a leading
    // tag is ignored. Words of another language find nothing: "Display" fails in Japanese and "表示"
    // in English. In Spanish the bare key finds no page, yet the same key followed by |Sound does.
    const struct {
        LocalizationCode language;
        const char* line;
        const char* page;
    } cases[] = {
        {LocalizationCode::EN, "Sound", "Sound"},
        {LocalizationCode::EN, "@OPTIONS_CONTROLS@", "Controls"},
        {LocalizationCode::EN, "<playSound name=x>Display", "Display"},
        {LocalizationCode::JP, "サウンド", "Sound"},
        {LocalizationCode::JP, "操作", "Controls"},
        {LocalizationCode::JP, "@OPTIONS_DISPLAY@", "Display"},
        {LocalizationCode::JP, "Display", nullptr},
        {LocalizationCode::ES, "@OPTIONS_SOUND@|Sound", "Sound"},
        {LocalizationCode::ES, "@OPTIONS_SOUND@", nullptr},
        {LocalizationCode::EN, "表示", nullptr},
        {LocalizationCode::EN, "Volume", nullptr},
        {LocalizationCode::EN, "", nullptr},
    };
    // Tab-separated: the first row names the language columns and the first column holds the keys.
    // The sheet is loaded before the page runs.
    LanguageManager::LoadSheet("@LANGUAGE_ID@\ten\tjp\tes\n"
                               "@OPTIONS_SOUND@\tSound\tサウンド\tSonido\n"
                               "@OPTIONS_DISPLAY@\tDisplay\t表示\tPantalla\n"
                               "@OPTIONS_CONTROLS@\tControls\t操作\tControles\n");
    auto* panel = Make<game::OptionsPanel>("Menus/Panels/OptionsPanel", kOptions);
    ASSERT_NE(panel, nullptr);
    panel->Run();
    for (const auto& c : cases) {
        // The language changes after Run, so PageOfLine has to go by the language at the time of
        // the call and not by the one the page was opened in.
        LanguageManager::SetLocalization(c.language);
        const TextMenu* page = panel->PageOfLine(c.line);
        // A null page is turned into the word "none" on both sides, so one string comparison
        // covers found and not found. The names compared are those of the child objects in
        // kOptions.
        EXPECT_EQ(page != nullptr ? page->GetObject().Name() : "none", c.page != nullptr ? c.page : "none")
            << c.line;
    }
    // A line that names no page changes nothing.
    LanguageManager::SetLocalization(LocalizationCode::EN);
    panel->topMenu->OnSelection("Volume");
    EXPECT_TRUE(panel->soundMenu->GetObject().ActiveSelf());
    EXPECT_TRUE(Links(*panel->topMenu, panel->soundMenu, game::InputFlag::DOWN));
}

// ---- Back to the main menu --------------------------------------------------------------------------

TEST_F(MenuPanelsTest, MainMenuPanelStartsTheFadeAtOnceToTheMenuOfTheLanguage) {
    // Both menu templates have a root named "Menu", so one lookup serves both languages. Only the
    // path written for the current language in this pass shows which template the page should ask
    // for.
    for (const auto& [language, menu] : {std::pair{LocalizationCode::EN, "Menus/MainMenu"},
                                         std::pair{LocalizationCode::JP, "Menus/JPMainMenu"}}) {
        LanguageManager::SetLocalization(language);
        stage->content.Write(std::string(menu) + ".json", R"({"name": "Menu"})");
        auto* panel = Make<game::MainMenuPanel>(
            "Menus/Panels/MainMenuPanel",
            R"({"name": "MainMenuPanel", "components": [{"type": "MainMenuPanel"}]})");
        ASSERT_NE(panel, nullptr);
        // The first pass leaves this true, so it is reset for the check after the loop to mean
        // something in the second.
        director().inMainMenu = false;
        panel->Trigger();
        EXPECT_TRUE(InputManager::Blocked()) << menu;
        // Goes on until input is free and the menu exists, since either may come first. Pending
        // loads are finished before each frame, so the count does not depend on loading speed, and
        // the limit of 240 ends the loop if the menu never appears.
        for (int i = 0; i < 240 && (InputManager::Blocked() || frames.Scene().Find("Menu") == nullptr); ++i) {
            stage->content.Resources().WaitForPending();
            frames.Step();
        }
        EXPECT_TRUE(director().inMainMenu) << menu;
        EXPECT_NE(frames.Scene().Find("Menu"), nullptr) << menu;
        EXPECT_FALSE(InputManager::Blocked()) << menu << ": input comes back";
        // The shown menu is removed, otherwise the Japanese pass would find the English one and
        // leave its loop too early.
        if (engine::Object* shown = frames.Scene().Find("Menu")) {
            frames.Scene().Destroy(shown);
            frames.Step();
        }
    }
}

// Warning starts inactive and JPWarning active, which is already the Japanese result, so for the
// other languages the page has to flip both. The two menus are both called Lines and are told
// apart by their parent in the path.
const std::string kSwitch = R"({"name": "MainMenuPanelSwitch", "components": [{"type": "MainMenuPanelSwitch",
    "mainMenuWarning": "Warning", "JPmainMenuWarning": "JPWarning", "warningMenu": "Warning/Lines",
    "JPwarningMenu": "JPWarning/Lines"}],
    "children": [{"name": "Warning", "active": false, "children": [)" +
                            Lines("Lines", R"(<mainMenu>Yes\nNo|back)") + R"(]},
                 {"name": "JPWarning", "children": [)" +
                            Lines("Lines", R"(<mainMenu>はい\nいいえ|back)") + "]}]}";

// Spanish is included to show that a language other than Japanese gets the plain warning, just as
// English does.
TEST_F(MenuPanelsTest, TheSwitchVariantOnlyShowsTheWarningOfTheLanguageWithItsMenu) {
    for (const LocalizationCode language :
         {LocalizationCode::EN, LocalizationCode::JP, LocalizationCode::ES}) {
        LanguageManager::SetLocalization(language);
        auto* panel = Make<game::MainMenuPanelSwitch>("Menus/Panels/MainMenuPanelSwitch", kSwitch);
        ASSERT_NE(panel, nullptr);
        panel->Trigger();
        const bool japanese = language == LocalizationCode::JP;
        EXPECT_TRUE(panel->ran);
        EXPECT_EQ(panel->mainMenuWarning->ActiveSelf(), !japanese);
        EXPECT_EQ(panel->JPmainMenuWarning->ActiveSelf(), japanese);
        EXPECT_EQ(panel->menu, japanese ? panel->JPwarningMenu : panel->warningMenu);
        // A few frames pass so that a fade begun late would also be noticed, not only one begun
        // inside Trigger.
        frames.Step(5);
        EXPECT_FALSE(InputManager::Blocked()) << "no fade until the warning's yes";
        frames.Scene().Destroy(&panel->GetObject());
        frames.Step();
    }
}

// ---- The two-menu save page -------------------------------------------------------------------------

TEST_F(MenuPanelsTest, TheSavePageShowsThePauseOrTheMainMenuPairAndItsMenuTakesTheFocus) {
    // The two frames start hidden and the four pause and main-menu objects start shown, so the
    // page has to switch the frames on and the pair that does not apply off.
    const std::string page = R"({"name": "VitaSavePanel", "components": [{"type": "VitaSavePanel",
        "frameL": "L", "frameR": "R", "pauseMenu": "PauseHint", "mainMenu": "MainHint",
        "pauseTextMenu": "PauseLines", "mainTextMenu": "MainLines"}],
        "children": [{"name": "L", "active": false, "components": [{"type": "TazzleSprite"}]},
                     {"name": "R", "active": false, "components": [{"type": "TazzleSprite"}]},
                     {"name": "PauseHint"}, {"name": "MainHint"}, )" +
                             Lines("PauseLines", "Save") + "," + Lines("MainLines", "Load") + "]}";
    for (const bool paused : {true, false}) {
        // Paused has to be set before Trigger, because it decides which pair is shown and which
        // menu becomes the page's own.
        director().Paused = paused;
        auto* panel = Make<game::VitaSavePanel>("Menus/Panels/VitaSavePanel", page);
        ASSERT_NE(panel, nullptr);
        panel->Trigger();
        EXPECT_TRUE(panel->ran);
        EXPECT_TRUE(panel->frameL->GetObject().ActiveSelf());
        EXPECT_TRUE(panel->frameR->GetObject().ActiveSelf());
        EXPECT_EQ(panel->pauseMenu->ActiveSelf(), paused);
        EXPECT_EQ(panel->pauseTextMenu->GetObject().ActiveSelf(), paused);
        EXPECT_EQ(panel->mainMenu->ActiveSelf(), !paused);
        EXPECT_EQ(panel->mainTextMenu->GetObject().ActiveSelf(), !paused);
        EXPECT_EQ(panel->menu, paused ? panel->pauseTextMenu : panel->mainTextMenu);
        frames.Scene().Destroy(&panel->GetObject());
        frames.Step();
    }
}

// ---- Quit and warp ----------------------------------------------------------------------------------

const char* const kQuit = R"({"name": "QuitPanel", "components": [{"type": "QuitPanel", "image": "Picture",
    "anim": "idle", "quitSprite": "Picture"}],
    "children": [{"name": "Picture", "components": [{"type": "TazzleSprite"}]}]})";

TEST_F(MenuPanelsTest, QuitWithoutTheWarpRunsAsAnyPageAndItsChoiceDoesNothing) {
    auto* panel = Make<game::QuitPanel>("Menus/Panels/QuitPanel", kQuit);
    ASSERT_NE(panel, nullptr);
    // A marker in the store: still finding "game" after the frames below shows that the choice
    // cleared nothing.
    Memory::Set("$current", "game");
    panel->Trigger();
    EXPECT_TRUE(panel->ran);
    // "idle" is the anim given in the template; with the warp enabled the same sprite gets "WARP"
    // instead.
    EXPECT_EQ(panel->quitSprite->lastAnimation, "idle");
    frames.Step(10);
    EXPECT_EQ(Memory::Get("$current", "").Text(), "game");
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_FALSE(engine::Platform::QuitRequested()) << "the quit is its text menu's line";
}

// With the warp on, ran stays false after Run and after Trigger alike, so it cannot be used here
// to tell whether the page was shown.
TEST_F(MenuPanelsTest, QuitWithTheWarpPlaysWarpStaysUnrunAndChoosingItSetsUpTheWarp) {
    auto* panel = Make<game::QuitPanel>("Menus/Panels/QuitPanel", kQuit);
    ASSERT_NE(panel, nullptr);
    director().WarpEnabled = true;
    Memory::Set("$current", "game");
    panel->Run();
    EXPECT_EQ(panel->quitSprite->lastAnimation, "WARP");
    EXPECT_FALSE(panel->ran);
    panel->Trigger();
    EXPECT_FALSE(panel->ran);
    EXPECT_TRUE(Memory::IsUndefined("$current")) << "the warp starts from a cleared store";
    // The value arrives only after some frames, and a missing one reads as the empty default,
    // which keeps the loop going. After at most 400 frames it stops, so the check that follows is
    // what tells success from running out of frames.
    for (int i = 0; i < 400 && Memory::Get("$use_warp", "").Text() != "true"; ++i) {
        stage->content.Resources().WaitForPending();
        frames.Step();
    }
    EXPECT_EQ(Memory::Get("$use_warp", "").Text(), "true");
}

} // namespace
