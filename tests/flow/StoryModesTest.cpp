// The ways into the story besides a new game: the EX start from different acts, the credits skip,
// the warp with an act already set, and which map screen the language opens.
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputManager.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include "engine/core/Messages.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using game::Memory;
using game::SceneManager;

// Drives the SceneManager singleton frame by frame against files written to a temporary content
// folder. What the story did is read back from the log and from Memory variables, so the tests
// need no access to its inner steps.
class StoryModesTest : public testsupport::StateFixture {
protected:
    StoryModesTest() {
        engine::RegisterRenderTypes();
        game::RegisterComponents();
        // The services take the stepper's scene, so they can only be filled in here, after the
        // component types are registered.
        services.emplace(frames.Scene());
        SceneManager& director = SceneManager::Instance();
        director.TitleCardFadeTime = 0;
        director.TimeCardFadeTime = 0;
        // The fades take no time, but the time card keeps a short reading time that still has to
        // be stepped through.
        director.TimeCardReadTime = 0.1f;
        director.TransitionsFadeTime = 0;
        content.Write("TitleCards/Endless.json",
                      R"({"name": "card", "components": [{"type": "TitleCard"}]})");
        content.Write("TitleCards/dateTime.json", R"({"name": "dateTime"})");
        // The fresh story's start-up file and the act nodes leave a mark each.
        content.Write("Dialogs/en/Setup/var.txt", ":: setup\n<<set $readFresh = true>>\n");
        // Each passage sets a variable of its own, so a test can tell which passages ran and not
        // just that the file was read.
        content.Write("Dialogs/en/Setup/default.txt",
                      ":: setup\n<<set $readSetup = true>>\n:: Chapter 6\n<<set $readSix = true>>\n"
                      ":: Endless\n<<set $readEndless = true>>\n");
    }
    ~StoryModesTest() override {
        // The services go first, while the scene they were given still exists. Blocked input and
        // the language are static state that would carry over into the next test.
        services.reset();
        game::InputManager::SetBlocked(false);
        game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
    }

    template <class Condition>
    bool StepUntil(Condition condition, int limit = 4000) {
        // The condition is tested before each frame, so one that already holds costs no frames.
        // Pending loads are finished before each step, which keeps disk speed from using up the
        // frame limit.
        for (int i = 0; i < limit && !condition(); ++i) {
            content.Resources().WaitForPending();
            frames.Step();
        }
        // Asked once more, so a condition met on the very last frame still counts as success.
        return condition();
    }

    test::TempContent content;
    test::FrameStepper frames;
    std::optional<testsupport::RunningServices> services;
};

struct ExCase {
    // Empty means the test never calls SetAct and the run begins from the state the fixture
    // leaves.
    std::optional<int> act;
    bool startedGame;
    // The number of acts left before act 8: a start from act 3 logs five advances, a start from
    // act 8 none.
    int advances;
};

class ExStartTest : public StoryModesTest, public ::testing::WithParamInterface<ExCase> {};

TEST_P(ExStartTest, RunsTheActsUpToEndlessThenItsCards) {
    const ExCase& ex = GetParam();
    if (ex.act) {
        SceneManager::SetAct(*ex.act);
    }
    Memory::Set("started_game", ex.startedGame);
    SceneManager::Instance().StartEX();
    // Checked before any frame is stepped, so StartEX itself has to block input.
    EXPECT_TRUE(game::InputManager::Blocked());
    ASSERT_TRUE(StepUntil([&] { return log.Contains("--- time card christmasday shown"); }));
    EXPECT_EQ(SceneManager::Act(), 8);
    EXPECT_EQ(log.Count("--- advance to act"), ex.advances);
    EXPECT_TRUE(log.Contains("--- title card Endless shown"));
    // The fresh-story defaults only when no story was started.
    EXPECT_EQ(Memory::Get("$readFresh", false).Text(), ex.startedGame ? "false" : "true");
    // Expected from act 8 too, where nothing advances, so this passage must run whatever the
    // starting act.
    EXPECT_EQ(Memory::Get("$readSix", false).Text(), "true");
    EXPECT_EQ(Memory::Get("$readEndless", false).Text(), "true");
    EXPECT_EQ(Memory::Get("$use_warp", "").Text(), "false");
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "SunsetApartment");
    // For the case that began with started_game false, the flag may turn true later than the time
    // card appears, hence a second wait.
    ASSERT_TRUE(StepUntil([] { return Memory::Get("started_game", false).Text() == "true"; }));
}

INSTANTIATE_TEST_SUITE_P(Acts, ExStartTest,
                         ::testing::Values(ExCase{0, true, 8}, ExCase{3, true, 5}, ExCase{8, true, 0},
                                           ExCase{std::nullopt, false, 8}));

TEST_F(StoryModesTest, TheCreditsSkipAdvancesOnceAtMostToEndless) {
    // Act 7 needs one advance to reach 8 and act 8 needs none; both must end on the same act and
    // set.
    for (const int act : {7, 8}) {
        SceneManager::SetAct(act);
        SceneManager& director = SceneManager::Instance();
        // Raised by hand as if a cutscene were being skipped; the call has to clear it before the
        // first frame.
        director.cutsceneSkipping = true;
        director.StartCreditsEXSkip();
        EXPECT_FALSE(director.cutsceneSkipping);
        EXPECT_TRUE(game::InputManager::Blocked());
        // Both parts are needed: a recorded set load alone could be seen while the transition is
        // still playing.
        ASSERT_TRUE(StepUntil([&] {
            return director.LastSetLoad().has_value() && !director.playingTransition;
        })) << act;
        EXPECT_EQ(SceneManager::Act(), 8) << act;
        EXPECT_TRUE(log.Contains("--- title card Endless shown")) << act;
        EXPECT_EQ(Memory::Get("currentSet", "").Text(), "SunsetApartment");
    }
}

TEST_F(StoryModesTest, TheWarpKeepsAnActAlreadySet) {
    SceneManager::SetAct(3);
    SceneManager::Instance().LoadWarp();
    // StepUntil looks before it steps, so this waits only because LoadWarp blocks input within the
    // call. Input coming back marks the end of the warp.
    ASSERT_TRUE(StepUntil([] { return !game::InputManager::Blocked(); }));
    EXPECT_EQ(SceneManager::Act(), 3);
    EXPECT_EQ(Memory::Get("$readFresh", false).Text(), "false");
    EXPECT_EQ(Memory::Get("$use_warp", "").Text(), "true");
}

TEST_F(StoryModesTest, TheMapScreenFollowsTheLanguage) {
    EXPECT_EQ(SceneManager::MapTemplatePath(), "Menus/OverworldMap");
    // The path is worked out from the current language at each call, so a change shows at once.
    // The fixture's destructor puts English back.
    game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    EXPECT_EQ(SceneManager::MapTemplatePath(), "Menus/JPOverworldMap");
}

TEST_F(StoryModesTest, TheMapDoesNothingInTheExhibitionBuild) {
    SceneManager& director = SceneManager::Instance();
    // The flag lives on the singleton, so it is switched off again at the end of the test.
    director.ExpoDemo = true;
    director.LoadMap();
    EXPECT_FALSE(game::InputManager::Blocked());
    director.ExpoDemo = false;
}

// The by-name new games of the exhibition build run its own start in the chosen language: the
// opening cutscene, then the exhibition set, never the fresh story's title card.
TEST_F(StoryModesTest, TheNamedNewGamesRunTheExhibitionStartInTheExhibitionBuild) {
    const struct {
        const char* operation;
        game::LocalizationCode language;
    } cases[] = {{"ENNewGame", game::LocalizationCode::EN}, {"JPNewGame", game::LocalizationCode::JP}};
    SceneManager& director = SceneManager::Instance();
    for (const auto& c : cases) {
        // Both languages share one log; without clearing it, the second pass could be satisfied by
        // the first one's lines.
        log.Clear();
        director.ExpoDemo = true;
        director.inMainMenu = true;
        Memory::Set("started_game", false);
        // Given a value so that the check for an undefined $current proves the start cleared it.
        Memory::Set("$current", "game");
        // The handler is found by its name on the director's object. The four checks that follow
        // run before any frame, so they cover only what the call does itself.
        engine::SendMessage(director.GetObject(), c.operation);
        EXPECT_EQ(game::LanguageManager::Localization(), c.language) << c.operation;
        EXPECT_TRUE(director.inMainMenu) << c.operation;
        EXPECT_TRUE(game::InputManager::Blocked()) << c.operation;
        EXPECT_TRUE(Memory::IsUndefined("$current")) << c.operation;
        ASSERT_TRUE(StepUntil([&] { return Memory::Get("started_game", false).Text() == "true"; }))
            << c.operation;
        EXPECT_TRUE(log.Contains("--- cutscene opening started")) << c.operation;
        // Stops here when no set was loaded, because the next line dereferences the optional.
        ASSERT_TRUE(director.LastSetLoad().has_value()) << c.operation;
        EXPECT_EQ(director.LastSetLoad()->set, "Genus") << c.operation;
        EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Genus") << c.operation;
        EXPECT_EQ(Memory::Get("$expodemo", false).Text(), "true") << c.operation;
        EXPECT_FALSE(log.Contains("--- title card Prologue shown")) << c.operation;
    }
    director.ExpoDemo = false;
}

} // namespace
