// The title screen's timings on a hand-made layout (the pieces without art), the one way out it
// takes when a press and the time-out meet, the loading typer's states, and the three key codes.
#include "src/flow/StartMenu.h"
#include "src/flow/CheatManager.h"
#include "src/flow/Game.h"
#include "src/flow/LoadingTyper.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Object.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using game::InputManager;
using game::Memory;
using game::SceneManager;
using game::StartMenu;

// Puts a title screen on a stage and measures its course by the lines it logs. Input blocking is
// static, so it is released both before and after a test.
class StartMenuTest : public testsupport::StateFixture {
protected:
    StartMenuTest() {
        game::RegisterComponents();
        InputManager::SetBlocked(false);
        services.emplace(frames.Scene());
        stage.emplace(frames.Scene());
        frames.Step();
        // The version line on the title screen is built from this string, so it has to be set
        // before a menu is made.
        SceneManager::Instance().VersionString = "0.1";
    }
    ~StartMenuTest() override {
        services.reset();
        game::StopServices();
        InputManager::SetBlocked(false);
    }

    // Builds the menu under the stage's scene root and fills in its pieces by hand. No frame is
    // stepped here, so the menu starts with all of them in place.
    StartMenu* MakeTitleScreen() {
        engine::Object* root = frames.Scene().CreateObject("StartMenu", stage->sceneRoot);
        const auto piece = [&](const char* name) {
            engine::Object* object = frames.Scene().CreateObject(name, root);
            // The pieces begin hidden; it is the menu's job to switch them on when their moment
            // comes.
            object->SetActive(false);
            return object;
        };
        auto* menu = root->AddComponent<StartMenu>();
        menu->Title7731Main = piece("Title")->AddComponent<game::TazzleSprite>();
        menu->Title7731Secondary = piece("Back")->AddComponent<game::TazzleSprite>();
        menu->Zarvo = piece("Zarvo")->AddComponent<game::TazzleSprite>();
        menu->VYNZarvo = piece("VYN")->AddComponent<game::TazzleSprite>();
        menu->FlashMesh = piece("Flash")->AddComponent<game::TazzleSprite>();
        // The cover is made without the helper because it has to be active from the start: it
        // hides the lines beneath it until it fades.
        menu->CopyMesh = frames.Scene().CreateObject("Cover", root)->AddComponent<game::TazzleSprite>();
        menu->PlayMain = piece("Prompt")->AddComponent<game::TazzleText>();
        menu->PlayMain->SetText("Tap");
        menu->VersionMain = piece("Version")->AddComponent<game::TazzleText>();
        return menu;
    }
    // Steps until the line is logged; the game time it took, or none within the limit.
    std::optional<double> SecondsUntil(const std::string& line, double limit) {
        // Counts from the call, not from the start of the test, so waits can be chained. A line
        // that is already in the log gives 0 without a step.
        double seconds = 0;
        while (!log.Contains(line)) {
            // Compared before stepping, so the wait may go one frame beyond the limit before it
            // gives up.
            if (seconds > limit) {
                return std::nullopt;
            }
            frames.Step();
            seconds += 1.0 / 60;
        }
        return seconds;
    }

    test::FrameStepper frames;
    std::optional<testsupport::RunningServices> services;
    std::optional<test::SetStage> stage;
};

TEST_F(StartMenuTest, WithoutInputThePromptBlinksFifteenSecondsThenTheOpeningRuns) {
    StartMenu* menu = MakeTitleScreen();
    // The marks, the flash and the build-up: 3.5 + 2 + 0.5 + 3 s, the flash in, 0.8 s and the flash out.
    const auto shown = SecondsUntil("--- title screen shown", 20);
    ASSERT_TRUE(shown);
    // The fixed parts add up to 9 + 0.8 = 9.8 s. The flash in and out takes 12 frames at 60 a
    // second, another 0.2 s, which makes 10 s in all.
    EXPECT_NEAR(*shown, 9.8 + 12.0 / 60, 0.1);
    EXPECT_TRUE(menu->InputEnabled());
    EXPECT_EQ(menu->copyright, nullptr);
    const auto out = SecondsUntil("--- title screen: the opening cutscene", 30);
    ASSERT_TRUE(out);
    // 38 steps of 0.4 s, then the exit animation (none here) and 0.5 s.
    EXPECT_NEAR(*out, 38 * 0.4 + 0.5, 0.1);
    EXPECT_EQ(menu->blinkCount, 38);
    // The notice and version lines came in under the cover, which faded away.
    EXPECT_EQ(menu->VersionMain->Text(), "0.1M<color=123,218,218>EN</color>");
    EXPECT_TRUE(menu->VersionMain->GetObject().ActiveSelf());
    // A fade by frame steps can end slightly below zero, so the check asks for "not visible any
    // more" and not for exactly 0.
    EXPECT_LE(menu->CopyMesh->tintColor.a, 0);
    EXPECT_EQ(menu->exit, StartMenu::Exit::Cutscene);
    EXPECT_FALSE(log.Contains("--- title screen: to the main menu"));
}

// The screen takes about 10 s to build up, so 5 s is in the middle of it. The tap then comes 2 s
// into a blink of about 15 s, long before the time-out.
TEST_F(StartMenuTest, APressBeforeTheScreenIsUpIsNotSeenAndOneDuringTheBlinkLeadsToTheMainMenu) {
    StartMenu* menu = MakeTitleScreen();
    frames.StepSeconds(5);
    EXPECT_FALSE(menu->InputEnabled());
    ASSERT_TRUE(SecondsUntil("--- title screen shown", 20));
    frames.StepSeconds(2);
    menu->HandleInput(game::InputEvent(game::InputFlag::TAP));
    EXPECT_TRUE(menu->gotInput);
    // Blocked from the press on, so nothing else can be pressed while the screen leaves.
    EXPECT_TRUE(InputManager::Blocked());
    ASSERT_TRUE(SecondsUntil("--- title screen: to the main menu", 2));
    EXPECT_EQ(menu->exit, StartMenu::Exit::MainMenu);
    EXPECT_FALSE(log.Contains("--- title screen: the opening cutscene"));
}

// The menu may leave by one exit only. Whichever of time-out and press comes first sets exit, and
// the other must then have no effect, not even a log line.
TEST_F(StartMenuTest, APressInTheFrameTheBlinkRunsOutIsNotTakenAsWell) {
    StartMenu* menu = MakeTitleScreen();
    // Shortens the blink, so the time-out comes soon after the screen is shown.
    menu->introTime = 0.8f;
    ASSERT_TRUE(SecondsUntil("--- title screen shown", 20));
    // Stops on the very frame in which exit is decided. The press after the loop therefore arrives
    // before any further frame can run.
    while (menu->exit == StartMenu::Exit::None) {
        frames.Step();
    }
    // The press arrives in the frame the time-out decided.
    menu->HandleInput(game::InputEvent(game::InputFlag::SELECT));
    EXPECT_FALSE(menu->gotInput);
    ASSERT_TRUE(SecondsUntil("--- title screen: the opening cutscene", 2));
    // One more second gives a wrongly accepted press time to show itself, as a second cutscene
    // line or as a way to the main menu.
    frames.StepSeconds(1);
    EXPECT_EQ(log.Count("--- title screen: the opening cutscene"), 1);
    EXPECT_FALSE(log.Contains("--- title screen: to the main menu"));
    EXPECT_FALSE(log.Contains("--- title screen pressed"));
}

// A full cycle has 11 strings, from empty to "LOADING...", so at 0.15 s a step it begins again
// after 1.65 s. The typer gets the time as an argument and needs no scene.
TEST(LoadingTyperTest, TypesLoadingOneLetterEachStepAndStartsAgainEmpty) {
    game::LoadingTyper typer;
    const char* states[] = {"",        "L",        "LO",        "LOA",        "LOAD", "LOADI", "LOADIN",
                            "LOADING", "LOADING.", "LOADING..", "LOADING...", "",     "L"};
    double now = 0;
    for (const char* state : states) {
        typer.Step(now);
        EXPECT_EQ(typer.displayString, state) << now;
        // Not before the step's 0.15 s are up.
        typer.Step(now + 0.1);
        EXPECT_EQ(typer.displayString, state) << now;
        now += 0.15;
    }
}

class CheatManagerTest : public StartMenuTest {
protected:
    // Presses the keys of a code one after another without stepping frames. A small count types
    // just the beginning; the default of 100 is meant as "the whole sequence".
    void Type(game::CheatManager& cheats, game::CheatManager::CodeType code, std::size_t count = 100) {
        const auto& names = game::CheatManager::SequenceNames(code);
        for (std::size_t i = 0; i < names.size() && i < count; ++i) {
            // The looked-up key is dereferenced unchecked, so the names in a sequence must all be
            // ones that KeyFromName knows.
            cheats.KeyDown(*engine::KeyFromName(names[i]));
        }
    }
};

TEST_F(CheatManagerTest, EachCodeDoesItsOwnThingOnlyWhenAllowed) {
    game::CheatManager cheats;
    using Code = game::CheatManager::CodeType;
    // The companion code waits until the companion was met.
    Type(cheats, Code::Companion);
    EXPECT_FALSE(Memory::Get("$companion_unlocked", false).ToBool());
    Memory::Set("$companion_met", true);
    Type(cheats, Code::Companion);
    EXPECT_TRUE(Memory::Get("$companion_unlocked", false).ToBool());
    // Completing a code does not end the listening by itself. It takes another key, here one that
    // does not continue the code, to return to None.
    EXPECT_EQ(cheats._listeningForCode, Code::Companion);
    cheats.KeyDown(*engine::KeyFromName("Q"));
    EXPECT_EQ(cheats._listeningForCode, Code::None);
    // The panic code only completes at the main menu.
    SceneManager& director = SceneManager::Instance();
    director.inMainMenu = false;
    Type(cheats, Code::Panic);
    EXPECT_FALSE(director.Panic);
    director.inMainMenu = true;
    // Set back by hand, so that the second attempt starts with no code in progress, whatever the
    // refused one left behind.
    cheats._listeningForCode = Code::None;
    Type(cheats, Code::Panic);
    EXPECT_TRUE(director.Panic);
    // The director is reached through a static accessor, so the flag is cleared to keep panic mode
    // out of what runs later.
    director.Panic = false;
}

TEST_F(CheatManagerTest, AKeyThatBreaksASequenceStartsNoOther) {
    game::CheatManager cheats;
    using Code = game::CheatManager::CodeType;
    // Two keys are enough to be in the middle of the code without completing it.
    Type(cheats, Code::Warp, 2);
    EXPECT_EQ(cheats._listeningForCode, Code::Warp);
    // "P" begins the panic code, but here it breaks the warp code and starts nothing.
    cheats.KeyDown(*engine::KeyFromName("P"));
    EXPECT_EQ(cheats._listeningForCode, Code::None);
    // The broken code's progress is thrown away, and the key that broke it has not been counted as
    // progress elsewhere.
    EXPECT_EQ(cheats.positions[0], 0);
    EXPECT_EQ(cheats.positions[2], 0);
    // After a break the code can be typed again, but from its first key.
    Type(cheats, Code::Warp);
    EXPECT_TRUE(log.Contains("--- code: warp"));
}

// Here the manager is a component and gets its keys through the input source once a frame, unlike
// the tests above, which call KeyDown themselves.
TEST_F(CheatManagerTest, NothingIsListenedToWhileAKeyboardIsOpen) {
    engine::Object* object = frames.Scene().CreateObject("CheatManager");
    auto* cheats = object->AddComponent<game::CheatManager>();
    engine::InputState keys;
    InputManager::SetInputSource(&keys);
    SceneManager& director = SceneManager::Instance();
    const auto press = [&](const char* name) {
        // The assignment replaces the whole set, so exactly one key is down in the frame that
        // follows.
        keys.keysDown = {*engine::KeyFromName(name)};
        frames.Step();
    };
    director.KeyboardActive = true;
    // The same key is pressed in both halves. With the on-screen keyboard open it must not even
    // begin the warp code.
    press("W");
    EXPECT_EQ(cheats->_listeningForCode, game::CheatManager::CodeType::None);
    director.KeyboardActive = false;
    press("W");
    EXPECT_EQ(cheats->_listeningForCode, game::CheatManager::CodeType::Warp);
    // The input manager holds a pointer to the local keys object, so it has to be detached before
    // that object goes out of scope.
    InputManager::SetInputSource(nullptr);
}

} // namespace
