// The printer's command handlers, one table of tag texts per handler family: the store, the sound
// service on its clock backend, animations, movers and shakes, the set's objects, the scene
// director's requests and messages; missing keys, resource names that try to leave the
// content root, and messages to operations that are not published.
#include "tests/dialogue/CommandFixture.h"
#include "tests/dialogue/RecordingDialogueDirector.h"

#include "src/audio/AchievementManager.h"
#include "src/dialogue/ProfileBox.h"
#include "src/input/InputManager.h"
#include "src/render/PixelMover.h"
#include "src/render/ScreenShaker.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Memory.h"

#include "engine/core/Messages.h"
#include "engine/platform/Platform.h"

#include "src/ui/SetMenu.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace commandtest {
namespace {

using game::Memory;

std::string Name(const char* name) {
    return name;
}

// ---- The table --------------------------------------------------------------------------------

TEST_F(CommandFixture, SayHasNoHandlerAndLogsNothing) {
    log.Clear();
    Run("<say hello>");
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

// ---- Variables --------------------------------------------------------------------------------

struct StoreCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;
    std::string tags;
    std::vector<std::pair<std::string, std::string>> after; // "<none>": not stored
};

class StoreTags : public CommandFixture, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreTags, LeaveTheStoreAs) {
    const StoreCase& c = GetParam();
    for (const auto& [key, value] : c.before) {
        Memory::Set(key, value);
    }
    Run(c.tags);
    for (const auto& [key, value] : c.after) {
        EXPECT_EQ(Var(key), value) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variables, StoreTags,
    ::testing::Values(
        StoreCase{"PairsInOrderWritten", {}, "<set $a=1 $b=$a>", {{"$a", "1"}, {"$b", "1"}}},
        // Later keys read earlier ones even when they sort before them.
        StoreCase{"OrderIsNotAlphabetical", {}, "<set $z=7 $a=$z>", {{"$z", "7"}, {"$a", "7"}}},
        StoreCase{
            "UndefinedGivesTheSentinel", {}, "<set $b=$nothing>", {{"$b", "[Memory Value Not Defined]"}}},
        StoreCase{"QuotesKeptFromAVariable", {{"$q", "\"hi\""}}, "<set $c=$q>", {{"$c", "\"hi\""}}},
        StoreCase{"RemoveQuotes", {{"$q", "\"hi\""}}, "<removeQuotes var=$q>", {{"$q", "hi"}}},
        StoreCase{"AddQuotes", {{"$q", "hi"}}, "<addQuotes var=$q>", {{"$q", "\"hi\""}}},
        StoreCase{"QuotesOnlyForScriptVariables",
                  {{"plain", "\"x\""}},
                  "<removeQuotes var=plain>",
                  {{"plain", "\"x\""}}},
        StoreCase{"RemoveQuotesWithoutVar", {{"$q", "\"hi\""}}, "<removeQuotes>", {{"$q", "\"hi\""}}},
        StoreCase{"ResetLockedMemoryRollsBack",
                  {{"$m", "1"}},
                  "<lock><set $m=2><resetLockedMemory>",
                  {{"$m", "1"}}},
        StoreCase{"UnlockKeeps", {{"$m", "1"}}, "<lock><set $m=2><unlock>", {{"$m", "2"}}},
        StoreCase{"ScrollLock", {}, "<scroll lock>", {{"scrollMemoryLocked", "true"}}}),
    [](const auto& info) { return Name(info.param.name); });

TEST_F(CommandFixture, MissingRequiredKeysAreLogged) {
    for (const char* tag : {"<removeQuotes>", "<playSound volume=1>", "<playMusic>", "<loadSet x=3>",
                            "<runCutscene>", "<save slot=1>", "<sendMessage target=X>",
                            "<setColor color=1,2,3>", "<move clear>", "<stopAnim>", "<preloadFile>"}) {
        log.Clear();
        Run(tag);
        EXPECT_TRUE(log.Contains("is missing")) << tag << "\n" << log.All();
    }
}

struct PrintCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> store;
    std::string page;
    std::set<std::string> shown; // any of these
};

class PrintedVariables : public CommandFixture, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintedVariables, PrintAs) {
    const PrintCase& c = GetParam();
    for (const auto& [key, value] : c.store) {
        Memory::Set(key, value);
    }
    printer->noCharacterDelay = true;
    printer->SetText(c.page);
    for (int frame = 0; frame < 600 && (printer->typing || printer->runningQueue); ++frame) {
        stepper.Step();
    }
    stepper.Step(2);
    EXPECT_TRUE(c.shown.contains(text->Text())) << text->Text();
}

INSTANTIATE_TEST_SUITE_P(
    Variables, PrintedVariables,
    ::testing::Values(PrintCase{"Value", {{"$name", "\"Vyn\""}}, "Hi <$name>!", {"Hi Vyn!"}},
                      PrintCase{"Undefined", {}, "<$missing>", {"[Memory Value Not Defined]"}},
                      PrintCase{"ListEntry",
                                {{"$LIST_colours", "red, green,,blue"}},
                                "<$LIST_colours>",
                                {"red", "green", "blue"}},
                      PrintCase{
                          "EmptyListPrintsNothing", {{"$LIST_none", " , ,"}}, "a<$LIST_none>b", {"ab"}}),
    [](const auto& info) { return Name(info.param.name); });

// ---- Sounds, music and voice ------------------------------------------------------------------

struct SoundCase {
    const char* name;
    std::string tags;
    std::vector<std::string> playing; // clips that play afterwards
    std::vector<std::string> silent;  // clips that do not
};

class SoundTags : public CommandFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTags, PlayAs) {
    const SoundCase& c = GetParam();
    Run(c.tags);
    stepper.Step(3);
    for (const std::string& clip : c.playing) {
        EXPECT_NE(audio->FindClipForSound(clip, true), -1) << clip;
    }
    for (const std::string& clip : c.silent) {
        EXPECT_EQ(audio->FindClipForSound(clip, true), -1) << clip;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundTags,
    ::testing::Values(
        SoundCase{"PlaySound", "<playSound name=Long>", {"Long"}, {}},
        SoundCase{"PlaySoundNeedsName", "<playSound volume=1 loop>", {}, {"Long", "Short"}},
        SoundCase{"StopSoundByName",
                  "<playSound name=Long><playSound name=Short><stopSound name=Long>",
                  {"Short"},
                  {"Long"}},
        SoundCase{"StopSoundAll",
                  "<playSound name=Long><playSound name=Short><stopSound all>",
                  {},
                  {"Long", "Short"}},
        SoundCase{"PlayMusic", "<playMusic name=TrackA>", {"TrackA"}, {}},
        SoundCase{"PlayVO", "<enableVO><playVO name=LineA>", {"LineA"}, {}},
        SoundCase{"VoiceOffPlaysNoLine", "<disableVO><playVO name=LineA>", {}, {"LineA"}},
        SoundCase{"NextVoiceLineCutsTheLast",
                  "<enableVO><playVO name=LineA><playVO name=LineB>",
                  {"LineB"},
                  {"LineA"}},
        SoundCase{"StopVO", "<enableVO><playVO name=LineA><stopVO>", {}, {"LineA"}},
        // Names that would leave their folder, or the content root, are refused.
        SoundCase{"SoundLeavingTheRoot", "<playSound name=../Music/TrackA>", {}, {"TrackA"}},
        SoundCase{"SoundWithBackslash", "<playSound name=..\\Music\\TrackA>", {}, {"TrackA"}},
        SoundCase{"MusicLeavingTheRoot", "<playMusic name=../../../../etc/passwd>", {}, {"passwd"}},
        SoundCase{"VoicePathLeavingTheRoot", "<enableVO><playVO name=TrackA path=../Music>", {}, {"TrackA"}}),
    [](const auto& info) { return Name(info.param.name); });

TEST_F(CommandFixture, RefusedResourceNamesAreLogged) {
    for (const char* tag : {"<playSound name=../x>", "<playMusic name=a/../../b>", "<loadSet path=../Secret>",
                            "<runCutscene name=../../x>", "<gotoDialog path=../../Setup/default>",
                            "<advanceAct set=..\\x>", "<enableVO><playVO name=x path=/..>"}) {
        log.Clear();
        Run(tag);
        EXPECT_TRUE(log.Contains("is refused")) << tag << "\n" << log.All();
    }
    EXPECT_TRUE(stage.dialogue.setLoads.empty());
    EXPECT_TRUE(stage.dialogue.dialogLoads.empty());
    EXPECT_TRUE(stage.dialogue.Requests("LaunchCutscene").empty());
}

TEST_F(CommandFixture, PlayMusicFadeSpeedComesFromTime) {
    // Changing tracks fades the old one out at 1 / time a second (speed 1 without a time or with 0).
    Run("<playMusic name=TrackA>");
    Frames(2);
    Run("<playMusic name=TrackB time=2>");
    Seconds(0.5);
    const float slow = Level(audio->MusicChannel());
    Seconds(6);
    ASSERT_EQ(ClipOn(audio->MusicChannel()), "TrackB");
    Run("<playMusic name=TrackA time=0>");
    Seconds(0.5);
    const float fast = Level(audio->MusicChannel());
    EXPECT_GT(slow, fast + 0.1f) << slow << " " << fast;
    Seconds(6);
    EXPECT_EQ(ClipOn(audio->MusicChannel()), "TrackA");
}

TEST_F(CommandFixture, PlaySoundSingleAndSet) {
    const auto playingLong = [&] {
        int count = 0;
        for (int channel = 0; channel <= audio->LastChannel(); ++channel) {
            count += Playing(channel) && ClipOn(channel) == "Long" ? 1 : 0;
        }
        return count;
    };
    Run("<playSound name=Long><playSound name=Long single>");
    stepper.Step();
    EXPECT_EQ(playingLong(), 1);
    Run("<playSound name=Long>");
    stepper.Step();
    EXPECT_EQ(playingLong(), 2);
    // With `set` the playing clip's volume changes instead of a new play.
    const int channel = audio->FindClipForSound("Long", true);
    Run("<playSound name=Long volume=0.25 set>");
    Seconds(0.1);
    EXPECT_EQ(playingLong(), 2);
    EXPECT_NEAR(Level(channel), 0.25f * game::AudioManager::SFXVolume(), 1e-3f);
}

TEST_F(CommandFixture, PlaySoundWaitPointsThePrinterAtTheChannel) {
    Run("<playSound name=Long>");
    const int channel = audio->FindClipForSound("Long", true);
    Run("<playSound wait=Long>");
    EXPECT_EQ(printer->waitAudio, channel);
    Run("<playSound wait=Nothing>");
    EXPECT_EQ(printer->waitAudio, -1);
}

TEST_F(CommandFixture, PlayVOMarksTheLineAndItsName) {
    Run("<enableVO><playVO name=LineA>");
    EXPECT_TRUE(printer->VOcommenced);
    EXPECT_EQ(printer->VOstop_name, "LineA");
    EXPECT_TRUE(game::AudioManager::VOEnabled());
    Run("<disableVO>");
    EXPECT_FALSE(game::AudioManager::VOEnabled());
}

// ---- Animations, movers and shakes ------------------------------------------------------------

TEST_F(CommandFixture, PlayAnimPicksTheFirstModeWordAndFlips) {
    game::TazzleSprite* sprite = AddSprite("Hero");
    Memory::Set("$who", "\"Hero\"");
    Run("<playAnim target=$who name=walk once loop flipX>");
    EXPECT_EQ(sprite->lastAnimation, "walk");
    EXPECT_EQ(sprite->animationMode, motiontest::TazzleAnimationMode::Loop);
    EXPECT_TRUE(sprite->flipHorizontal);
    Run("<playAnim target=Hero flipX flipY>");
    EXPECT_FALSE(sprite->flipHorizontal);
    EXPECT_TRUE(sprite->flipVertical);
    Run("<stopAnim target=Hero>");
    EXPECT_FALSE(sprite->playAnimation);
}

TEST_F(CommandFixture, SetColorTintsTheTarget) {
    game::TazzleSprite* sprite = AddSprite("Hero");
    Run("<setColor target=Hero color=255,0,0>");
    EXPECT_FLOAT_EQ(sprite->tintColor.r, 1.0f);
    EXPECT_FLOAT_EQ(sprite->tintColor.g, 0.0f);
}

TEST_F(CommandFixture, MoveQueuesPointsOnActiveSetObjectsOnly) {
    engine::Object* walker = SetObject("Walker");
    engine::Object* hidden = SetObject("Walker");
    hidden->SetActive(false);
    Run("<move target=Walker addPoint=10,-4 time=2 anim=a,b absolute flipX>");
    auto* mover = walker->GetComponent<game::PixelMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(hidden->GetComponent<game::PixelMover>(), nullptr);
    stepper.Step();
    ASSERT_TRUE(mover->currentMovePoint || (mover->moveList && !mover->moveList->empty()));
    const game::PixelMover::MovePoint& point =
        mover->currentMovePoint ? *mover->currentMovePoint : mover->moveList->front();
    EXPECT_FALSE(point.relative);
    EXPECT_TRUE(point.flipHorizontal);
    EXPECT_EQ(point.randomAnimations, (std::vector<std::string>{"a", "b"}));

    Run("<move target=Walker addPoint=1,1 default pause>");
    EXPECT_TRUE(mover->paused);
    EXPECT_EQ(mover->defaultList.size(), 1u);
    Run("<move target=Walker play loop>");
    EXPECT_FALSE(mover->paused);
    EXPECT_TRUE(mover->loopDefault);
    Run("<move target=Walker pauseAtEnd play once>");
    EXPECT_TRUE(mover->pauseAtLoopEnd);
    EXPECT_TRUE(mover->loopDefault); // pauseAtEnd stops there
    Run("<move target=Walker clear>");
    EXPECT_FALSE(mover->loopDefault);
    EXPECT_TRUE(mover->defaultList.empty());
}

struct ShakeCase {
    const char* name;
    std::string tag;
    bool enabled;
    bool queued;
    bool shakeX, shakeY, fullscreen;
    game::ScreenShaker::ScreenShake::ShakeEasing easing;
};

class ShakeTags : public CommandFixture, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTags, QueueAs) {
    using Easing = game::ScreenShaker::ScreenShake::ShakeEasing;
    (void)Easing::NONE;
    const ShakeCase& c = GetParam();
    if (!c.enabled) {
        Memory::Set("screenShakeEnabled", false);
    }
    Run(c.tag);
    game::ScreenShaker* shaker = stage.dialogue.GetScreenShaker();
    ASSERT_EQ(shaker->_screenshakes.size(), c.queued ? 1u : 0u);
    if (!c.queued) {
        return;
    }
    const auto& shake = shaker->_screenshakes.front();
    EXPECT_EQ(shake.shakeX, c.shakeX);
    EXPECT_EQ(shake.shakeY, c.shakeY);
    EXPECT_EQ(shake.fullscreen, c.fullscreen);
    EXPECT_EQ(shake.easing, c.easing);
}

using E = game::ScreenShaker::ScreenShake::ShakeEasing;
INSTANTIATE_TEST_SUITE_P(
    Shakes, ShakeTags,
    ::testing::Values(
        ShakeCase{"Defaults", "<shake>", true, true, true, false, true, E::NONE},
        ShakeCase{"VerticalOnTheSet", "<shake shakeY set in>", true, true, false, true, false, E::EASE_IN},
        ShakeCase{"BothWays", "<shake shakeXY inout>", true, true, true, true, true, E::EASE_INOUT},
        ShakeCase{"SettingOff", "<shake>", false, false, false, false, false, E::NONE}),
    [](const auto& info) { return Name(info.param.name); });

// ---- Set objects and the scene director -------------------------------------------------------

// The director's requests as the printer makes them, each with the arguments its tag gave (what the
// director then does with them: tests/flow/TypewriterDirectorTest.cpp).
class DirectorRequestFixture : public CommandFixture {
protected:
    dialoguetest::RecordingDialogueDirector& recorder = stage.dialogue;
};

TEST_F(DirectorRequestFixture, LoadSetHandsTheRequestOn) {
    Memory::Set("$extra", "<set $x=1>");
    Run("<loadSet path=Alley x=4 y=-2 continuePath=Intro continueNode=Start additionalSetup=[set|$y|2] "
        "cardName=Night>");
    ASSERT_EQ(recorder.setLoads.size(), 1u);
    const auto& request = recorder.setLoads.front();
    EXPECT_EQ(request.set, "Alley");
    EXPECT_FLOAT_EQ(request.x, 4);
    EXPECT_FLOAT_EQ(request.y, -2);
    EXPECT_EQ(request.setupPath, "Intro");
    EXPECT_EQ(request.setupNode, "Start");
    EXPECT_EQ(request.additionalSetup, "<set=$y=2>");
    EXPECT_TRUE(request.skipFadeOut);
    EXPECT_TRUE(request.clearLocals);
    EXPECT_EQ(recorder.requests, std::vector<std::string>{"ShowTimeCard Night"});
    // A card without a path still shows; nothing loads.
    Run("<loadSet cardName=Dawn>");
    EXPECT_EQ(recorder.requests, (std::vector<std::string>{"ShowTimeCard Night", "ShowTimeCard Dawn"}));
    EXPECT_EQ(recorder.setLoads.size(), 1u);
}

struct RequestCase {
    const char* name;
    std::string tags;
    std::vector<std::string> requests; // what the director is asked, in order, with the arguments
};

class DirectorRequests : public DirectorRequestFixture, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(DirectorRequests, AskTheDirectorWithTheTagsArguments) {
    const RequestCase& c = GetParam();
    Run(c.tags);
    EXPECT_EQ(recorder.requests, c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DirectorRequests,
    ::testing::Values(
        RequestCase{"AdvanceAct", "<advanceAct>", {"AdvanceAct"}},
        RequestCase{"AdvanceActToASet",
                    "<advanceAct set=Alley music=TrackA volume=0.5 cardName=Morning>",
                    {"AdvanceAct", "LoadTitleCardThenSet Alley TrackA 0.5", "ShowTimeCard Morning"}},
        RequestCase{"AdvanceActToASetOutsideTheContent",
                    "<advanceAct set=../../x cardName=Morning>",
                    {"AdvanceAct", "ShowTimeCard Morning"}},
        RequestCase{"MainMenu", "<goToMainMenu>", {"FadeToMainMenu MainMenu true true true false"}},
        RequestCase{"SplashIntro", "<goToSplashIntro>", {"FadeToSplashIntro"}},
        RequestCase{"Cutscene",
                    "<runCutscene name=Opening>",
                    {"SetCutsceneInputBlock false", "LaunchCutscene Opening"}},
        RequestCase{"GameOver",
                    "<gameOver name=Ending>",
                    {"SetGameOver", "SetCutsceneInputBlock true", "LaunchCutscene Ending"}},
        RequestCase{"Show", "<show target=Lamp>", {"SetObjectActive Lamp true false false false"}},
        RequestCase{"ShowOnlyItselfAndRefresh",
                    "<show target=Lamp self noChildren refresh>",
                    {"SetObjectActive Lamp true false true true", "RefreshSetMenu false"}},
        RequestCase{"Hide", "<hide target=Lamp self>", {"SetObjectActive Lamp false false false false"}},
        RequestCase{"RefreshAndPush", "<refresh push>", {"RefreshSetMenu false", "PushSetMenu"}},
        RequestCase{"ScrollAtOnce", "<scroll x=8 y=2 instant>", {"ScrollScene 8 2 true 1"}},
        RequestCase{"ScrollOverTime", "<scroll x=-8 time=0.5>", {"ScrollScene -8 0 false 0.5"}},
        RequestCase{"ScrollUnlockReturns", "<scroll lock><scroll unlock>", {"ScrollScene 0 0 true 0"}}),
    [](const auto& info) { return Name(info.param.name); });

TEST_F(DirectorRequestFixture, ACutsceneEndsWithItsFinishOrItsMacro) {
    Run("<runCutscene name=Credits EX>");
    ASSERT_TRUE(recorder.cutsceneCallback);
    recorder.cutsceneCallback();
    EXPECT_EQ(recorder.requests.back(), "FinishCutscene true");
    Memory::Set("$after", "<set $done=yes>");
    Run("<runCutscene name=Opening macro=$after>");
    recorder.cutsceneCallback();
    EXPECT_EQ(recorder.requests.back(), "ParseString <set $done=yes>");
}

TEST_F(CommandFixture, PreloadWithoutADialogueManagerSaysSo) {
    Run("<preloadFile path=Neighbor>");
    EXPECT_TRUE(log.Contains("--- preloadFile Neighbor: the dialogue manager is not available yet"))
        << log.All();
}

TEST_F(CommandFixture, GotoDialogEndsTheDialogueAndLoadsWithoutPushing) {
    std::vector<std::pair<bool, bool>> finished;
    game::Typewriter::DialogManagerCalls().finishedDialog = [&](bool preserve, bool pop) {
        finished.emplace_back(preserve, pop);
    };
    printer->talk = true;
    printer->ignoreNextSet = true;
    Run("<gotoDialog path=Neighbor node=Door>");
    EXPECT_FALSE(printer->talk);
    EXPECT_FALSE(printer->ignoreNextSet);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.front(), std::make_pair(false, false));
    ASSERT_EQ(stage.dialogue.dialogLoads.size(), 1u);
    EXPECT_EQ(stage.dialogue.dialogLoads.back().file, "Neighbor");
    EXPECT_EQ(stage.dialogue.dialogLoads.back().node, "Door");
    EXPECT_FALSE(stage.dialogue.dialogLoads.back().pushMenu);
    // The request above started the dialogue manager, which answers the node calls from then on;
    // stand in for it again to see the call.
    std::string node;
    game::Typewriter::DialogManagerCalls().loadNode = [&](const std::string& n, bool) {
        node = n;
    };
    Run("<gotoDialog node=Later>");
    EXPECT_EQ(node, "Later");
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(CommandFixture, InputAchievementsAndQuit) {
    Run("<blockInput>");
    EXPECT_TRUE(game::InputManager::Blocked());
    Run("<unblockInput>");
    EXPECT_FALSE(game::InputManager::Blocked());
    Run("<reportAch>");
    EXPECT_TRUE(game::AchievementManager::Instance().ForceUpdate());
    Memory::Set("$before", "1");
    Run("<quit>");
    EXPECT_TRUE(engine::Platform::QuitRequested());
    EXPECT_TRUE(data.Has("Core_Memory.vyn"));
    engine::Platform::Reset();
}

// ---- Messages ---------------------------------------------------------------------------------

class Receiver : public engine::Component {
public:
    static const engine::MessageTable& Messages() {
        static const auto table = engine::MessageTable::For<Receiver>()
                                      .Public("Ring", &Receiver::Ring)
                                      .Public("Say", &Receiver::Say)
                                      .NonPublic("Secret", &Receiver::Secret);
        return table;
    }
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
    void Ring() { calls.push_back("Ring"); }
    void Say(const std::string& text) { calls.push_back("Say:" + text); }
    void Secret() { calls.push_back("Secret"); }
    std::vector<std::string> calls;
};

struct MessageCase {
    const char* name;
    std::string tag;
    std::vector<std::string> calls;
};

class MessageTags : public CommandFixture, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageTags, ReachOnlyPublishedOperations) {
    const MessageCase& c = GetParam();
    auto* receiver = stepper.Scene().CreateObject("Bell")->AddComponent<Receiver>();
    Run(c.tag);
    EXPECT_EQ(receiver->calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageTags,
    ::testing::Values(
        MessageCase{"NoArgument", "<sendMessage target=Bell message=Ring>", {"Ring"}},
        MessageCase{"WithText", "<sendMessage target=Bell message=Say messageString=hello>", {"Say:hello"}},
        MessageCase{"NonPublicIsNotReached", "<sendMessage target=Bell message=Secret>", {}},
        MessageCase{"UnregisteredName", "<sendMessage target=Bell message=Destroy>", {}},
        MessageCase{"NoSuchObject", "<sendMessage target=Nobody message=Ring>", {}},
        MessageCase{"MissingMessage", "<sendMessage target=Bell>", {}}),
    [](const auto& info) { return Name(info.param.name); });

TEST_F(CommandFixture, UnreachedMessagesAreLogged) {
    stepper.Scene().CreateObject("Bell")->AddComponent<Receiver>();
    Run("<sendMessage target=Bell message=Secret>");
    EXPECT_TRUE(log.Contains("no receiver")) << log.All();
    log.Clear();
    Run("<sendMessage target=Nobody message=Ring>");
    EXPECT_TRUE(log.Contains("no scene object named Nobody"));
}

// ---- Portrait box -----------------------------------------------------------------------------

TEST_F(CommandFixture, ProfileBoxWithoutABoxOrWithABadNameDoesNothing) {
    Run("<profileBox name=Vyn>");
    EXPECT_TRUE(log.Contains("no portrait box"));
    engine::Object* boxObject = stepper.Scene().CreateObject("ProfileBox");
    stepper.Scene().CreateObject("Lines", boxObject);
    stepper.Scene().CreateObject("Light", boxObject);
    auto* box = boxObject->AddComponent<game::ProfileBox>();
    stage.dialogue.portraitBox = box;
    log.Clear();
    Run("<profileBox name=../Sets/Alley>");
    EXPECT_TRUE(log.Contains("is refused"));
    EXPECT_FALSE(box->show);
}

TEST_F(CommandFixture, ProfileBoxIdlesNeedAWholeRange) {
    engine::Object* boxObject = stepper.Scene().CreateObject("ProfileBox");
    stepper.Scene().CreateObject("Lines", boxObject);
    stepper.Scene().CreateObject("Light", boxObject);
    auto* box = boxObject->AddComponent<game::ProfileBox>();
    stage.dialogue.portraitBox = box;
    Run("<profileBox idleAnims=blink,look idlePause=rest idleRange=2,4 waitAnim=wave>");
    EXPECT_EQ(box->idleAnimations, (std::vector<std::string>{"blink", "look"}));
    EXPECT_FLOAT_EQ(box->idleMin, 2);
    EXPECT_FLOAT_EQ(box->idleMax, 4);
    EXPECT_EQ(printer->waitAnim, "wave");
    printer->waitAnim.clear();
    // A single number: no idles, and nothing after the first step.
    Run("<profileBox clearIdle idleAnims=nod idlePause=rest idleRange=3 waitAnim=wave>");
    EXPECT_TRUE(box->idleAnimations.empty());
    EXPECT_TRUE(printer->waitAnim.empty());
}

} // namespace
} // namespace commandtest
