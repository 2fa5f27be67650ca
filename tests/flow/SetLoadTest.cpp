// The set load on a small stage of the test's own: what it clears, what it writes to the store and
// in which order, the overlay fade, the GUI layout it picks, and what happens when a set or its
// setup script is broken.
#include "src/dialogue/DialogManager.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/input/InputManager.h"
#include "src/render/AnimationManager.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"
#include "src/ui/TextMenu.h"
#include "tests/support/StepUntil.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::InputManager;
using game::Memory;
using game::SceneManager;

// A set object that works as a fixture for two lookups: the director finds it by its name "Lamp"
// and by its "look" action, whose line writes $looked. The text is raw JSON, spliced by WriteSet
// into the set template, so it must stay a valid child entry.
constexpr const char* kLamp = R"({"name": "Lamp", "position": [3, 4, 0],
    "components": [{"type": "TazzleSprite"}, {"type": "SetTag", "descriptiveName": "Lamp",
    "UserActions": [{"tag": "look", "actions": ["<set $looked=true>"]}]}]})";

// Runs the real director over a scene that the test steps by hand. A test calls LoadSet, which
// does its first part at once, then RunLoad steps frames until input is released, and the result
// is read from the store, the log and the children of the scene root. Input blocking and the
// director are reached statically and outlive a test, so the constructor and destructor put the
// blocking back.
class SetLoadTest : public testsupport::StateFixture {
protected:
    SetLoadTest() {
        // The templates name their components by type, such as "SetTag", so the types are
        // registered before the stage and its sets exist.
        game::RegisterComponents();
        InputManager::SetBlocked(false);
        services.emplace(frames.Scene());
        stage.emplace(frames.Scene());
        stage->WriteSet("Bar", kLamp);
        stage->WriteSet("Street", R"({"name": "Bench", "components": [{"type": "SetTag"}]})");
        frames.Step();
        // With the times at zero a load spends no frames on fades or cards, so the frame limits
        // below measure the load itself. Tests that need a visible fade set their own time
        // afterwards.
        director().TransitionsFadeTime = 0;
        director().TitleCardFadeTime = 0;
        director().TimeCardFadeTime = 0;
        director().TimeCardReadTime = 0;
    }
    ~SetLoadTest() override {
        // The running services go first, then the shared ones are stopped. The stage and the scene
        // are members and are destroyed after this body, so they are still there during both
        // steps.
        services.reset();
        game::StopServices();
        // A test may end with input still blocked, as the one with a completion callback does, and
        // the flag is static.
        InputManager::SetBlocked(false);
    }

    static SceneManager& director() { return SceneManager::Instance(); }

    // Steps frames until the set load released input or gave up; the frames it took. The background
    // loads are waited for before each frame, so that the count does not hang on the worker's speed.
    int RunLoad(int limit = 200) {
        // The count rises only when input is still blocked after a frame. A load that releases
        // input in its first frame gives 0, and one that never does gives the limit, so a result
        // below the limit means the load ended by itself. RunLoad(1) steps exactly one frame.
        int steps = 0;
        do {
            test::StepAfterLoads(frames, stage->content.Resources());
        } while (InputManager::Blocked() && ++steps < limit);
        return steps;
    }
    // Lists the children in their order under the scene root, which the tests compare exactly.
    // Children already marked as destroyed are left out, as they can stay in the list for a while.
    std::vector<std::string> StageNames() const {
        std::vector<std::string> names;
        for (const engine::Object* child : stage->sceneRoot->Children()) {
            if (!child->IsDestroyed()) {
                names.push_back(child->Name());
            }
        }
        return names;
    }

    // Declared first because the services and the stage are built on its scene; members are
    // destroyed in reverse, so the scene goes last.
    test::FrameStepper frames;
    // Optional so that the constructor can create it after the component types are registered, and
    // the destructor can end it before the shared services stop.
    std::optional<testsupport::RunningServices> services;
    std::optional<test::SetStage> stage;
};

// Fills the store, the stage and the caches with remains of an old set, then checks in three
// steps: what changes inside the LoadSet call, what is gone after the load, and what was written
// in between. The setup script copies $currentSet into $seenSet, which turns the order of the
// writes into a value that can be compared.
TEST_F(SetLoadTest, ASetLoadReplacesTheStageAndRecordsTheResumeVariablesInOrder) {
    Memory::Set("currentSet", "Street");
    Memory::Set("currMusic", "Theme");
    Memory::Set("%local", true);
    // A leftover of the old stage, a menu of it and a scripted animation on it.
    engine::Ref<engine::Object> leftover(frames.Scene().CreateObject("OldScreen", stage->sceneRoot));
    game::AnimationManager::Instance().repeatingSprites.push_back("OldScreen");
    stage->WriteSetup("Bar", ":: Root\n<<set $seenSet = $currentSet>>\n");
    // A dialogue file of the old set in the dialogue cache.
    stage->content.Write("Dialogs/en/Phone.txt", ":: Root\nHello.\n");
    game::DialogManager::Instance().PreLoadTextAsset("Phone");
    // The dialogue file is loaded in the background, so up to 10 frames are given for it to reach
    // the cache. Without the check for one cached file, the later check for none would prove
    // nothing.
    test::StepUntil(frames, stage->content.Resources(),
                    [] { return game::DialogManager::Instance().CachedFileCount() != 0; }, 10);
    ASSERT_EQ(game::DialogManager::Instance().CachedFileCount(), 1u);
    std::vector<std::string> order;
    // The callback reads $seenSet at the moment it is called. The text "transition:Bar" can only
    // come out if $currentSet was written first, the setup's Root ran second and the callback came
    // third.
    director().LoadSet(
        "Bar", false, true, [&] { order.push_back("transition:" + Memory::Get("$seenSet", "").Text()); },
        nullptr, 0, 0);
    // At once: the locals and the two flags.
    EXPECT_EQ(Memory::Get("scrollSet", "").Text(), "false");
    EXPECT_EQ(Memory::Get("started_game", "").Text(), "true");
    // The default "x" differs from the expected text, so the empty result cannot be the default
    // handed back.
    EXPECT_EQ(Memory::Get("%local", "x").Text(), "");
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Street") << "the set is recorded once it is loaded";
    RunLoad();
    ASSERT_FALSE(InputManager::Blocked()) << log.All();
    EXPECT_FALSE(leftover);
    EXPECT_TRUE(game::AnimationManager::Instance().repeatingSprites.empty());
    EXPECT_EQ(game::DialogManager::Instance().CachedFileCount(), 0u) << "the cache lives for one set";
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"DefaultGUILeft", "Bar", "SetMenu"}));
    struct Variable {
        const char* key;
        const char* value;
    };
    for (const Variable& v : {Variable{"lastSet", "Street"},
                              {"currentSet", "Bar"},
                              {"$currentSet", "Bar"},
                              {"currMusic", ""},
                              {"currProfile", ""},
                              {"currNode", ""},
                              {"currDialog", ""},
                              {"currTextMenu", ""}}) {
        // Here too "x" is the default, so a variable that was never written does not pass as an
        // empty one.
        EXPECT_EQ(Memory::Get(v.key, "x").Text(), v.value) << v.key;
    }
    // The setup's Root ran after the variables were written, and before the transition callback.
    EXPECT_EQ(order, (std::vector<std::string>{"transition:Bar"}));
    EXPECT_TRUE(data.Has("Core_Memory.vyn"));
    // The GUI pieces come from the layout just loaded, and the registries from the set.
    ASSERT_TRUE(director().guiObjects);
    EXPECT_EQ(director()._mainMenu.Get(), director().guiObjects->textMenu);
    EXPECT_EQ(director().GetObject("Lamp").size(), 1u);
    EXPECT_EQ(director().GetObjectsForAction("look").size(), 1u);
    ASSERT_TRUE(director().setMenu);
    EXPECT_TRUE(director().setMenu->useInteractionMenu);
    EXPECT_EQ(director().setMenu->confirmSound, "text");
    EXPECT_EQ(game::MenuManager::ActiveMenu(), director().setMenu.Get());
}

TEST_F(SetLoadTest, TheSecondLoadLeavesNothingOfTheFirstAndRecordsTheSetBefore) {
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    RunLoad();
    // The reference becomes empty when its object is destroyed, which is how the check after the
    // second load sees that the first set is gone and not merely detached.
    engine::Ref<engine::Object> oldSet = director()._setRoot;
    ASSERT_TRUE(oldSet);
    director().LoadSet("Street", false, true, nullptr, nullptr);
    RunLoad();
    EXPECT_FALSE(oldSet);
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"DefaultGUILeft", "Street", "SetMenu"}));
    EXPECT_TRUE(director().GetObject("Lamp").empty());
    EXPECT_EQ(Memory::Get("lastSet", "").Text(), "Bar");
}

TEST_F(SetLoadTest, ASetObjectsOwnTagLoadsTheNextSetWithoutBeingDestroyedUnderItsHandler) {
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    RunLoad();
    engine::Ref<engine::Object> lamp(director().GetObject("Lamp").front());
    // A card skips the fade out, and the fade times are 0: nothing waits before the stage goes.
    lamp->GetComponent<game::SetTag>()->CheckLineAgainstTags(
        "<loadSet path=Street cardName=Night> <set $after=ran>");
    EXPECT_TRUE(lamp) << "the object that asked is still there while its line runs";
    EXPECT_EQ(Memory::Get("$after", "").Text(), "ran");
    // The time card gives input back at its end; the set load behind it takes it again.
    for (int i = 0; i < 200 && !log.Contains("--- set Street loaded"); ++i) {
        RunLoad(1);
    }
    RunLoad();
    EXPECT_FALSE(lamp);
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Street");
}

// No set was recorded before this load, so there is no name to move from currentSet to lastSet,
// and the store's marker for an undefined value is written instead.
TEST_F(SetLoadTest, TheFirstLoadOfARunRecordsAnUndefinedLastSet) {
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    RunLoad();
    EXPECT_EQ(Memory::Get("lastSet", "").Text(), Memory::UNDEFINED_STRING);
}

TEST_F(SetLoadTest, ACompletionCallbackKeepsInputBlockedUntilItReleasesIt) {
    int completions = 0;
    director().LoadSet("Bar", false, true, nullptr, [&] { ++completions; });
    // Input stays blocked, so RunLoad uses up its 60 frames. That also gives the callback room to
    // be called more than once, which the count of 1 rules out.
    RunLoad(60);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(InputManager::Blocked());
}

TEST_F(SetLoadTest, AScrollPositionMovesTheSetByItAndTheGuiOffsetAndIsRemembered) {
    // The text starts with a comma because it is spliced in behind the fields the layout already
    // has.
    stage->WriteGui("DefaultGUILeft", R"(, "offset": [2, 1])");
    struct Case {
        float x, y;
        engine::Vector3 local;
        const char* scrollSet;
    };
    // The set's local position is the scroll position plus the layout's offset: -40 + 2 = -38 and
    // 6 + 1 = 7. A scroll of 0, 0 leaves just the offset and records scrollSet as "false".
    for (const Case& c : {Case{0, 0, {2, 1, 0}, "false"}, Case{-40, 6, {-38, 7, 0}, "true"}}) {
        director().LoadSet("Bar", false, true, nullptr, nullptr, c.x, c.y);
        RunLoad();
        ASSERT_TRUE(director()._setRoot);
        EXPECT_EQ(director()._setRoot->LocalPosition(), c.local) << c.x;
        EXPECT_EQ(Memory::Get("scrollSet", "").Text(), c.scrollSet) << c.x;
    }
    // The store keeps the scroll position as it was passed in, without the offset: -40 and not
    // -38. The values are those of the second case, the last one loaded.
    EXPECT_EQ(Memory::Get("currX", "").Text(), "-40");
    EXPECT_EQ(Memory::Get("$currY", "").Text(), "6");
}

TEST_F(SetLoadTest, TheLayoutFollowsTheLanguageAndTheHand) {
    struct Case {
        game::LocalizationCode language;
        bool flipped;
        const char* layout;
    };
    // JP has layouts of its own, while ES and EN share the default ones; the flag then picks the
    // right or left variant. Language and flag are set before each load, since the layout is
    // chosen during it.
    for (const Case& c : {Case{game::LocalizationCode::JP, true, "JPGUIRight"},
                          {game::LocalizationCode::JP, false, "JPGUILeft"},
                          {game::LocalizationCode::ES, true, "DefaultGUIRight"},
                          {game::LocalizationCode::EN, false, "DefaultGUILeft"}}) {
        game::LanguageManager::SetLocalization(c.language);
        Memory::Set("flipGUI", c.flipped);
        director().LoadSet("Bar", false, true, nullptr, nullptr);
        RunLoad();
        ASSERT_TRUE(director().guiObjects) << c.layout;
        EXPECT_EQ(director().guiObjects->GetObject().Name(), c.layout);
        EXPECT_EQ(director().flipGUI, c.flipped);
    }
}

TEST_F(SetLoadTest, AMissingSetIsRefusedNamingItsFileAndThePlayerKeepsTheSetAndInput) {
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    RunLoad();
    engine::Object* bar = director()._setRoot.Get();
    // Blocked by hand, so that the check after the call shows LoadSet itself giving input back. No
    // frame is stepped in between: the refusal happens inside the call.
    InputManager::SetBlocked(true);
    director().LoadSet("Nowhere", false, true, nullptr, nullptr);
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_TRUE(log.Contains("--- set Nowhere: no template at Sets/Nowhere")) << log.All();
    // A few frames for anything that might have been started after all, before the old set is
    // checked.
    frames.Step(3);
    EXPECT_EQ(director()._setRoot.Get(), bar);
    EXPECT_FALSE(bar->IsDestroyed());
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Bar");
    EXPECT_TRUE(director().setMenu->registeredAsMenu) << "the set menu still takes input";
}

TEST_F(SetLoadTest, ARoutineStartedDirectlyForAMissingSetUndoesTheFadeAndGivesInputBack) {
    // With a fade time above zero the overlay really gets covered, so the alpha of 0 at the end
    // shows that the fade was undone.
    director().TransitionsFadeTime = 0.1f;
    // Starting the routine directly passes by the check that LoadSet makes up front. The failure
    // then shows up later, when the template is loaded, and is logged with another message. By
    // that time the old stage has been cleared, so the GUI and the set menu remain without a set.
    director().StartRoutine(
        director().LoadSetRoutine("Nowhere", false, true, nullptr, nullptr, 0, 0, "", "", "", false));
    RunLoad();
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_EQ(stage->overlay->tintColor.a, 0.0f);
    EXPECT_TRUE(log.Contains("--- set Nowhere: the template Sets/Nowhere could not be loaded")) << log.All();
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"DefaultGUILeft", "SetMenu"}));
    frames.Step();
    ASSERT_TRUE(director()._mainMenu);
    EXPECT_NE(director()._mainMenu->textOptions.find("@MENU@<pause>"), std::string::npos)
        << "the text menu still offers the pause menu";
}

TEST_F(SetLoadTest, ASetupScriptThatDoesNotParseIsLoggedAndTheSetStillOpens) {
    // The condition of the "if" is left empty, which makes the script fail to parse.
    stage->WriteSetup("Bar", ":: Root\n<<if >>\n");
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    const int frameCount = RunLoad();
    // 200 is RunLoad's default limit, returned when input was never released; anything below it
    // means the broken script did not hold up the load.
    EXPECT_LT(frameCount, 200);
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_TRUE(log.Contains("--- set Bar: the setup script Dialogs/en/Bar/setup failed")) << log.All();
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Bar");
}

// A layout with a dialogue box, so that the setup's nodes are shown and end.
constexpr const char* kDialogBox = R"(, {"name": "DialogBox", "components": [{"type": "Typewriter",
    "portraitTextObject": "DialogBox/DialogText"}], "children": [
    {"name": "DialogText", "components": [{"type": "TazzleText"}]},
    {"name": "DialogMenu", "components": [{"type": "TazzleText"}, {"type": "TextMenu",
     "textObject": "DialogBox/DialogMenu"}]}]})";

// Loads the same set three times with different continuations. Without a node name the Descriptive
// node follows the Setup node, whether or not a path is given; with "Later" that node is shown in
// its place. In each pass the Setup node has to end before the transition callback is called.
TEST_F(SetLoadTest, TheSetupNodeIsWaitedForThenTheDescriptiveNodeOrTheContinuationFollows) {
    stage->WriteGui("DefaultGUILeft",
                    R"(, "dialogTypewriter": "DialogBox", "dialogMenu": "DialogBox/DialogMenu")", kDialogBox);
    stage->WriteSetup("Bar",
                      ":: Root\n<<set $root = 1>>\n:: Setup\nHi there.<set $setup=printed><endDialog>\n"
                      ":: Descriptive\nA bar.<end>\n:: Later\nLater.<end>\n");
    struct Case {
        const char* setupPath;
        const char* setupNode;
        const char* shownAfter; // the node shown once the load is done
    };
    for (const Case& c : {Case{"", "", "Descriptive"}, Case{"Bar/setup", "", "Descriptive"},
                          Case{"Bar/setup", "Later", "Later"}}) {
        // Reset in every pass; otherwise the "printed" left by the pass before would satisfy the
        // check even if the Setup node had not run.
        Memory::Set("$setup", "not yet");
        std::string setupAtTransition;
        director().LoadSet(
            "Bar", false, true, [&] { setupAtTransition = Memory::Get("$setup", "").Text(); }, nullptr, 0, 0,
            c.setupPath, c.setupNode);
        // A higher limit than usual, as the Setup node's text is shown in the dialogue box before
        // the load can go on.
        const int frameCount = RunLoad(400);
        EXPECT_LT(frameCount, 400) << "the Setup node ended and the load went on";
        // The tag at the end of the Setup node ran before the load went on.
        EXPECT_EQ(setupAtTransition, "printed");
        EXPECT_EQ(Memory::Get("currNode", "").Text(), c.shownAfter) << c.setupNode;
    }
}

TEST_F(SetLoadTest, ADialoguesOwnLoadSetTagClearsTheBoxThatPrintsIt) {
    stage->WriteGui("DefaultGUILeft",
                    R"(, "dialogTypewriter": "DialogBox", "dialogMenu": "DialogBox/DialogMenu")", kDialogBox);
    // The tag stands in the middle of the text, so the load begins while the box still has "Gone."
    // to print.
    stage->content.Write("Dialogs/en/Go.txt", ":: Root\nGoing.<loadSet path=Street>Gone.<end>\n");
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    RunLoad();
    director().LoadDialog("Go");
    // The text needs frames to reach its tag, and input is no guide to that, so the loop watches
    // the store. The name is written before the load has finished, which is why RunLoad follows.
    for (int i = 0; i < 300 && Memory::Get("currentSet", "").Text() != "Street"; ++i) {
        stage->content.Resources().WaitForPending();
        frames.Step();
    }
    RunLoad();
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "Street");
    EXPECT_FALSE(InputManager::Blocked());
    // One layout only: the old one, whose dialogue box started the load, has been replaced by a
    // new one of the same name.
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"DefaultGUILeft", "Street", "SetMenu"}));
}

// The extra text is passed as an argument of the load and the Root text comes from the script.
// Each sets a variable of its own, so the test sees that neither displaces the other.
TEST_F(SetLoadTest, AdditionalSetupRunsWithTheRootText) {
    stage->WriteSetup("Bar", ":: Root\n<set $root=ran>\n");
    director().LoadSet("Bar", false, true, nullptr, nullptr, 0, 0, "", "", "<set $extra=ran>");
    RunLoad();
    EXPECT_EQ(Memory::Get("$root", "").Text(), "ran");
    EXPECT_EQ(Memory::Get("$extra", "").Text(), "ran");
}

// ---- The overlay fade ------------------------------------------------------------------------------

class FadeTest : public SetLoadTest {
protected:
    // The overlay's alpha at the end of each frame while the fade runs, then the final one.
    std::vector<float> Alphas(float time, bool fadeIn, float startAlpha) {
        // Callers pass the opposite of the value they expect first, to show that a fade does not
        // start from what the overlay happens to show.
        stage->overlay->SetTintColor({0, 0, 0, startAlpha});
        director().StartRoutine(director().FadeOverlay(time, fadeIn));
        // Read before any frame is stepped, so the first entry is what the fade sets as soon as it
        // is started.
        std::vector<float> alphas{stage->overlay->tintColor.a};
        // 80 frames of 1/60 second are about 1.33 seconds, longer than the one-second fades, so
        // the last entry is the final value.
        for (int i = 0; i < 80; ++i) {
            frames.Step();
            alphas.push_back(stage->overlay->tintColor.a);
        }
        return alphas;
    }
};

TEST_F(FadeTest, AFadeOutStartsClearStepsWithTheFrameAndEndsExactlyCovered) {
    const std::vector<float> alphas = Alphas(1, false, 1);
    EXPECT_EQ(alphas[0], 0.0f) << "the first frame is clear whatever the overlay showed";
    // One frame of a one-second fade adds 1/60, about 0.0167, and the second brings it to 2/60.
    // The end is compared exactly, as a fade that stopped just short would leave the screen not
    // quite covered.
    EXPECT_NEAR(alphas[1], 1.0f / 60, 1e-4);
    EXPECT_NEAR(alphas[2], 2.0f / 60, 1e-4);
    EXPECT_EQ(alphas.back(), 1.0f);
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        EXPECT_GE(alphas[i], alphas[i - 1]);
    }
}

TEST_F(FadeTest, AFadeInStartsCoveredAndEndsClear) {
    const std::vector<float> alphas = Alphas(1, true, 0);
    EXPECT_EQ(alphas[0], 1.0f);
    EXPECT_EQ(alphas.back(), 0.0f);
}

TEST_F(FadeTest, ATimeOfZeroOrLessSetsTheEndAtOnce) {
    // The first entry already holds the end value, so no frame passes. The negative time takes the
    // same path as zero.
    for (float time : {0.0f, -1.0f}) {
        EXPECT_EQ(Alphas(time, false, 0)[0], 1.0f) << time;
        EXPECT_EQ(Alphas(time, true, 1)[0], 0.0f) << time;
    }
}

TEST_F(FadeTest, ASetLoadWithSkipFadeOutOnlyFadesIn) {
    // Long enough to notice: at 60 frames a second a fade out of half a second would rise over
    // about 30 frames, far above the single rise allowed below.
    director().TransitionsFadeTime = 0.5f;
    stage->overlay->SetTintColor({0, 0, 0, 0});
    director().LoadSet("Bar", false, true, nullptr, nullptr, 0, 0, "", "", "", true);
    // A fade out would rise frame by frame through the values between clear and covered; the fade
    // in jumps to covered once and then only falls.
    float previous = stage->overlay->tintColor.a;
    int risingFrames = 0;
    // Steps its own frames instead of calling RunLoad because the alpha has to be read after each
    // one.
    for (int i = 0; i < 200 && InputManager::Blocked(); ++i) {
        stage->content.Resources().WaitForPending();
        frames.Step();
        const float alpha = stage->overlay->tintColor.a;
        risingFrames += alpha > previous ? 1 : 0;
        previous = alpha;
    }
    EXPECT_LE(risingFrames, 1) << "no fade out while the stage is cleared";
    EXPECT_FALSE(InputManager::Blocked());
    EXPECT_EQ(stage->overlay->tintColor.a, 0.0f);
}

// ---- Templates into the scene root -----------------------------------------------------------------

TEST_F(SetLoadTest, ATemplateGoesUnderTheSceneRootNamedAsItsFileOnWholeUnits) {
    // The root's own position has fractions, to show that the rounding is applied to the position
    // relative to the root and not to the one in the world.
    stage->sceneRoot->SetPosition({10.25f, 3.5f, 0});
    stage->content.Write("Screens/Card.json", R"({"name": "Card", "position": [1.5, -2.25, 0]})");
    // The path is given with a backslash while the file was written with a forward slash; both
    // must lead to the same template.
    director().StartRoutine(director().LoadObjectToSceneRoot("Screens\\Card"));
    stage->content.Resources().WaitForPending();
    frames.Step(2);
    engine::Object* card = director()._loadedGo.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name(), "Card");
    EXPECT_EQ(card->Parent(), stage->sceneRoot);
    // Both parts are rounded down, not towards zero: 1.5 becomes 1 and -2.25 becomes -3, where
    // cutting off the fraction would give -2.
    EXPECT_EQ(card->LocalPosition(), (engine::Vector3{1, -3, 0}));
}

// ---- The text menu's lines -------------------------------------------------------------------------

TEST_F(SetLoadTest, TheDefaultTextMenuOffersTheMapOnlyWithTheShowVynSwitch) {
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    RunLoad();
    game::TextMenu* menu = director()._mainMenu.Get();
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* showVyn;
        std::size_t lines;
    };
    // The case that leaves the switch unset must come first, since the value written by a later
    // case stays in the store.
    for (const Case& c : {Case{nullptr, 2}, Case{"false", 2}, Case{"true", 3}}) {
        if (c.showVyn != nullptr) {
            Memory::Set("$show_vyn", c.showVyn);
        }
        // A custom menu is recorded first, so that the empty text afterwards shows that going back
        // to the default menu clears it.
        Memory::Set("currTextMenu", "<customTextMenu item0=x>");
        director().SetDefaultMenuText();
        EXPECT_EQ(Memory::Get("currTextMenu", "x").Text(), "");
        frames.Step();
        const std::string& lines = menu->textOptions;
        // Lines are separated by line breaks with none at the end, so two breaks make three lines.
        // The map has to be the first line when there are three and must not be first otherwise.
        EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1, c.lines)
            << lines;
        EXPECT_EQ(lines.find("@MAP@") == 0, c.lines == 3) << lines;
    }
    EXPECT_EQ(director().setMenu->interactions, (std::vector<std::string>{"look", "item", "use", "talk"}));
}

TEST_F(SetLoadTest, AddMenuItemSetsTheOnlyLineOfAnEmptyMenuAndAppendsToOthers) {
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    RunLoad();
    game::TextMenu* menu = director()._mainMenu.Get();
    ASSERT_NE(menu, nullptr);
    // A menu without lines, as a layout's text menu starts.
    menu->textOptions.clear();
    director().AddMenuItem("Call<loadDialog path=Phone>");
    frames.Step();
    // The first item gets no line break in front of it, which would otherwise show as an empty
    // first line; the second item is joined to it with one.
    EXPECT_EQ(menu->textOptions, "Call<loadDialog path=Phone>");
    director().AddMenuItem("Hang up");
    frames.Step();
    EXPECT_EQ(menu->textOptions, "Call<loadDialog path=Phone>\nHang up");
}

TEST_F(SetLoadTest, TheDirectorsOperationsAreReachedByNameFromTags) {
    director().LoadSet("Bar", false, true, nullptr, nullptr);
    RunLoad();
    director()._mainMenu->textOptions.clear();
    engine::Object* lamp = director().GetObject("Lamp").front();
    game::SetTag* tag = lamp->GetComponent<game::SetTag>();
    // The tag names its target and the operation as text, and messageString becomes the argument.
    // The menu was emptied before, so "Nap" has to be its only line.
    tag->CheckLineAgainstTags("<sendMessage target=SceneManager message=AddMenuItem messageString=Nap>");
    frames.Step();
    EXPECT_EQ(director()._mainMenu->textOptions, "Nap");
}

} // namespace
