// Cutscenes and pause on a small stage of the test's own: whether a pause may open in each state of
// the stage, the two presses that skip a cutscene and the prompt's window, the cutscene routine's
// steps (and how it ends when skipped, when its reference is broken, after a game over), and the
// pause and unpause routines with the GUI's doors, the pause menu and the dialogue menu.
#include "src/dialogue/DialogManager.h"
#include "src/dialogue/Typewriter.h"
#include "src/flow/DoorWidget.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/Game.h"
#include "src/flow/PanelMenu.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputEvent.h"
#include "src/input/InputManager.h"
#include "src/menus/InventoryMenu.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"
#include "src/ui/TextMenu.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::InputEvent;
using game::InputFlag;
using game::InputManager;
using game::Memory;
using game::MenuManager;
using game::SceneManager;

// A layout with a dialogue box and door shutters (placed closed, 90 units apart when open).
constexpr const char* kGuiFields = R"(, "dialogTypewriter": "DialogBox", "dialogMenu": "DialogBox/DialogMenu",
    "doors": "Doors", "offset": [4, 2])";
constexpr const char* kDialogBox = R"({"name": "DialogBox", "components": [{"type": "Typewriter",
    "portraitTextObject": "DialogBox/DialogText"}], "children": [
    {"name": "DialogText", "components": [{"type": "TazzleText"}]},
    {"name": "DialogMenu", "components": [{"type": "TazzleText"}, {"type": "TextMenu",
     "textObject": "DialogBox/DialogMenu"}]}]})";
constexpr const char* kDoors =
    R"({"name": "Doors", "components": [{"type": "DoorWidget", "upper": "Doors/Upper",
    "offset": 90, "animTime": 0.2}], "children": [{"name": "Upper"}]})";

// The least pause menu: no tabs, and a default panel whose text menu has the resume line.
std::string PauseMenuTemplate(const std::string& name) {
    return R"({"name": ")" + name + R"(", "position": [0, 0, -5], "components": [
        {"type": "PanelMenu", "pauseMenu": true, "defaultPanel": "Panel"}],
        "children": [{"name": "Panel", "components": [{"type": "Panel", "menu": "Panel/Lines"}],
        "children": [{"name": "Lines", "components": [{"type": "TazzleText", "text": "<unpause>Resume"},
        {"type": "TextMenu"}]}]}]})";
}

class CutscenePauseTest : public testsupport::StateFixture {
protected:
    CutscenePauseTest() {
        game::RegisterComponents();
        InputManager::SetBlocked(false);
        services.emplace(frames.Scene());
        stage.emplace(frames.Scene());
        stage->WriteSet("Bar", R"({"name": "Lamp", "components": [{"type": "SetTag"}]})");
        for (const char* layout : {"DefaultGUILeft", "JPGUILeft"}) {
            stage->WriteGui(layout, kGuiFields, std::string(", ") + kDialogBox + ", " + kDoors);
        }
        stage->content.Write("Menus/PauseMenu.json", PauseMenuTemplate("PauseMenu"));
        stage->content.Write("Menus/JPPauseMenu.json", PauseMenuTemplate("JPPauseMenu"));
        WriteCutscene("Test", "<show target=PieceA><set $setupRan=true>",
                      "Hello.<set $rootRan=true><endDialog>");
        frames.Step();
        director().TransitionsFadeTime = 0;
        director().TitleCardFadeTime = 0;
    }
    ~CutscenePauseTest() override {
        services.reset();
        game::StopServices();
        InputManager::SetBlocked(false);
        game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
    }

    static SceneManager& director() { return SceneManager::Instance(); }

    // A cutscene folder: its reference naming two pieces, the pieces, the cutscene GUIs and the
    // dialogue file with its "setup" and "Root" passages.
    void WriteCutscene(const std::string& path, const std::string& setup, const std::string& root) {
        const std::string folder = "Cutscenes/" + path;
        stage->content.Write(folder + "/reference.json",
                             R"({"name": "reference", "components": [{"type": "CutsceneReference",
                                "cutsceneObjects": [")" +
                                 folder + R"(/PieceA", ")" + folder + R"(/PieceB"]}]})");
        for (const char* piece : {"PieceA", "PieceB"}) {
            stage->content.Write(folder + "/" + piece + ".json",
                                 std::string(R"({"name": ")") + piece +
                                     R"(", "components": [{"type": "TazzleSprite"}]})");
        }
        for (const char* gui : {"CutsceneGUI", "JPCutsceneGUI"}) {
            stage->content.Write(std::string("GUIs/") + gui + ".json",
                                 std::string(R"({"name": ")") + gui +
                                     R"(", "components": [{"type": "GUIObjects",
                                 "dialogTypewriter": "DialogBox", "dialogMenu": "DialogBox/DialogMenu"}],
                                 "children": [{"name": "quitCutscene", "active": false}, )" +
                                     kDialogBox + "]}");
        }
        for (const char* language : {"en", "jp"}) {
            stage->content.Write(std::string("Dialogs/") + language + "/" + folder + ".txt",
                                 ":: setup\n" + setup + "\n:: Root\n" + root + "\n");
        }
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            stage->content.Resources().WaitForPending();
            frames.Step();
        }
    }
    // Steps until the condition holds (at most limit frames); whether it came.
    bool StepUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }
    void LoadBar() {
        director().LoadSet("Bar", false, true, nullptr, nullptr);
        ASSERT_TRUE(StepUntil(
            [] { return Memory::Get("currentSet", "").Text() == "Bar" && !InputManager::Blocked(); }));
        Step();
    }
    std::vector<std::string> StageNames() const {
        std::vector<std::string> names;
        for (const engine::Object* child : stage->sceneRoot->Children()) {
            if (!child->IsDestroyed()) {
                names.push_back(child->Name());
            }
        }
        return names;
    }
    engine::Object* OnStage(const std::string& name) const {
        for (engine::Object* child : stage->sceneRoot->Children()) {
            if (!child->IsDestroyed() && child->Name() == name) {
                return child;
            }
        }
        return nullptr;
    }
    // A menu of its own on the stack's top, on an object of that name.
    game::Menu* PushMenuNamed(const std::string& name) {
        game::Menu* menu = frames.Scene().CreateObject(name)->AddComponent<game::Menu>();
        MenuManager::PushMenu(menu);
        return menu;
    }
    void Press(InputFlag flags) { director().SendInput(InputEvent(flags)); }

    test::FrameStepper frames;
    std::optional<testsupport::RunningServices> services;
    std::optional<test::SetStage> stage;
};

// ---- May a pause open now ----------------------------------------------------------------------------

TEST_F(CutscenePauseTest, GameplayMenuActiveAnswersForEachStateOfTheStage) {
    LoadBar();
    game::Menu* setMenu = director().setMenu.Get();
    ASSERT_NE(setMenu, nullptr);
    game::TextMenu* dialogMenu = game::DialogManager::Instance().DialogMenu();
    ASSERT_NE(dialogMenu, nullptr);
    game::InventoryMenu* inventory =
        frames.Scene().CreateObject("Inventory")->AddComponent<game::InventoryMenu>();
    const InputEvent pause(InputFlag::PAUSE);
    const InputEvent back(InputFlag::PAUSE | InputFlag::BACK);

    struct Case {
        const char* state;
        std::function<void()> arrange;
        const InputEvent* event;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"the set menu on top", [&] { MenuManager::PushMenu(setMenu); }, &pause, true},
        {"the dialogue menu on top", [&] { MenuManager::PushMenu(dialogMenu); }, &pause, true},
        {"the in-game text menu on top", [&] { MenuManager::PushMenu(director()._mainMenu.Get()); }, &pause,
         true},
        {"no event at all", [&] { MenuManager::PushMenu(setMenu); }, nullptr, true},
        {"a glyph screen on top", [&] { PushMenuNamed("GlyphScreen"); }, &pause, true},
        {"a chase screen on top", [&] { PushMenuNamed("TaxiChaseWidget"); }, &pause, true},
        {"another screen on top", [&] { PushMenuNamed("Jukebox"); }, &pause, false},
        {"the pause menu on top", [&] { PushMenuNamed("PauseMenu"); }, &pause, false},
        {"no GUI layout", [&] { director().guiObjects = {}; }, &pause, false},
        {"pausing blocked by the story", [&] { Memory::Set("$block_pause", true); }, &pause, false},
        {"the inventory shown",
         [&] {
             inventory->isVisible = true;
             director().inventoryMenu = inventory;
         },
         &pause, false},
        {"a keyboard open", [&] { director().KeyboardActive = true; }, &pause, false},
        {"the set menu under d-pad control, a pure pause",
         [&] {
             MenuManager::PushMenu(setMenu);
             InputManager::Instance().DPad = true;
         },
         &pause, true},
        {"the set menu under d-pad control, a back",
         [&] {
             MenuManager::PushMenu(setMenu);
             InputManager::Instance().DPad = true;
         },
         &back, false},
    };
    engine::Ref<game::GUIObjects> gui = director().guiObjects;
    for (const Case& c : cases) {
        Step();
        director().guiObjects = gui;
        Memory::Set("$block_pause", false);
        director().inventoryMenu = {};
        inventory->isVisible = false;
        director().KeyboardActive = false;
        InputManager::Instance().DPad = false;
        c.arrange();
        EXPECT_EQ(director().GameplayMenuActive(c.event), c.expected) << c.state;
        EXPECT_FALSE(director().GameplayMenuActive(c.event)) << c.state << ": asked again in the same frame";
    }
    InputManager::Instance().DPad = false;
}

// ---- The skip presses and the prompt's window ------------------------------------------------------

TEST_F(CutscenePauseTest, TwoPressesSkipOnlyWhenTheSecondComesBetweenAFifthOfASecondAndThreeSeconds) {
    engine::Object* prompt = frames.Scene().CreateObject("quitCutscene", stage->sceneRoot);
    prompt->SetActive(false);
    director().BuildSetLists(stage->sceneRoot, false, nullptr);
    director().SetPlayingCutscene(true);

    struct Case {
        const char* what;
        double secondPressAfter; // < 0: no second press
        bool skips;
    };
    for (const Case& c : {Case{"a second press 0.1 s later", 0.1, false}, Case{"one 1 s later", 1.0, true},
                          Case{"one 2.9 s later", 2.9, true}, Case{"none", -1, false}}) {
        director()._killCutscene = false;
        Press(InputFlag::TAP);
        Step();
        EXPECT_TRUE(director().quitCutscene) << c.what;
        EXPECT_TRUE(prompt->ActiveSelf()) << c.what << ": the prompt shows";
        if (c.secondPressAfter >= 0) {
            frames.StepSeconds(c.secondPressAfter);
            Press(InputFlag::SELECT);
        }
        EXPECT_EQ(director()._killCutscene, c.skips) << c.what;
        Step(200);
        EXPECT_FALSE(director().quitCutscene) << c.what << ": the prompt is down again";
        EXPECT_FALSE(prompt->ActiveSelf()) << c.what;
        EXPECT_FLOAT_EQ(director().quitCutsceneTimer, 3.0f) << c.what << ": the next prompt starts fresh";
    }

    // Only presses count, only while a cutscene plays and may be skipped.
    director()._killCutscene = false;
    Press(InputFlag::MOVE | InputFlag::HOLD);
    EXPECT_FALSE(director().quitCutscene);
    director().cutsceneInputBlock = true;
    Press(InputFlag::PAUSE);
    EXPECT_FALSE(director().quitCutscene);
    director().cutsceneInputBlock = false;
    director().SetPlayingCutscene(false);
    Press(InputFlag::BACK);
    EXPECT_FALSE(director().quitCutscene);
}

// ---- The cutscene ----------------------------------------------------------------------------------

TEST_F(CutscenePauseTest, ACutsceneReplacesTheStagePlaysItsDialogueAndThenRunsTheCallbackOnce) {
    LoadBar();
    stage->content.Write("Dialogs/en/Bar.txt", ":: Root\nA bar.\n");
    game::DialogManager::Instance().GetDialogAsset("Dialogs/en/Bar");
    Memory::Set("currDialog", "Bar");
    int calls = 0;
    bool blockedAtCallback = false;
    director().LaunchCutscene("Test", [&] {
        ++calls;
        blockedAtCallback = InputManager::Blocked();
    });
    EXPECT_TRUE(InputManager::Blocked());
    EXPECT_TRUE(director().CutsceneRunning());
    ASSERT_TRUE(StepUntil([&] { return director().PlayingCutscene(); }));
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"reference", "PieceA", "PieceB", "CutsceneGUI"}));
    EXPECT_TRUE(OnStage("PieceA")->ActiveSelf()) << "the setup passage showed it";
    EXPECT_FALSE(OnStage("PieceB")->ActiveSelf()) << "pieces start hidden";
    EXPECT_EQ(Memory::Get("$setupRan", "").Text(), "true");
    EXPECT_EQ(game::DialogManager::Instance().CachedFileCount(), 1u)
        << "only the cutscene's own file is cached";
    EXPECT_EQ(Memory::Get("currDialog", "").Text(), "Bar") << "the cutscene leaves the node variables";

    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Memory::Get("$rootRan", "").Text(), "true");
    EXPECT_FALSE(director().PlayingCutscene());
    EXPECT_FALSE(director().CutsceneRunning());
    EXPECT_TRUE(blockedAtCallback) << "the callback's set load gives input back";
    EXPECT_TRUE(log.Contains("--- cutscene Test ended")) << log.All();
}

TEST_F(CutscenePauseTest, ASkippedCutsceneStopsItsScriptAndStillRunsTheCallback) {
    WriteCutscene("Long", "", "First page.<add delay=100><set $late=true>Never.<endDialog>");
    int calls = 0;
    director().LaunchCutscene("Long", [&] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return director().PlayingCutscene(); }));
    Step(5);
    Press(InputFlag::TAP);
    Step(30);
    EXPECT_EQ(calls, 0) << "one press only shows the prompt";
    Press(InputFlag::TAP);
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(director().PlayingCutscene());
    EXPECT_FALSE(director()._killCutscene);
    EXPECT_FALSE(director().quitCutscene) << "the prompt went with the cutscene";
    game::Typewriter* printer = game::DialogManager::Instance().dialogTypewriter.Get();
    ASSERT_NE(printer, nullptr);
    EXPECT_FALSE(printer->Active());
    EXPECT_EQ(MenuManager::ActiveMenu(), nullptr) << "the dialogue menu left the stack";
    Step(400);
    EXPECT_EQ(Memory::Get("$late", "unset").Text(), "unset") << "nothing more of the skipped script ran";

    // The next cutscene's first press shows the prompt rather than skipping.
    director().LaunchCutscene("Long", [&] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return director().PlayingCutscene(); }));
    Press(InputFlag::TAP);
    Step(3);
    EXPECT_TRUE(director().quitCutscene);
    EXPECT_FALSE(director()._killCutscene);
}

TEST_F(CutscenePauseTest, AGameOverCutsceneRunsWithInputReleasedAndCannotBeSkipped) {
    InputManager::SetBlocked(true);
    director().gameOver = true;
    director().cutsceneInputBlock = true;
    director().LaunchCutscene("Test", [] {});
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_FALSE(director().gameOver) << "the start consumed it";
    ASSERT_TRUE(StepUntil([&] { return director().PlayingCutscene(); }));
    Press(InputFlag::TAP);
    EXPECT_FALSE(director().quitCutscene);
    director().cutsceneInputBlock = false;
}

TEST_F(CutscenePauseTest, JapaneseCutscenesUseTheJapaneseGui) {
    game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    director().LaunchCutscene("Test", [] {});
    ASSERT_TRUE(StepUntil([&] { return director().PlayingCutscene(); }));
    EXPECT_NE(OnStage("JPCutsceneGUI"), nullptr);
    EXPECT_EQ(OnStage("CutsceneGUI"), nullptr);
}

TEST_F(CutscenePauseTest, ABrokenOrMissingCutsceneEndsAtOnceAndItsCallbackStillRuns) {
    stage->content.Write("Cutscenes/NoReference/reference.json", R"({"name": "reference"})");
    for (const char* path : {"NoReference", "Nowhere"}) {
        bool called = false;
        director().LaunchCutscene(path, [&] { called = true; });
        EXPECT_TRUE(StepUntil([&] { return called; })) << path;
        EXPECT_FALSE(director().PlayingCutscene()) << path;
    }
    EXPECT_TRUE(
        log.Contains("--- cutscene NoReference: Cutscenes/NoReference/reference has no CutsceneReference"))
        << log.All();
}

TEST_F(CutscenePauseTest, ACutsceneStartedBySetupTakesTheStageFromTheSetLoad) {
    stage->WriteSetup("Bar", ":: Setup\n<runCutscene name=Test macro=$after><endDialog>\n");
    Memory::Set("$after", "<set $afterRan=true>");
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    ASSERT_TRUE(StepUntil([] { return Memory::Get("$afterRan", "").Text() == "true"; }));
    EXPECT_TRUE(InputManager::Blocked()) << "the set load left input to the cutscene's follow-up";
    EXPECT_TRUE(log.Contains("--- set Bar: its setup started a cutscene, which takes the stage"))
        << log.All();
    EXPECT_FALSE(log.Contains("--- set Bar loaded")) << log.All();
}

// ---- Pausing -------------------------------------------------------------------------------------------

TEST_F(CutscenePauseTest, PauseAndUnpauseRunTheirStepsAndGiveBackTheStageAsItWas) {
    LoadBar();
    game::GUIObjects* gui = director().guiObjects.Get();
    ASSERT_NE(gui, nullptr);
    game::DoorWidget* doors = gui->doors;
    ASSERT_NE(doors, nullptr);
    game::Menu* before = MenuManager::ActiveMenu();
    engine::Object& dialogMenuObject = gui->dialogMenu->GetObject();

    director().PauseGame();
    EXPECT_TRUE(director().Paused);
    EXPECT_TRUE(InputManager::Blocked());
    EXPECT_FALSE(dialogMenuObject.ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return doors->close; })) << "the doors close first";
    EXPECT_EQ(OnStage("PauseMenu"), nullptr) << "the menu loads behind closed doors";
    ASSERT_TRUE(StepUntil([&] { return director().PauseMenu && !InputManager::Blocked(); }));
    game::PanelMenu* menu = director().PauseMenu.Get();
    EXPECT_TRUE(menu->ran);
    EXPECT_FALSE(doors->shouldClose) << "the doors opened on the menu";
    EXPECT_EQ(menu->GetObject().LocalPosition().x, 4) << "moved by the layout's offset";
    EXPECT_EQ(menu->GetObject().LocalPosition().y, 2);
    ASSERT_NE(MenuManager::ActiveMenu(), nullptr);
    EXPECT_EQ(MenuManager::ActiveMenu()->GetObject().Name(), "PauseMenu") << "the focus is on the tab row";
    EXPECT_TRUE(log.Contains("--- game paused"));

    director().PauseGame();
    Step(2);
    EXPECT_EQ(StageNames().size(), 4u) << "a second pause request opens nothing more";

    director().UnpauseGame();
    ASSERT_TRUE(StepUntil([&] { return !director().Paused; }));
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_FALSE(director().PauseMenu);
    Step();
    EXPECT_EQ(OnStage("PauseMenu"), nullptr);
    EXPECT_TRUE(dialogMenuObject.ActiveSelf());
    EXPECT_FALSE(doors->close) << "open again, as before the pause";
    EXPECT_EQ(MenuManager::ActiveMenu(), before);
}

TEST_F(CutscenePauseTest, DoorsClosedBeforeThePauseStayClosedAfterIt) {
    LoadBar();
    game::DoorWidget* doors = director().guiObjects->doors;
    doors->Close(true);
    director().PauseGame();
    ASSERT_TRUE(StepUntil([&] { return director().PauseMenu && !InputManager::Blocked(); }));
    EXPECT_TRUE(director()._doorsClosedOnPause);
    director().UnpauseGame();
    ASSERT_TRUE(StepUntil([&] { return !director().Paused; }));
    Step(60);
    EXPECT_TRUE(doors->close);
    EXPECT_TRUE(doors->shouldClose);
}

TEST_F(CutscenePauseTest, ThePauseKeyInThePauseMenuUnpausesAndTheButtonToggles) {
    LoadBar();
    director().PauseButton();
    ASSERT_TRUE(StepUntil([&] { return director().PauseMenu && !InputManager::Blocked(); }));
    director().PauseMenu->HandleInput(InputEvent(InputFlag::PAUSE));
    ASSERT_TRUE(StepUntil([&] { return !director().Paused; }));
    EXPECT_FALSE(InputManager::Blocked());

    Memory::Set("$block_pause", true);
    director().PauseButton();
    Step(60);
    EXPECT_FALSE(director().Paused) << "the story blocks the button";
    Memory::Set("$block_pause", false);
    director().PauseButton();
    ASSERT_TRUE(StepUntil([&] { return director().PauseMenu && !InputManager::Blocked(); }));
    director().PauseButton();
    ASSERT_TRUE(StepUntil([&] { return !director().Paused; }));
}

TEST_F(CutscenePauseTest, WithoutALayoutThePauseSkipsTheDoorsAndInJapaneseLoadsTheJapaneseMenu) {
    game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    director().PauseGame();
    ASSERT_TRUE(StepUntil([&] { return director().PauseMenu && !InputManager::Blocked(); }));
    EXPECT_NE(OnStage("JPPauseMenu"), nullptr);
    director().UnpauseGame();
    ASSERT_TRUE(StepUntil([&] { return !director().Paused; }));
    EXPECT_FALSE(InputManager::Blocked());
}

TEST_F(CutscenePauseTest, APauseMenuThatCannotLoadLeavesTheGameRunning) {
    LoadBar();
    stage->content.Write("Menus/PauseMenu.json", R"({"name": "PauseMenu"})");
    director().PauseGame();
    ASSERT_TRUE(StepUntil([&] { return !director().Paused; }));
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_TRUE(director().guiObjects->dialogMenu->GetObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("--- the pause menu could not be loaded; the game goes on")) << log.All();
    // Without a menu open an unpause only clears the flag.
    director().Paused = true;
    director().UnpauseGame();
    EXPECT_FALSE(director().Paused);
}

} // namespace
