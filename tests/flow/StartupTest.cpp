// Start-up: the platform script loader's order and its protection of the setup scripts' variables,
// the start-up component's steps on a first and on later launches, and the instruction overlay.
#include "src/flow/Startup.h"
#include "src/audio/PlatformScriptFlags.h"
#include "src/flow/Game.h"
#include "src/flow/PlatformScriptLoader.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/state/Configuration.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "tests/support/StepUntil.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include "engine/core/Object.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using game::Memory;
using game::SceneManager;

// Tells whether a variable is on the list that survives a clearing of the store. The list may hold
// a name several times; one hit is enough.
bool Kept(std::string_view name) {
    const auto& kept = Memory::DoNotClearTheseVariables();
    return std::find(kept.begin(), kept.end(), name) != kept.end();
}

// Start-up works through static flags, the platform, the clock and the start language. The
// tear-down puts all of these back, or the next test would find start-up already half done.
class StartupTest : public testsupport::StateFixture {
protected:
    StartupTest() {
        // Types are registered before the services start, so that the scenes and templates written
        // by the tests can name them.
        engine::RegisterRenderTypes();
        game::RegisterComponents();
        services.emplace(frames.Scene());
    }
    ~StartupTest() override {
        services.reset();
        game::PlatformScriptFlags::ClearFlags();
        engine::Platform::Reset();
        // An empty value ends the fixed date that the launch test sets.
        engine::LocalDateTime::SetNowForTesting(std::nullopt);
        game::Startup::startLanguage.reset();
    }

    // A setup script where the director reads it today and where the language folders keep it.
    void WriteSetup(const std::string& name, const std::string& text) {
        content.Write(name + ".txt", text);
        content.Write("Dialogs/en/" + name + ".txt", text);
    }

    // Steps frames until the condition holds (at most `limit` frames).
    template <class Condition>
    bool StepUntil(Condition condition, int limit = 2000) {
        return test::StepUntil(frames, content.Resources(), condition, limit);
    }

    // Declared first, so the files and the resources over them outlive the scene and the services
    // that load from them.
    test::TempContent content;
    test::FrameStepper frames;
    std::optional<testsupport::RunningServices> services;
};

// The scripts pass a baton: $last holds the name of the one that ran before. A wrong order leaves
// a condition false and its variable unset.
TEST_F(StartupTest, LoaderReadsTheScriptsInOrderKeepsTopLevelSetsOnlyAndOpensMain) {
    // Each script notes whether the one before it had run: the order is read off the store.
    WriteSetup("Setup/animations", ":: setup\n<<set $last = animations>><<set $animTop = 1>>"
                                   "<<if $last eq animations>><<set $animInsideTrue = 1>><<endif>>"
                                   "<<if $last eq nothing>><<else>><<set $animInsideElse = 1>><<endif>>");
    // The set inside the if succeeds only when the animations script has already run; the set of
    // $last behind it is at top level and passes the baton on.
    WriteSetup("Setup/sounds",
               ":: setup\n<<if $last eq animations>><<set $soundsAfterAnimations = true>><<endif>>"
               "<<set $last = sounds>>");
    // "Setup/speech" is missing; "Setup/text" does not parse; "Setup/objects" is still read.
    WriteSetup("Setup/text", ":: setup\n<<set = 3>>");
    // Still expects "sounds" in $last, because the two scripts between them leave it alone: one
    // does not exist and the other fails to parse.
    WriteSetup("Setup/objects", ":: setup\n<<if $last eq sounds>><<set $objectsAfterSounds = true>><<endif>>"
                                "<<set $objectsTop = yes>><<set $last = objects>>");
    // The marker object proves later that this scene was really opened, beyond the log line that
    // announces it.
    content.Write("Scenes/Main.json", R"({"objects": [{"name": "MainMarker"}]})");

    engine::Object* loaderObject = frames.Scene().CreateObject("PlatformScriptLoader");
    loaderObject->AddComponent<game::PlatformScriptLoader>();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("LOADING MAIN SCENE"); }));

    EXPECT_EQ(Memory::Get("$soundsAfterAnimations", false).Text(), "true");
    EXPECT_EQ(Memory::Get("$objectsAfterSounds", false).Text(), "true");
    // A missing file and a script with a syntax error are both logged, and neither stops the
    // loader from going on to the next one.
    EXPECT_TRUE(log.Contains("Setup/speech not found"));
    EXPECT_TRUE(log.Contains("setup script Dialogs/en/Setup/text (setup)"));
    // Top-level sets are kept, in passage order and again when repeated; sets inside an if block are
    // not, whichever branch ran.
    for (const char* kept : {"$last", "$animTop", "$objectsTop"}) {
        EXPECT_TRUE(Kept(kept)) << kept;
    }
    for (const char* notKept : {"$animInsideTrue", "$animInsideElse", "$soundsAfterAnimations"}) {
        EXPECT_FALSE(Kept(notKept)) << notKept;
    }
    // The animations, sounds and objects scripts set $last at top level once each, which gives
    // three entries: the list does not remove duplicates.
    EXPECT_EQ(std::count(Memory::DoNotClearTheseVariables().begin(), Memory::DoNotClearTheseVariables().end(),
                         "$last"),
              3);
    // Shows what the list is for: $animTop keeps its 1 through the clearing, while the variable
    // set inside an if block is gone.
    Memory::ClearAll(false);
    EXPECT_EQ(Memory::Get("$animTop", 0).Text(), "1");
    EXPECT_TRUE(Memory::IsUndefined("$animInsideTrue"));

    // The loader's object outlives the change to "Main"; the scripts count as loaded 2 s later.
    ASSERT_NE(frames.Scene().Find("MainMarker"), nullptr);
    EXPECT_NE(frames.Scene().Find("PlatformScriptLoader"), nullptr);
    // Cleared by hand, so that a true value further down can only have been set by the loader
    // itself.
    game::PlatformScriptFlags::PlatformScriptLoaded = false;
    // The two waits bracket the 2 s delay: at 1.9 s the flag is still down, at 2.1 s it is up.
    frames.StepSeconds(1.9);
    EXPECT_FALSE(game::PlatformScriptFlags::PlatformScriptLoaded);
    frames.StepSeconds(0.2);
    EXPECT_TRUE(game::PlatformScriptFlags::PlatformScriptLoaded);
    EXPECT_TRUE(log.Contains("--- PlatformScriptLoad Start Completed"));
}

// One launch: the settings file as the previous run left it, and what the start-up makes of it.
struct LaunchCase {
    const char* name;
    std::optional<int> storedLaunchCount; // none: no settings file (the first launch)
    // Decides what started_game should be: it is expected to be true in the one case that has a
    // save.
    bool saveFileExists;
    // The expected text of the count after start-up, one more than the stored number; no stored
    // number counts as 0.
    const char* launchCount;
    const char* musicVolume; // the player's 0.3 kept, or the default back
    const char* startedGame;
};

class StartupLaunchTest : public StartupTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(StartupLaunchTest, AppliesTheDefaultsOnlyOnAFirstLaunchAndStoresTheStartValues) {
    const LaunchCase& launch = GetParam();
    // Read before the test changes any setting, so it is the real default that the "default" cases
    // are compared with.
    const std::string defaultVolume = game::Configuration::Get("musicVolume");
    if (launch.storedLaunchCount) {
        Memory::Set("launch_count", *launch.storedLaunchCount);
        Memory::Set("musicVolume", 0.3f);
        // Stored to show that start-up overrides it: the language is expected to be EN after a
        // later launch too.
        Memory::Set("language", "JP");
        Memory::Set("$achPersist_SunsetApartment_Radio_look", true);
        Memory::Set("music_Apartment", 1.0f);
    }
    if (launch.saveFileExists) {
        ASSERT_TRUE(Memory::SaveGameNow("Slot0", "A save"));
    }
    // A new run: the settings and the store as a fresh process has them.
    game::Configuration::ResetForTests();
    // Drops what is held in memory. Whatever the checks still find of the earlier run must have
    // been read back from storage.
    Memory::ResetForTests();
    // A fixed date makes $currMonth and $currDay predictable: 3 and 7, as numbers without a
    // leading zero.
    engine::LocalDateTime::SetNowForTesting(engine::LocalDateTime{2026, 3, 7, 20, 15, 0});
    engine::Platform::SetFullScreen(true);
    WriteSetup("Setup/default", ":: setup\n");
    content.Write("ZarvoInstructions.json", R"({"name": "ZarvoInstructions"})");
    // Start-up waits for both flags. Neither the script loader nor the sign-in runs in this test,
    // so they are raised by hand.
    game::PlatformScriptFlags::PlatformScriptLoaded = true;
    game::PlatformScriptFlags::PlatformSaveGamesLoaded = true;

    engine::Object* object = frames.Scene().CreateObject("Startup");
    auto* startup = object->AddComponent<game::Startup>();
    // The fields are set before the first frame is stepped, since start-up copies them to the
    // director when it runs.
    startup->Version = "1.2";
    startup->VersionValue = 7;
    startup->ExpoDemoQuitTab = true;
    startup->VoiceOverEnabled = false;
    ASSERT_TRUE(StepUntil([&] { return log.Contains("--- instructions shown"); }));

    EXPECT_EQ(Memory::Get("launch_count", 0).Text(), launch.launchCount);
    // The word "default" in a case is a marker, not a value, and is swapped here for the default
    // read at the start.
    EXPECT_EQ(Memory::Get("musicVolume", 0).Text(),
              launch.musicVolume == std::string("default") ? defaultVolume : std::string(launch.musicVolume));
    EXPECT_EQ(Memory::Get("started_game", false).Text(), launch.startedGame);
    // Every launch: English, the platform, today's date, the text speed, the flags of the director.
    EXPECT_EQ(Memory::Get("language", "").Text(), "EN");
    // The fallback handed to Get is the opposite of the expected value, so a variable that was
    // never set fails the check. JPversion and windowed are read in the same way.
    EXPECT_EQ(Memory::Get("changedLanguage", false).Text(), "true");
    EXPECT_EQ(Memory::Get("$PLATFORM", "").Text(), engine::Platform::Name());
    EXPECT_EQ(Memory::Get("$currMonth", 0).Text(), "3");
    EXPECT_EQ(Memory::Get("$currDay", 0).Text(), "7");
    EXPECT_EQ(Memory::Get("textSpeed", 0).Text(), "2.0");
    EXPECT_EQ(Memory::Get("JPversion", true).Text(), "false");
    EXPECT_EQ(Memory::Get("windowed", false).Text(), "true");
    EXPECT_FALSE(engine::Platform::IsCursorVisible());
    SceneManager& director = SceneManager::Instance();
    EXPECT_EQ(director.VersionString, "1.2");
    EXPECT_EQ(director.VersionValue, 7);
    EXPECT_TRUE(director.ExpoDemoQuitTab);
    EXPECT_FALSE(director.WarpEnabled);
    EXPECT_FALSE(director.JPBuild);
    EXPECT_EQ(director.LastActiveObjectString, Memory::UNDEFINED_STRING);
    // The jukebox unlocks and the first-use flags of a later launch are back and outlive a new game.
    if (launch.storedLaunchCount && *launch.storedLaunchCount > 0) {
        // Clears the store as a new game does. What is still there afterwards must have been put
        // on the protected list during start-up, not merely loaded.
        Memory::ClearAll(false);
        EXPECT_EQ(Memory::Get("$achPersist_SunsetApartment_Radio_look", false).Text(), "true");
        EXPECT_EQ(Memory::Get("music_Apartment", 0).Text(), "1");
    }
}

// The counts go from none to 1, 1 to 2, 9 to 10 and 0 to 1. A stored 0 brings back the default
// volume although a settings file with 0.3 exists, so the count decides and not the file.
INSTANTIATE_TEST_SUITE_P(
    Launches, StartupLaunchTest,
    ::testing::Values(LaunchCase{"FirstLaunch", std::nullopt, false, "1", "default", "false"},
                      LaunchCase{"SecondLaunch", 1, false, "2", "0.3", "false"},
                      LaunchCase{"TenthLaunchWithASave", 9, true, "10", "0.3", "true"},
                      LaunchCase{"CountOfZeroCountsAsFirst", 0, false, "1", "default", "false"}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, InstructionOverlayStaysFiveSecondsThenTheSplashStarts) {
    // The overlay is created from this template and found in the scene by the name given inside
    // it.
    content.Write("ZarvoInstructions.json", R"({"name": "ZarvoInstructions"})");
    game::PlatformScriptFlags::PlatformScriptLoaded = true;
    game::PlatformScriptFlags::PlatformSaveGamesLoaded = true;
    frames.Scene().CreateObject("Startup")->AddComponent<game::Startup>();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("--- instructions shown"); }));
    EXPECT_NE(frames.Scene().Find("ZarvoInstructions"), nullptr);
    // The checks at 4.9 s and 5.1 s bracket the five seconds. On closing, the object itself has to
    // leave the scene.
    frames.StepSeconds(4.9);
    EXPECT_FALSE(log.Contains("--- instructions closed"));
    frames.StepSeconds(0.2);
    EXPECT_TRUE(log.Contains("--- instructions closed"));
    EXPECT_EQ(frames.Scene().Find("ZarvoInstructions"), nullptr);
    // Without a logo template the splash says so and goes on to the title screen.
    EXPECT_TRUE(StepUntil([&] { return log.Contains("--- splash logo shown"); }));
}

TEST_F(StartupTest, StartUpWaitsForTheSignInAndTheScripts) {
    content.Write("ZarvoInstructions.json", R"({"name": "ZarvoInstructions"})");
    frames.Scene().CreateObject("Startup")->AddComponent<game::Startup>();
    game::PlatformScriptFlags::PlatformScriptLoaded = true;
    // Thirty frames with one of the two flags raised must not start anything. The launch count
    // shows this, as it still reads as the fallback 0.
    frames.Step(30);
    EXPECT_EQ(Memory::Get("launch_count", 0).Text(), "0");
    game::PlatformScriptFlags::PlatformSaveGamesLoaded = true;
    // With the second flag up, two frames are enough for the count to be written.
    frames.Step(2);
    EXPECT_EQ(Memory::Get("launch_count", 0).Text(), "1");
}

// Calls the director's option readers one after another on the same store and tells by the marks
// which passages they read. The order of the calls matters, as marks stay set from one call to the
// next.
TEST_F(StartupTest, OptionLoadersReadTheirPassagesInOrder) {
    // Each passage sets a variable of its own: what a reader read is in the store afterwards.
    const auto script = [](const char* passage, const char* mark) {
        // script("setup", "var") gives a passage named setup that sets $var to true.
        return std::string(":: ") + passage + "\n<<set $" + mark + " = true>>\n";
    };
    // One file with three passages, so the test can tell which passage was read and not just which
    // file.
    WriteSetup("Setup/default", script("setup", "defaultSetup") + script("Chapter 3", "defaultChapter3") +
                                    script("MAX", "defaultMax"));
    WriteSetup("Setup/var", script("setup", "var"));
    WriteSetup("Setup/TRELL", script("setup", "trell"));
    WriteSetup("Setup/expodemo", script("setup", "expo"));
    SceneManager& director = SceneManager::Instance();
    director.VersionValue = 4;
    // Drives a routine to its end without the scene's help, stepping a frame between its moves so
    // that what it waits for can progress. The guard of 1000 moves keeps a stuck routine from
    // hanging the test.
    const auto run = [&](engine::Routine routine) {
        for (int guard = 0; routine.MoveNext() && guard < 1000; ++guard) {
            frames.Step();
        }
    };

    // With a chapter number the passage "Chapter 3" is read, and neither the var script nor the
    // version is touched.
    run(director.LoadDefaultOptions(3, false));
    EXPECT_EQ(Memory::Get("$defaultChapter3", false).Text(), "true");
    EXPECT_TRUE(Memory::IsUndefined("$var"));
    EXPECT_TRUE(Memory::IsUndefined("version"));

    run(director.LoadDefaultOptions(-1, true));
    // Neither this call nor the chapter call before it has read the setup passage of
    // Setup/default.
    EXPECT_TRUE(Memory::IsUndefined("$defaultSetup"));
    EXPECT_EQ(Memory::Get("$var", false).Text(), "true");
    EXPECT_EQ(Memory::Get("version", 0).Text(), "4");

    // Panic mode reads "Setup/panic" after the setup files.
    WriteSetup("Setup/panic", script("setup", "panic"));
    // The panic file exists by now but is passed over, since the director's flag is what decides
    // and not the file.
    run(director.LoadDefaultOptions(-1, false));
    EXPECT_TRUE(Memory::IsUndefined("$panic"));
    director.Panic = true;
    run(director.LoadDefaultOptions(-1, false));
    EXPECT_EQ(Memory::Get("$panic", false).Text(), "true");
    EXPECT_EQ(Memory::Get("$defaultSetup", false).Text(), "true");
    // Lowered again so that the readers below, which use the same director, do not run in panic
    // mode.
    director.Panic = false;

    run(director.LoadTRELLOptions(-1, false));
    // The TRELL reader also takes the "MAX" passage from the default file, which none of the
    // earlier calls was checked for.
    EXPECT_EQ(Memory::Get("$defaultMax", false).Text(), "true");
    EXPECT_EQ(Memory::Get("$trell", false).Text(), "true");
    // Shows that the demo script is left to its own reader, called next.
    EXPECT_TRUE(Memory::IsUndefined("$expo"));

    run(director.LoadExpoDemoOptions(2, true));
    EXPECT_EQ(Memory::Get("$expo", false).Text(), "true");
}

} // namespace

namespace {

// The main-menu load: the menu by language, the working state written only from the game, and a
// story left inside a locked stretch rolled back to the lock.
struct MainMenuCase {
    const char* name;
    // Picks the menu file: the Japanese setting loads JPMainMenu, and the English and Spanish
    // cases both load MainMenu.
    game::LocalizationCode language;
    // Coming from the title screen there is no running game, so no working state is to be written.
    bool fromTitlescreen;
    const char* blockUnlock; // nullptr: undefined
    const char* loadedMenu;
    bool writesState;
    // True for the one case whose $block_unlock is "true": the story was left in a locked stretch
    // and must return to its state at the lock.
    bool rollsBack;
};

class MainMenuLoadTest : public StartupTest, public ::testing::WithParamInterface<MainMenuCase> {};

TEST_P(MainMenuLoadTest, LoadsTheMenuOfTheLanguageAndSettlesTheStore) {
    const MainMenuCase& menu = GetParam();
    // Both menu files exist in all cases, so a wrong choice shows up as the wrong name in the log
    // and not as a failed load.
    for (const char* name : {"MainMenu", "JPMainMenu"}) {
        content.Write(std::string("Menus/") + name + ".json", std::string(R"({"name": "menu"})"));
    }
    game::LanguageManager::SetLocalization(menu.language);
    Memory::Set("$story", "locked");
    // "locked" is stored and then locked as the state to return to. The "changed" written
    // afterwards is what a rollback has to undo.
    ASSERT_TRUE(Memory::FlushToStorage(true, false));
    Memory::LockState();
    Memory::Set("$story", "changed");
    // Set to true so that the menu load visibly turns it off.
    Memory::Set("$block_music", true);
    // Forgets the lines logged so far; the check for "--- Saved Game" at the end must see only
    // what the menu load writes.
    log.Clear();
    // A null pointer leaves the variable undefined, which has to behave like "false": no rollback.
    if (menu.blockUnlock != nullptr) {
        Memory::Set("$block_unlock", menu.blockUnlock);
    }
    SceneManager& director = SceneManager::Instance();
    director.ExpoDemo = true;
    director.LoadMainMenu("", false, true, menu.fromTitlescreen);
    ASSERT_TRUE(StepUntil([&] { return log.Contains("--- main menu "); }));
    EXPECT_TRUE(log.Contains(std::string("--- main menu ") + menu.loadedMenu + " loaded"));
    EXPECT_TRUE(director.inMainMenu);
    EXPECT_EQ(Memory::Get("$block_music", true).Text(), "false");
    EXPECT_EQ(Memory::Get("$expodemo", false).Text(), "true");
    EXPECT_EQ(Memory::Get("$use_warp", true).Text(), "false");
    EXPECT_EQ(Memory::Get("$story", "").Text(), menu.rollsBack ? "locked" : "changed");
    // After a rollback there is nothing left to restore. Without one the locked state stays
    // available.
    EXPECT_EQ(Memory::ShouldRestore(), !menu.rollsBack);
    EXPECT_EQ(log.Contains("--- Saved Game"), menu.writesState);
}

INSTANTIATE_TEST_SUITE_P(Loads, MainMenuLoadTest,
                         ::testing::Values(MainMenuCase{"EnglishFromTheGame", game::LocalizationCode::EN,
                                                        false, nullptr, "MainMenu", true, false},
                                           MainMenuCase{"SpanishFromTheTitle", game::LocalizationCode::ES,
                                                        true, "false", "MainMenu", false, false},
                                           MainMenuCase{"JapaneseLockedStretch", game::LocalizationCode::JP,
                                                        true, "true", "JPMainMenu", false, true}),
                         [](const ::testing::TestParamInfo<MainMenuCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which is why the cases are written without spaces.
                             return std::string(info.param.name);
                         });

TEST_F(StartupTest, FadeToMainMenuFadesInSlowerForTheTitleAndMayLeaveInputBlocked) {
    content.Write("Menus/StartMenu.json", R"({"name": "title"})");
    // The smallest stage a fade can work on: a camera with a scene root and the overlay sprite
    // that covers it.
    content.Write("Scenes/Stage.json", R"({"objects": [{"name": "Main Camera",
        "components": [{"type": "Camera"}],
        "children": [{"name": "SceneRoot"}, {"name": "OverlayRoot", "children": [
            {"name": "TransitionOverlay", "components": [{"type": "TazzleSprite"}]}]}]}]})");
    ASSERT_TRUE(frames.Scene().LoadScene("Stage"));
    SceneManager& director = SceneManager::Instance();
    director.TransitionsFadeTime = 0.5f;
    // No pause between the two fades, so that the frame count below consists of the fades alone.
    director.WaitBeforeMenuTime = 0;
    // The title screen comes first. It leaves input free, so the block found after the second
    // round was set by that round.
    for (const bool titlescreen : {true, false}) {
        // Both rounds log the same lines. Without the clearing, the second loop would end at once
        // on the first round's line.
        log.lines.clear();
        int framesRun = 0;
        director.FadeToMainMenu("StartMenu", false, titlescreen, true, titlescreen);
        // Gives up after 600 frames, 10 s of game time, so a fade that never ends fails the check
        // instead of hanging.
        while (!log.Contains("--- main menu screen shown") && framesRun < 600) {
            test::StepAfterLoads(frames, content.Resources());
            ++framesRun;
        }
        // Out over 0.5 s, in over 2 s for the title screen and 0.5 s otherwise (60 frames a second).
        EXPECT_NEAR(framesRun, titlescreen ? 150 : 60, 4) << titlescreen;
        EXPECT_EQ(game::InputManager::Blocked(), !titlescreen);
        EXPECT_TRUE(log.Contains("--- main menu StartMenu loaded"));
    }
}

} // namespace
