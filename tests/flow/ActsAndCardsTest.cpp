// Acts, title cards and time cards: the act advance at its edges and its exclusion with the cards,
// the cards that acts 0 and 8 chain, the Endless card's own show, the act widget, and the time cards'
// captions in the three languages of the built content.
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/flow/TimeCardCaption.h"
#include "src/flow/TitleCard.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleRow.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleSpriteSheet.h"
#include "src/render/TazzleText.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "tests/support/StepUntil.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"
#include "tests/support/TempContent.h"

#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace {

using game::Memory;
using game::SceneManager;

// Runs the scene director on a frame loop that the test steps by hand, with a temporary content
// folder into which each test writes the cards and dialogs it needs.
class ActsTest : public testsupport::StateFixture {
protected:
    // The component types are registered before any template that names them is loaded, and the
    // services start once the frame stepper has a scene to give them.
    ActsTest() {
        engine::RegisterRenderTypes();
        game::RegisterComponents();
        services.emplace(frames.Scene());
        SceneManager& director = SceneManager::Instance();
        // Short scene timings, so that a card takes a few frames.
        director.TitleCardFadeTime = 0;
        // The fades and the wait are zero and the reading time is a tenth of a second. A test that
        // needs a card to stay up longer raises the reading time itself.
        director.TimeCardFadeTime = 0;
        director.TimeCardReadTime = 0.1f;
        director.WaitBeforeMenuTime = 0;
        // These are the acts whose title cards the tests in this fixture show. Each file is named
        // after its act and holds a single TitleCard component.
        for (const char* act : {"Prologue", "Chapter 3", "Endless"}) {
            content.Write(std::string("TitleCards/") + act + ".json",
                          std::string(R"({"name": "card", "components": [{"type": "TitleCard"}]})"));
        }
        // The time-card templates are bare objects without components. Their name is what a test
        // searches the scene for to see whether the card has gone.
        content.Write("TitleCards/dateTime.json", R"({"name": "dateTime"})");
        content.Write("TitleCards/dateTimeJP.json", R"({"name": "dateTimeJP"})");
    }
    ~ActsTest() override {
        // The services were built on the scene of the frame stepper, so they end first, while it
        // still exists. The input block is set through a static call and is cleared here so that
        // it does not carry over into the next test.
        services.reset();
        game::InputManager::SetBlocked(false);
    }

    template <class Condition>
    bool StepUntil(Condition condition, int limit = 3000) {
        // The call is qualified because the plain name would find this member instead of the
        // support function.
        return test::StepUntil(frames, content.Resources(), condition, limit);
    }

    test::TempContent content;
    test::FrameStepper frames;
    // Optional, so that it can be filled in the constructor body after registration and emptied
    // early in the destructor.
    std::optional<testsupport::RunningServices> services;
};

// One step of the act counter: the act before it, the act expected after it, whether the ironman
// run was already marked as failed, and the text "$ach_ironman" must then hold.
struct AdvanceCase {
    const char* name;
    std::optional<int> from; // none: "$chapter" undefined
    int to;
    bool ironmanFailed;
    const char* ironman;
};

class ActAdvanceTest : public ActsTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(ActAdvanceTest, CountsUpToEndlessAndDecidesIronman) {
    const AdvanceCase& advance = GetParam();
    // Setup passages carry the names of the acts. Only acts 1 and 8 have one here, and each sets a
    // variable that shows the passage was run.
    content.Write("Dialogs/en/Setup/default.txt",
                  ":: Chapter 1\n<<set $readChapter1 = true>>\n:: Endless\n<<set $readEndless = true>>\n");
    // Without a starting act "$chapter" is left untouched, which is how the undefined case is
    // made.
    if (advance.from) {
        SceneManager::SetAct(*advance.from);
    }
    // Set before the advance, which decides the ironman result from it. In the table the result is
    // "true" only when the new act is 7 or 8 and this flag is false: 6 to 7 gives "true" without
    // the flag and "false" with it.
    Memory::Set("$achPersist_ironman_failed", advance.ironmanFailed);
    SceneManager& director = SceneManager::Instance();
    director.AdvanceAct();
    // The results are read only after the advance has lowered its flag and one more frame has run.
    ASSERT_TRUE(StepUntil([&] { return !director.advancingAct; }));
    frames.Step();
    EXPECT_EQ(SceneManager::Act(), advance.to);
    // The empty fallback equals neither "true" nor "false", so a variable that was never written
    // fails the case.
    EXPECT_EQ(Memory::Get("$ach_ironman", "").Text(), advance.ironman);
    if (advance.to == 1) {
        EXPECT_EQ(Memory::Get("$readChapter1", false).Text(), "true");
    }
    if (advance.to == 8) {
        EXPECT_EQ(Memory::Get("$readEndless", false).Text(), "true");
    }
}

// The edges of the counter: an undefined act counts like act 0 and goes to 1, act 8 is the ceiling
// and stays at 8, and a negative act such as -5 lands on 8 instead of counting up to -4.
INSTANTIATE_TEST_SUITE_P(Edges, ActAdvanceTest,
                         ::testing::Values(AdvanceCase{"FromUndefined", std::nullopt, 1, false, "false"},
                                           AdvanceCase{"FromPrologue", 0, 1, false, "false"},
                                           AdvanceCase{"ToChapter6", 5, 6, false, "false"},
                                           AdvanceCase{"ToEpilogueUnbroken", 6, 7, false, "true"},
                                           AdvanceCase{"ToEpilogueAfterALoad", 6, 7, true, "false"},
                                           AdvanceCase{"ToEndless", 7, 8, false, "true"},
                                           AdvanceCase{"StaysAtEndless", 8, 8, false, "true"},
                                           AdvanceCase{"FromANegativeActToEndless", -5, 8, true, "false"}),
                         [](const ::testing::TestParamInfo<AdvanceCase>& info) {
                             // The name becomes part of the test's name, so each must be unique
                             // and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ActsTest, ActAdvanceWaitsWhileACardHoldsTheStage) {
    SceneManager& director = SceneManager::Instance();
    // Raised by hand to stand for a card on the stage.
    director.playingTransition = true;
    director.AdvanceAct();
    frames.Step(10);
    EXPECT_EQ(SceneManager::Act(), 0);
    // The request is held back, not begun: the act has not moved and the advance does not report
    // itself as running.
    EXPECT_FALSE(director.advancingAct);
    // Freeing the stage is enough. The earlier request goes ahead without a second call to
    // AdvanceAct.
    director.playingTransition = false;
    ASSERT_TRUE(StepUntil([] { return SceneManager::Act() == 1; }));
}

// Which time card the title card chains, by act: the evening of the 20th after the prologue,
// Christmas after Endless, none otherwise.
struct ChainCase {
    int act;
    const char* card;
    // Must not be null, since the test reads its first character to tell whether a card is
    // expected.
    const char* timeCard; // empty: none
};

class TitleCardChainTest : public ActsTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TitleCardChainTest, ShowsTheActsCardThenRequestsTheSetBehindItsTimeCard) {
    const ChainCase& chain = GetParam();
    SceneManager::SetAct(chain.act);
    // A known current set makes the handover visible: "Before" has to move to "lastSet" when the
    // new set takes its place.
    Memory::Set("currentSet", "Before");
    SceneManager& director = SceneManager::Instance();
    director.LoadTitleCardThenSet("SunsetApartment", "", 0);
    // The stage is taken and input blocked within the call itself, before any frame runs.
    EXPECT_TRUE(director.playingTransition);
    EXPECT_TRUE(game::InputManager::Blocked());
    ASSERT_TRUE(
        StepUntil([&] { return log.Contains(std::string("--- title card ") + chain.card + " shown"); }));
    // By the time the title card is shown the resume variables already name the new set, although
    // its load has not been checked for yet.
    EXPECT_EQ(Memory::Get("lastSet", "").Text(), "Before");
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "SunsetApartment");
    // The load record is empty until the director has asked for a set, so its fields are read only
    // after this wait.
    ASSERT_TRUE(StepUntil([&] { return director.LastSetLoad().has_value(); }));
    EXPECT_TRUE(director.LastSetLoad()->skipFadeOut);
    EXPECT_FALSE(director.LastSetLoad()->fromTitleCard);
    ASSERT_TRUE(StepUntil([&] { return !director.playingTransition; }));
    // The extra frames give an unwanted time card the chance to appear before its absence is
    // checked.
    frames.Step(5);
    if (*chain.timeCard != '\0') {
        EXPECT_TRUE(log.Contains(std::string("--- time card ") + chain.timeCard + " shown"));
    } else {
        EXPECT_FALSE(log.Contains("--- time card"));
    }
}

INSTANTIATE_TEST_SUITE_P(Acts, TitleCardChainTest,
                         ::testing::Values(ChainCase{0, "Prologue", "20_sunset_night"},
                                           ChainCase{3, "Chapter 3", ""},
                                           ChainCase{8, "Endless", "christmasday"}));

// Both requests are made in the same frame from act 2. The card has to wait for the advance, or it
// would show the card of act 2 instead of "Chapter 3".
TEST_F(ActsTest, ATitleCardAskedWithAnActAdvanceShowsTheAdvancedAct) {
    content.Write("Dialogs/en/Setup/default.txt", ":: Chapter 3\n<<set $three = true>>\n");
    SceneManager::SetAct(2);
    SceneManager& director = SceneManager::Instance();
    director.AdvanceAct();
    director.LoadTitleCardThenSet("SignalHouse", "SignalHouse", 0.5f);
    ASSERT_TRUE(StepUntil([&] { return director.LastSetLoad().has_value(); }));
    EXPECT_TRUE(log.Contains("--- title card Chapter 3 shown"));
    EXPECT_EQ(director.LastSetLoad()->set, "SignalHouse");
}

// An empty name must be turned away before the stage is taken and input blocked, as there is no
// card whose end would give them back.
TEST_F(ActsTest, ATimeCardWithAnEmptyNameDoesNotTakeTheStage) {
    SceneManager& director = SceneManager::Instance();
    director.ShowTimeCard("");
    EXPECT_FALSE(director.playingTransition);
    EXPECT_FALSE(game::InputManager::Blocked());
}

TEST_F(ActsTest, ATimeCardHidesTheStageAndGivesItBackCoveredWithInputReleased) {
    SceneManager& director = SceneManager::Instance();
    // Input is already blocked when the card starts, and the end of the card releases it all the
    // same: the earlier state is not restored.
    game::InputManager::SetBlocked(true);
    director.ShowTimeCard("21_fog_morning");
    EXPECT_TRUE(director.playingTransition);
    ASSERT_TRUE(StepUntil([&] { return !director.playingTransition; }));
    EXPECT_FALSE(game::InputManager::Blocked());
    EXPECT_TRUE(log.Contains("LANGUAGE: EN"));
    // The search goes by the name in the card's template, so null means that the card object has
    // left the scene.
    EXPECT_EQ(frames.Scene().Find("dateTime"), nullptr);
}

// The card gives back only what it hid: a puzzle screen finished before the card, or a set object
// the story hid, stays hidden after it (a finished glyph test once came back over the dawn).
TEST_F(ActsTest, ATimeCardShowsAgainOnlyWhatWasShownBeforeIt) {
    SceneManager& director = SceneManager::Instance();
    engine::Scene& scene = frames.Scene();
    engine::Object* root = scene.CreateObject("Root");
    engine::Object* set = scene.CreateObject("Set");
    engine::Object* finishedPuzzle = scene.CreateObject("FinishedPuzzle");
    set->SetParent(root, false);
    finishedPuzzle->SetParent(root, false);
    // Hidden before the card starts. It is the counterpart of "Set", which is still active, so the
    // two children show whether the card remembers the state of each.
    finishedPuzzle->SetActive(false);
    // Tells the director which object's children make up the stage that a card hides.
    director.rootObject = root;

    director.ShowTimeCard("22_clear_dawn");
    // Stops while the card is up, because the hiding can only be seen between its start and its
    // end.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("--- time card 22_clear_dawn shown"); }));
    EXPECT_FALSE(set->ActiveSelf()) << "the stage is hidden under the card";
    ASSERT_TRUE(StepUntil([&] { return !director.playingTransition; }));
    EXPECT_TRUE(set->ActiveSelf());
    EXPECT_FALSE(finishedPuzzle->ActiveSelf());
    // The director keeps a plain pointer to an object of this test's scene, so it is cleared
    // before the scene goes.
    director.rootObject = nullptr;
}

// A quit while a card holds the stage writes nothing: the card may be half-way through the store
// (the resume variables set, the set not loaded); once the card is over, the quit writes as ever.
TEST_F(ActsTest, AQuitDuringACardLeavesTheWorkingStateAsItWas) {
    SceneManager& director = SceneManager::Instance();
    // Five seconds instead of a tenth keep the card on the stage through the five frames below and
    // up to the quit.
    director.TimeCardReadTime = 5;
    Memory::Set("$before", true);
    // Writes a first store to compare with.
    ASSERT_TRUE(Memory::FlushToStorage(true, false));
    // Reads the file anew on each call, in binary mode so that the comparison is byte for byte.
    const auto bytes = [&] {
        std::ifstream in(data.PathOf("Core_Memory.vyn"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string written = bytes();
    // A file that cannot be opened reads as empty, and two empty reads would be equal without
    // proving anything.
    ASSERT_FALSE(written.empty());
    director.ShowTimeCard("21_fog_morning");
    frames.Step(5);
    ASSERT_TRUE(director.playingTransition);
    // A change made after the first store. If the quit wrote the memory out, the bytes would
    // differ by this variable.
    Memory::Set("$duringCard", true);
    frames.Engine().Shutdown();
    EXPECT_EQ(bytes(), written);
}

TEST_F(ActsTest, EndlessCardOpensItsBannerAfterFourSecondsThenShowsTheDate) {
    // The date starts inactive, so finding it active later proves that the card opened it. The
    // banner and the date are children that the component refers to by name.
    content.Write("TitleCards/EX.json", R"({"name": "EX", "components": [
        {"type": "EXTitleCard", "banner": "Banner", "openAnim": "open", "closeAnim": "close", "exDate": "Date"}],
      "children": [{"name": "Banner", "components": [{"type": "TazzleSprite"}]},
                   {"name": "Date", "active": false}]})");
    content.Write("TitleCards/Plain.json", R"({"name": "Plain", "components": [{"type": "TitleCard"}]})");
    auto ex = engine::Resources::Current().Load<engine::Template>("TitleCards/EX");
    auto plain = engine::Resources::Current().Load<engine::Template>("TitleCards/Plain");
    ASSERT_TRUE(ex && plain);
    engine::Object* exCard = frames.Scene().Instantiate(*ex);
    engine::Object* plainCard = frames.Scene().Instantiate(*plain);
    frames.Step();
    // The ordinary title card is the contrast: it is finished after a single frame, while the
    // Endless card has to run its own show first.
    EXPECT_TRUE(plainCard->GetComponent<game::TitleCard>()->Finished());
    auto* endless = exCard->GetComponent<game::EXTitleCard>();
    // The two steps close in on the four seconds from both sides: nothing has happened shortly
    // before 4, and at about 4.1 the card is finished and the date is shown.
    frames.StepSeconds(3.9);
    EXPECT_FALSE(endless->Finished());
    EXPECT_FALSE(exCard->FindChild("Date")->ActiveSelf());
    frames.StepSeconds(0.2);
    EXPECT_TRUE(endless->Finished());
    EXPECT_TRUE(exCard->FindChild("Date")->ActiveSelf());
}

// Act 9 lies beyond the last act and shows "MAX".
TEST_F(ActsTest, ActWidgetShowsTheActsName) {
    for (const auto& [chapter, name] : {std::pair{0, "Prologue"}, std::pair{3, "Chapter 3"},
                                        std::pair{8, "Endless"}, std::pair{9, "MAX"}}) {
        SceneManager::SetAct(chapter);
        engine::Object* object = frames.Scene().CreateObject("Act");
        auto* text = object->AddComponent<game::TazzleText>();
        // The widget gets its text component before the next frame, in which it writes the act's
        // name there. Each act has a new object, so no name is left over from the previous one.
        object->AddComponent<game::ActWidget>()->text = text;
        frames.Step();
        EXPECT_EQ(text->text, name) << chapter;
    }
}

// The time cards' captions come from the built content, one table per language, and every
// animation of the time-card sprite has one in each.
class TimeCardCaptionTest : public testsupport::StateFixture {
protected:
    // Makes the built content the current resources for the length of a test, and remembers the
    // ones that were current before.
    TimeCardCaptionTest() {
        // If the variable is not set, the resources stay null and each test stops at its first
        // assertion, whose message names the variable.
        const char* built = std::getenv("VYN_TEST_CONTENT");
        if (built != nullptr) {
            resources = std::make_unique<engine::Resources>(built);
            previous = engine::Resources::CurrentOrNull();
            engine::Resources::SetCurrent(resources.get());
        }
        engine::RegisterRenderTypes();
        game::RegisterComponents();
    }
    ~TimeCardCaptionTest() override {
        if (resources) {
            // This runs before the members are destroyed, so the current pointer never refers to
            // resources that are already freed.
            engine::Resources::SetCurrent(previous);
        }
    }
    std::unique_ptr<engine::Resources> resources;
    // Not owned, and null if nothing was current when the fixture was built.
    engine::Resources* previous = nullptr;
};

TEST_F(TimeCardCaptionTest, EveryTimeCardHasItsCaptionInEachLanguage) {
    ASSERT_TRUE(resources) << "VYN_TEST_CONTENT names the built content folder";
    // Two captions per language are compared word for word. The remaining animations are only
    // checked for having a caption.
    const struct {
        game::LocalizationCode language;
        const char* sunset;
        const char* christmas;
    } languages[] = {
        {game::LocalizationCode::EN, "The 20th. Sunset, clear, night falling.", "The 25th. Christmas Day."},
        {game::LocalizationCode::JP, "20日　夕暮れ　晴れ　夜が来る", "25日　クリスマス"},
        {game::LocalizationCode::ES, "Día 20. Atardecer despejado, cae la noche.", "Día 25. Navidad."},
    };
    auto sheet = resources->Load<game::TazzleSpriteSheet>("Sprites/Cards");
    ASSERT_TRUE(sheet);
    const game::TazzleRow* row = nullptr;
    // Keeps the last row with this name, or null if there is none, which is checked before the row
    // is used.
    for (const game::TazzleRow& candidate : sheet->rows) {
        row = candidate.name == "TimeCard" ? &candidate : row;
    }
    ASSERT_NE(row, nullptr);
    // With no animations the loop below would pass without checking anything.
    ASSERT_FALSE(row->animations.empty());
    for (const auto& language : languages) {
        // CaptionFor takes only the card's name, so the language has to be switched before it is
        // called.
        game::LanguageManager::SetLocalization(language.language);
        // The fallback turns a missing caption into a readable mismatch instead of an access to an
        // empty optional.
        EXPECT_EQ(game::TimeCardCaption::CaptionFor("20_sunset_night").value_or("none"), language.sunset);
        EXPECT_EQ(game::TimeCardCaption::CaptionFor("christmasday").value_or("none"), language.christmas);
        // The list comes from the sprite sheet itself, so an animation added there without a
        // caption in one of the languages fails here.
        for (const auto& animation : row->animations) {
            EXPECT_TRUE(game::TimeCardCaption::CaptionFor(animation.name))
                << animation.name << " in " << game::LocalizationName(language.language);
        }
        // An unknown name gives no caption, which shows that the checks above are not met by some
        // default text.
        EXPECT_FALSE(game::TimeCardCaption::CaptionFor("no_such_card"));
    }
}

TEST_F(TimeCardCaptionTest, TheJapaneseCardCaptionsTheAnimationItPlays) {
    ASSERT_TRUE(resources) << "VYN_TEST_CONTENT names the built content folder";
    // Chosen before the card is created, so that the card runs in Japanese from its first frame.
    game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
    // This fixture has no frame loop of its own. The services are declared after the stepper and
    // so end before the scene they use.
    test::FrameStepper frames;
    testsupport::RunningServices services(frames.Scene());
    auto card = resources->Load<engine::Template>("TitleCards/dateTimeJP");
    ASSERT_TRUE(card);
    engine::Object* object = frames.Scene().Instantiate(*card);
    frames.Step();
    // Only the sprite is told what to play. The caption on the child object has to follow from
    // that animation, and the next frame gives it time to do so.
    object->GetComponent<game::TazzleSprite>()->PlayNamedAnimation("21_fog_morning");
    frames.Step();
    EXPECT_EQ(object->FindChild("Caption")->GetComponent<game::TazzleText>()->text, "21日　朝　霧");
}

} // namespace
