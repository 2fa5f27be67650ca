// The printer's command handlers, one table of tag texts per handler family: the store, the sound
// service on its clock backend, animations, movers and shakes, the set's objects, the scene
// director's requests, saves and messages; missing keys, resource names that try to leave the
// content root, and messages to operations that are not published.
#include "tests/dialogue/CommandFixture.h"

#include "src/audio/AchievementManager.h"
#include "src/dialogue/ProfileBox.h"
#include "src/render/PixelMover.h"
#include "src/render/ScreenShaker.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Memory.h"
#include "src/input/InputManager.h"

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

// Turns a case's C string into the std::string that gtest's parameter name generator must return.
// Every suite below passes its case name through it, so the names within a suite must be unique
// and made of letters, digits or underscores.
std::string Name(const char* name) {
    return name;
}

// ---- The table --------------------------------------------------------------------------------

TEST_F(CommandFixture, EveryRowButSayHasABoundHandler) {
    // The count is pinned, so adding or removing a tag row means changing this number on purpose.
    // The loop below then covers whatever rows there are.
    ASSERT_EQ(printer->tags.size(), 82u);
    for (const auto& row : printer->tags) {
        // The lookup goes by the row's OnOpen text, the handler name, and gives an optional case
        // number: empty when the dispatch has no case of that name.
        const auto caseNumber = game::HandlerDispatch::CaseOf(game::FixedTable::Typewriter, row->OnOpen);
        // Say is the one row expected to have no case. It has to leave the loop here, since the
        // assertion below would fail on its empty result.
        if (row->OnOpen == "Say") {
            EXPECT_FALSE(caseNumber);
            continue;
        }
        // This asserts rather than expects because the next check dereferences the optional, and
        // an empty one must stop the test first.
        ASSERT_TRUE(caseNumber) << row->OnOpen;
        EXPECT_NE(game::HandlerDispatch::Bound(game::FixedTable::Typewriter, *caseNumber), nullptr)
            << row->OnOpen;
    }
}

TEST_F(CommandFixture, SayHasNoHandlerAndLogsNothing) {
    // Drops whatever was logged before the tag runs, so that an empty log afterwards speaks for
    // the tag alone.
    log.Clear();
    Run("<say hello>");
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

// ---- Variables --------------------------------------------------------------------------------

struct StoreCase {
    // Becomes the last part of the test's name, so it identifies the failing row in gtest's
    // output.
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;
    std::string tags;
    std::vector<std::pair<std::string, std::string>> after; // "<none>": not stored
};

// Joins the command fixture with gtest's parameter interface. Each StoreCase then runs as a test
// of its own on a newly constructed fixture, and the other parameterised suites here are built the
// same way.
class StoreTags : public CommandFixture, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreTags, LeaveTheStoreAs) {
    const StoreCase& c = GetParam();
    // The seeds are written straight to the store instead of through set tags, so a row can start
    // from a value that includes its quotes without relying on the tag it tests.
    for (const auto& [key, value] : c.before) {
        Memory::Set(key, value);
    }
    Run(c.tags);
    for (const auto& [key, value] : c.after) {
        EXPECT_EQ(Var(key), value) << key;
    }
}

// The two lock rows differ only in how the lock ends. $m starts at 1 and becomes 2 under the lock;
// resetLockedMemory brings back 1, while unlock leaves 2. The quote tags act only on names with a
// dollar sign, so plain keeps its quotes, and without var they change nothing.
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

// Each tag carries something valid but lacks a key its handler cannot do without. For example,
// playSound has a volume but no name, and move has clear but no target.
TEST_F(CommandFixture, MissingRequiredKeysAreLogged) {
    for (const char* tag : {"<removeQuotes>", "<playSound volume=1>", "<playMusic>", "<loadSet x=3>",
                            "<runCutscene>", "<save slot=1>", "<sendMessage target=X>",
                            "<setColor color=1,2,3>", "<move clear>", "<stopAnim>", "<preloadFile>"}) {
        // Clearing for each tag matters because all of them are checked for the same words;
        // otherwise the first tag's message would satisfy every later check.
        log.Clear();
        Run(tag);
        EXPECT_TRUE(log.Contains("is missing")) << tag << "\n" << log.All();
    }
}

struct PrintCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> store;
    std::string page;
    // A set, because a list variable prints one of its entries and the test does not fix which
    // one. The other rows hold a single accepted text.
    std::set<std::string> shown; // any of these
};

class PrintedVariables : public CommandFixture, public ::testing::WithParamInterface<PrintCase> {};

// Prints a whole page through SetText instead of Run, because the result of interest is the text
// on screen and not the state a handler leaves behind.
TEST_P(PrintedVariables, PrintAs) {
    const PrintCase& c = GetParam();
    for (const auto& [key, value] : c.store) {
        Memory::Set(key, value);
    }
    printer->noCharacterDelay = true;
    printer->SetText(c.page);
    // Steps until the printer is neither typing nor working through its queue. The limit of 600
    // frames turns a page that never finishes into a failed comparison instead of a hang.
    for (int frame = 0; frame < 600 && (printer->typing || printer->runningQueue); ++frame) {
        stepper.Step();
    }
    stepper.Step(2);
    EXPECT_TRUE(c.shown.contains(text->Text())) << text->Text();
}

// Quotes around a stored value are not printed, so a stored "Vyn" in quotes gives Hi Vyn!. List
// entries are split at commas, trimmed, and dropped when blank: the colours leave three candidates
// from four pieces, and the list of blanks leaves none, so a and b end up side by side.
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
    // A row names the clips that must be heard and those that must not. Listing the silent ones
    // shows that a stop or a refusal took effect, which the playing list alone could not.
    const char* name;
    std::string tags;
    std::vector<std::string> playing; // clips that play afterwards
    std::vector<std::string> silent;  // clips that do not
};

class SoundTags : public CommandFixture, public ::testing::WithParamInterface<SoundCase> {};

// Runs the tags, gives the audio three frames to act on them, and then looks each clip up by name.
// A result of -1 means that no channel was found for it.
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

// The refusal rows aim at TrackA, a clip the PlayMusic row shows can be played, so its silence
// comes from the refused name and not from a missing file. In the voice row the name itself is
// harmless and the path is what climbs out. Voice rows start with enableVO or disableVO so that
// they do not depend on the initial setting.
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

// Covers the different ways a name can climb: a plain parent step, a/../../b, which goes down one
// folder and up two, a backslash form, and a path that begins with a slash.
TEST_F(CommandFixture, RefusedResourceNamesAreLogged) {
    for (const char* tag : {"<playSound name=../x>", "<playMusic name=a/../../b>", "<loadSet path=../Secret>",
                            "<runCutscene name=../../x>", "<gotoDialog path=../../Setup/default>",
                            "<advanceAct set=..\\x>", "<enableVO><playVO name=x path=/..>"}) {
        log.Clear();
        Run(tag);
        EXPECT_TRUE(log.Contains("is refused")) << tag << "\n" << log.All();
    }
    // Being logged is not enough: the set and dialogue tags above must also have been dropped
    // before any request was recorded by the director.
    EXPECT_FALSE(director->LastSetLoad());
    EXPECT_FALSE(director->LastDialogRequest());
}

TEST_F(CommandFixture, PlayMusicFadeSpeedComesFromTime) {
    // Changing tracks fades the old one out at 1 / time a second (speed 1 without a time or with 0).
    Run("<playMusic name=TrackA>");
    Frames(2);
    // With time=2 the fade runs at 0.5 a second, so half a second takes about a quarter off a full
    // level. With time=0 it runs at 1 a second and takes off about half. The margin of 0.1 checked
    // below sits well inside that difference.
    Run("<playMusic name=TrackB time=2>");
    Seconds(0.5);
    const float slow = Level(audio->MusicChannel());
    // Six seconds is far longer than either fade, so the change of track is complete before the
    // next measurement starts.
    Seconds(6);
    // The second fade is only comparable if TrackB is really the one being faded out, so the test
    // stops here when the change did not happen.
    ASSERT_EQ(ClipOn(audio->MusicChannel()), "TrackB");
    Run("<playMusic name=TrackA time=0>");
    Seconds(0.5);
    const float fast = Level(audio->MusicChannel());
    EXPECT_GT(slow, fast + 0.1f) << slow << " " << fast;
    Seconds(6);
    EXPECT_EQ(ClipOn(audio->MusicChannel()), "TrackA");
}

TEST_F(CommandFixture, PlaySoundSingleAndSet) {
    // Counts the channels that are playing Long at this moment. FindClipForSound gives just one
    // channel, which could not tell one copy from two.
    const auto playingLong = [&] {
        int count = 0;
        // LastChannel is an index and not a count, so the loop includes it.
        for (int channel = 0; channel <= audio->LastChannel(); ++channel) {
            count += Playing(channel) && ClipOn(channel) == "Long" ? 1 : 0;
        }
        return count;
    };
    // With single, a clip that is already playing is not started again, so two tags leave one
    // copy. The plain tag that follows adds the second.
    Run("<playSound name=Long><playSound name=Long single>");
    stepper.Step();
    EXPECT_EQ(playingLong(), 1);
    Run("<playSound name=Long>");
    stepper.Step();
    EXPECT_EQ(playingLong(), 2);
    // With `set` the playing clip's volume changes instead of a new play.
    const int channel = audio->FindClipForSound("Long", true);
    // Two copies are playing here, and the level is checked on the channel that the lookup
    // returned just before. The expected level is the tag's volume scaled by the sound effects
    // setting, not the bare 0.25.
    Run("<playSound name=Long volume=0.25 set>");
    Seconds(0.1);
    EXPECT_EQ(playingLong(), 2);
    EXPECT_NEAR(Level(channel), 0.25f * game::AudioManager::SFXVolume(), 1e-3f);
}

TEST_F(CommandFixture, PlaySoundWaitPointsThePrinterAtTheChannel) {
    Run("<playSound name=Long>");
    const int channel = audio->FindClipForSound("Long", true);
    // A wait without a name is accepted. It stores the channel on which the clip is playing, and a
    // clip that is not playing stores -1, which replaces the earlier channel instead of leaving it
    // in place.
    Run("<playSound wait=Long>");
    EXPECT_EQ(printer->waitAudio, channel);
    Run("<playSound wait=Nothing>");
    EXPECT_EQ(printer->waitAudio, -1);
}

TEST_F(CommandFixture, PlayVOMarksTheLineAndItsName) {
    Run("<enableVO><playVO name=LineA>");
    // Playing a line leaves two marks on the printer, a flag that a line has begun and the line's
    // name, and both are checked besides the global voice switch.
    EXPECT_TRUE(printer->VOcommenced);
    EXPECT_EQ(printer->VOstop_name, "LineA");
    EXPECT_TRUE(game::AudioManager::VOEnabled());
    Run("<disableVO>");
    EXPECT_FALSE(game::AudioManager::VOEnabled());
}

// ---- Animations, movers and shakes ------------------------------------------------------------

TEST_F(CommandFixture, PlayAnimPicksTheFirstModeWordAndFlips) {
    game::TazzleSprite* sprite = AddSprite("Hero");
    // The stored name includes its quotes, so the next tag also shows that a variable used as a
    // target is resolved and unquoted before the sprite is looked up.
    Memory::Set("$who", "\"Hero\"");
    Run("<playAnim target=$who name=walk once loop flipX>");
    EXPECT_EQ(sprite->lastAnimation, "walk");
    // The tag has once before loop, yet the result is Loop. Precedence among the mode words is the
    // handler's own and does not follow the order in which they are written.
    EXPECT_EQ(sprite->animationMode, motiontest::TazzleAnimationMode::Loop);
    EXPECT_TRUE(sprite->flipHorizontal);
    // Flips toggle. The second flipX takes the horizontal flip from true back to false, while the
    // first flipY sets the vertical one. The tag has no name, so a flip does not need an
    // animation.
    Run("<playAnim target=Hero flipX flipY>");
    EXPECT_FALSE(sprite->flipHorizontal);
    EXPECT_TRUE(sprite->flipVertical);
    Run("<stopAnim target=Hero>");
    EXPECT_FALSE(sprite->playAnimation);
}

TEST_F(CommandFixture, SetColorTintsTheTarget) {
    game::TazzleSprite* sprite = AddSprite("Hero");
    // Colour parts are written from 0 to 255 and stored from 0 to 1, so 255 becomes 1.0.
    Run("<setColor target=Hero color=255,0,0>");
    EXPECT_FLOAT_EQ(sprite->tintColor.r, 1.0f);
    EXPECT_FLOAT_EQ(sprite->tintColor.g, 0.0f);
}

TEST_F(CommandFixture, MoveQueuesPointsOnActiveSetObjectsOnly) {
    engine::Object* walker = SetObject("Walker");
    // A second object with the same name, switched off below, shows that the handler passes over
    // inactive matches and does not even add a mover to them.
    engine::Object* hidden = SetObject("Walker");
    hidden->SetActive(false);
    Run("<move target=Walker addPoint=10,-4 time=2 anim=a,b absolute flipX>");
    // The walker had no mover before the tag. The handler adds one when needed, and the later tags
    // work on this same component.
    auto* mover = walker->GetComponent<game::PixelMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(hidden->GetComponent<game::PixelMover>(), nullptr);
    stepper.Step();
    // After one frame the point may still be waiting in the list or may already have become the
    // current one, so both places count. The list pointer is tested before it is used because it
    // can be null.
    ASSERT_TRUE(mover->currentMovePoint || (mover->moveList && !mover->moveList->empty()));
    const game::PixelMover::MovePoint& point =
        mover->currentMovePoint ? *mover->currentMovePoint : mover->moveList->front();
    // The word absolute is what makes the point's relative flag false.
    EXPECT_FALSE(point.relative);
    EXPECT_TRUE(point.flipHorizontal);
    EXPECT_EQ(point.randomAnimations, (std::vector<std::string>{"a", "b"}));

    // With default the point goes to defaultList, the list that loop repeats, and pause is handled
    // in the same tag.
    Run("<move target=Walker addPoint=1,1 default pause>");
    EXPECT_TRUE(mover->paused);
    EXPECT_EQ(mover->defaultList.size(), 1u);
    Run("<move target=Walker play loop>");
    EXPECT_FALSE(mover->paused);
    EXPECT_TRUE(mover->loopDefault);
    Run("<move target=Walker pauseAtEnd play once>");
    EXPECT_TRUE(mover->pauseAtLoopEnd);
    EXPECT_TRUE(mover->loopDefault); // pauseAtEnd stops there
    // Clearing does more than empty the default list: it also resets the loop flag that the
    // earlier play loop had turned on.
    Run("<move target=Walker clear>");
    EXPECT_FALSE(mover->loopDefault);
    EXPECT_TRUE(mover->defaultList.empty());
}

struct ShakeCase {
    const char* name;
    std::string tag;
    // False writes the player's setting as off before the tag runs. True leaves the setting as it
    // is instead of writing it.
    bool enabled;
    // When this is false the remaining fields are not compared, so their values in such a row
    // carry no meaning.
    bool queued;
    bool shakeX, shakeY, fullscreen;
    game::ScreenShaker::ScreenShake::ShakeEasing easing;
};

class ShakeTags : public CommandFixture, public ::testing::WithParamInterface<ShakeCase> {};

// Runs the tag without stepping a frame afterwards, so the shake is examined as it was queued,
// before any update can advance or remove it.
TEST_P(ShakeTags, QueueAs) {
    using Easing = game::ScreenShaker::ScreenShake::ShakeEasing;
    (void)Easing::NONE;
    const ShakeCase& c = GetParam();
    if (!c.enabled) {
        Memory::Set("screenShakeEnabled", false);
    }
    Run(c.tag);
    game::ScreenShaker* shaker = director->GetScreenShaker();
    // Asserting the exact size stops the test before front is called on an empty queue, and also
    // catches a tag that queues more than one shake.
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
// Without any words a shake is horizontal, covers the full screen and has no easing. Writing
// shakeY alone turns the horizontal part off instead of adding to it, shakeXY asks for both, and
// set narrows the shake from the full screen to the set.
INSTANTIATE_TEST_SUITE_P(
    Shakes, ShakeTags,
    ::testing::Values(
        ShakeCase{"Defaults", "<shake>", true, true, true, false, true, E::NONE},
        ShakeCase{"VerticalOnTheSet", "<shake shakeY set in>", true, true, false, true, false, E::EASE_IN},
        ShakeCase{"BothWays", "<shake shakeXY inout>", true, true, true, true, true, E::EASE_INOUT},
        ShakeCase{"SettingOff", "<shake>", false, false, false, false, false, E::NONE}),
    [](const auto& info) { return Name(info.param.name); });

// ---- Set objects and the scene director -------------------------------------------------------

TEST_F(CommandFixture, ShowAndHideSetObjects) {
    engine::Object* lamp = SetObject("Lamp");
    // Bulb is a child of Lamp and has its own active flag. The checks read ActiveSelf, so they see
    // whether the handler changed the child itself and not just its parent.
    engine::Object* bulb = SetObject("Bulb", lamp);
    lamp->SetActive(false);
    bulb->SetActive(false);
    Run("<show target=Lamp>");
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_TRUE(bulb->ActiveSelf());
    Run("<hide target=Lamp>");
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_FALSE(bulb->ActiveSelf());
    // Both objects were hidden by the tag before, so a bulb that stays off shows that self stops
    // at the named object. The noChildren tag below has the same limit.
    Run("<show target=Lamp self>");
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_FALSE(bulb->ActiveSelf());
    Run("<show target=Lamp noChildren>");
    EXPECT_FALSE(bulb->ActiveSelf());
    // A name the set does not have changes nothing.
    Run("<hide target=Nobody refresh>");
    EXPECT_TRUE(lamp->ActiveSelf());
}

TEST_F(CommandFixture, RefreshAndPushBringUpTheSetMenu) {
    Run("<refresh push>");
    stepper.Step(2);
    ASSERT_TRUE(director->setMenu);
    // ActiveInHierarchy also requires every parent to be active, so this fails if the menu is
    // switched on beneath something that is still hidden.
    EXPECT_TRUE(director->setMenu->GetObject().ActiveInHierarchy());
}

TEST_F(CommandFixture, LoadSetHandsTheRequestOn) {
    Memory::Set("$extra", "<set $x=1>");
    // The additional setup is written in a bracket form because a tag cannot hold angle brackets
    // of its own. On the way through, brackets become angle brackets and each bar becomes an
    // equals sign, so [set|$y|2] arrives as <set=$y=2>.
    Run("<loadSet path=Alley x=4 y=-2 continuePath=Intro continueNode=Start additionalSetup=[set|$y|2] "
        "cardName=Night>");
    // The request is optional and is dereferenced on the next line, so its absence has to end the
    // test here.
    ASSERT_TRUE(director->LastSetLoad());
    const auto& request = *director->LastSetLoad();
    EXPECT_EQ(request.set, "Alley");
    EXPECT_FLOAT_EQ(request.scroll.x, 4);
    EXPECT_FLOAT_EQ(request.scroll.y, -2);
    EXPECT_EQ(request.setupPath, "Intro");
    EXPECT_EQ(request.setupNode, "Start");
    EXPECT_EQ(request.additionalSetup, "<set=$y=2>");
    EXPECT_TRUE(request.skipFadeOut);
    EXPECT_TRUE(request.clearLocals);
    EXPECT_TRUE(log.Contains("time card Night"));
    // A card without a path still shows, once the card before it has given the stage back; nothing
    // loads.
    for (int frame = 0; frame < 1200 && director->playingTransition; ++frame) {
        stepper.Step();
    }
    log.Clear();
    Run("<loadSet cardName=Dawn>");
    EXPECT_TRUE(log.Contains("time card Dawn"));
    // The last recorded load is still the one from the first tag, which shows that the card alone
    // did not replace it with an empty request.
    EXPECT_EQ(director->LastSetLoad()->set, "Alley");
}

struct RequestCase {
    const char* name;
    std::string tags;
    std::vector<std::string> logged; // the director's log lines that the tags lead to
    std::vector<std::pair<std::string, std::string>> store;
};

class DirectorRequests : public CommandFixture, public ::testing::WithParamInterface<RequestCase> {};

// Checks a request from two sides: the lines the director logged and the values left in the store.
// An empty list on either side simply checks nothing there.
TEST_P(DirectorRequests, AskTheDirector) {
    const RequestCase& c = GetParam();
    // Every row starts in chapter 1, so the act rows can expect exactly 2 after a single advance.
    Memory::Set("$chapter", 1);
    Run(c.tags);
    stepper.Step(2);
    for (const std::string& line : c.logged) {
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.All();
    }
    for (const auto& [key, value] : c.store) {
        EXPECT_EQ(Var(key), value) << key;
    }
}

// Advancing with a set does three things in one tag: it raises the chapter, names the title card
// after the new number, and stores the set as currentSet. The preload row expects a logged
// refusal, since no dialogue manager has been started at that point.
INSTANTIATE_TEST_SUITE_P(
    Requests, DirectorRequests,
    ::testing::Values(RequestCase{"AdvanceAct", "<advanceAct>", {"advance to act"}, {{"$chapter", "2"}}},
                      RequestCase{"AdvanceActToASet",
                                  "<advanceAct set=Alley music=TrackA volume=0.5 cardName=Morning>",
                                  {"advance to act Chapter 2", "title card Chapter 2, then set Alley"},
                                  {{"$chapter", "2"}, {"currentSet", "Alley"}}},
                      RequestCase{"MainMenu", "<goToMainMenu>", {"main menu MainMenu"}, {}},
                      RequestCase{"SplashIntro", "<goToSplashIntro>", {"splash intro"}, {}},
                      RequestCase{"PreloadWithoutADialogueManager",
                                  "<preloadFile path=Neighbor>",
                                  {"the dialogue manager is not available yet"},
                                  {}},
                      RequestCase{"Cutscene", "<runCutscene name=Opening>", {"cutscene Opening"}, {}}),
    [](const auto& info) { return Name(info.param.name); });

TEST_F(CommandFixture, GotoDialogEndsTheDialogueAndLoadsWithoutPushing) {
    std::vector<std::pair<bool, bool>> finished;
    game::Typewriter::DialogManagerCalls().finishedDialog = [&](bool preserve, bool pop) {
        finished.emplace_back(preserve, pop);
    };
    // Both flags are raised first, so finding them false afterwards proves that the tag cleared
    // them.
    printer->talk = true;
    printer->ignoreNextSet = true;
    Run("<gotoDialog path=Neighbor node=Door>");
    EXPECT_FALSE(printer->talk);
    EXPECT_FALSE(printer->ignoreNextSet);
    ASSERT_EQ(finished.size(), 1u);
    // The dialogue ends with neither preserve nor pop set.
    EXPECT_EQ(finished.front(), std::make_pair(false, false));
    ASSERT_TRUE(director->LastDialogRequest());
    EXPECT_EQ(director->LastDialogRequest()->file, "Neighbor");
    EXPECT_EQ(director->LastDialogRequest()->node, "Door");
    EXPECT_FALSE(director->LastDialogRequest()->pushMenu);
    // The request above started the dialogue manager, which answers the node calls from then on;
    // stand in for it again to see the call.
    std::string node;
    game::Typewriter::DialogManagerCalls().loadNode = [&](const std::string& n, bool) {
        node = n;
    };
    // With a node and no path the tag stays in the current file. It goes to loadNode, and the
    // recorded finish calls remain at one.
    Run("<gotoDialog node=Later>");
    EXPECT_EQ(node, "Later");
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(CommandFixture, ScrollMovesTheSetRoot) {
    Run("<scroll x=8 y=2 instant>");
    EXPECT_FLOAT_EQ(setRoot->LocalPosition().x, 8);
    EXPECT_FALSE(game::InputManager::Blocked());
    // Scrolling is relative: the instant tag moved the root to 8, and -8 brings it back to 0. Only
    // the timed form blocks input, and 0.7 seconds is enough to pass the end of its half second.
    Run("<scroll x=-8 time=0.5>");
    EXPECT_TRUE(game::InputManager::Blocked());
    Seconds(0.7);
    EXPECT_FLOAT_EQ(setRoot->LocalPosition().x, 0);
    EXPECT_FALSE(game::InputManager::Blocked());
}

TEST_F(CommandFixture, CutsceneFinishActions) {
    Run("<runCutscene name=Credits>");
    // runCutscene leaves this block off, while gameOver below turns it on before its video's
    // finish action runs.
    EXPECT_FALSE(director->cutsceneInputBlock);
    stepper.Step(2);
    EXPECT_TRUE(log.Contains("======CREDITS SKIP TO MAINMENU"));
    // The fade to the main menu has begun: input is blocked, and its first step clears the mark.
    EXPECT_TRUE(game::InputManager::Blocked());
    EXPECT_FALSE(director->cutsceneSkipping);
    // A finish action already under way: the next one does nothing.
    director->cutsceneSkipping = true;
    // The first run logged the same words, so without clearing them the check below would find the
    // old line.
    log.Clear();
    Run("<runCutscene name=Credits EX>");
    stepper.Step(2);
    EXPECT_FALSE(log.Contains("CREDITS SKIP"));

    // The mark must be lowered again, or the finish action of the next cutscene would be ignored
    // as well and its macro would not run.
    director->cutsceneSkipping = false;
    // The macro is stored with quotes around it, and these must come off before its tag can run
    // and set $done.
    Memory::Set("$after", "\"<set $done=yes>\"");
    Run("<gameOver name=Ending macro=$after>");
    EXPECT_TRUE(director->cutsceneInputBlock);
    stepper.Step(2);
    EXPECT_EQ(Var("$done"), "yes");
    EXPECT_FALSE(director->gameOver);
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
    // Quitting writes the core memory file as well as asking the platform to quit, so values held
    // in memory are not lost.
    EXPECT_TRUE(data.Has("Core_Memory.vyn"));
    // The quit request is kept statically by the platform and would otherwise still be set for
    // tests that run later in the same process.
    engine::Platform::Reset();
}

// ---- Saves ------------------------------------------------------------------------------------

struct SaveCase {
    const char* name;
    std::string tag;
    std::vector<std::string> files; // written
    std::vector<std::string> absent;
};

class SaveTags : public CommandFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTags, WriteTheSlotFiles) {
    const SaveCase& c = GetParam();
    // Slot 2 is made current so that it differs from the slot=1 used in the tags. The file names
    // then tell a chosen slot from the fallback.
    Memory::SetSaveSlot(2);
    Memory::Set("$progress", "7");
    Run(c.tag);
    // A second of frames passes before looking, which leaves time for a write that is not
    // immediate. It matters for the absent files too, since a late write would otherwise be
    // missed.
    Seconds(1.0);
    for (const std::string& file : c.files) {
        EXPECT_TRUE(data.Has(file)) << file;
    }
    for (const std::string& file : c.absent) {
        EXPECT_FALSE(data.Has(file)) << file;
    }
}

// The bad slot rows list the places a careless conversion would end up: 1.5 cut down to 1, a word
// read as 0, or either one falling back to the current slot 2. The automatic save uses file names
// of its own, whatever slot is current.
INSTANTIATE_TEST_SUITE_P(
    Saves, SaveTags,
    ::testing::Values(
        SaveCase{"NamedSlot", "<save name=Chapter slot=1>", {"Slot1.vyn", "Slot1.meta"}, {}},
        SaveCase{"CurrentSlot", "<save name=Chapter>", {"Slot2.vyn", "Slot2.meta"}, {}},
        SaveCase{"AutoSave", "<auto-save>", {"AUTO_SAVE.vyn", "AUTO_SAVE.meta"}, {}},
        SaveCase{"NeedsAName", "<save slot=1>", {}, {"Slot1.vyn", "Slot2.vyn"}},
        // A slot that is no whole number goes nowhere, not to a slot nobody chose.
        SaveCase{"FractionalSlot", "<save name=X slot=1.5>", {}, {"Slot1.vyn", "Slot2.vyn", "Slot0.vyn"}},
        SaveCase{"WordSlot", "<save name=X slot=two>", {}, {"Slot0.vyn", "Slot2.vyn"}}),
    [](const auto& info) { return Name(info.param.name); });

// ---- Messages ---------------------------------------------------------------------------------

class Receiver : public engine::Component {
public:
    // Built on the first call and shared by all receivers. Secret is registered too, but as
    // non-public, so the table knows the name while a tag must still not be able to reach it.
    static const engine::MessageTable& Messages() {
        static const auto table = engine::MessageTable::For<Receiver>()
                                      .Public("Ring", &Receiver::Ring)
                                      .Public("Say", &Receiver::Say)
                                      .NonPublic("Secret", &Receiver::Secret);
        return table;
    }
    // Gives the engine this class's table through the base component, which is how a message name
    // is matched to a method.
    const engine::MessageTable* GetMessageTable() const override { return &Messages(); }
    void Ring() { calls.push_back("Ring"); }
    void Say(const std::string& text) { calls.push_back("Say:" + text); }
    void Secret() { calls.push_back("Secret"); }
    // Records calls in order, with any text appended, so one comparison covers which operation
    // ran, how often and with what argument.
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
    // The receiver is in the scene before the tag runs. The scene keeps the object, and the test
    // only borrows the pointer.
    auto* receiver = stepper.Scene().CreateObject("Bell")->AddComponent<Receiver>();
    Run(c.tag);
    EXPECT_EQ(receiver->calls, c.calls);
}

// Secret and Destroy fail for different reasons, one being registered as non-public and the other
// not registered at all, yet both must leave the call list empty.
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

// Tells two failures apart in the log: the object exists but offers no reachable operation, or no
// object has that name.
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
    // At this point the director has no box, so the handler can only log that and return.
    Run("<profileBox name=Vyn>");
    EXPECT_TRUE(log.Contains("no portrait box"));
    engine::Object* boxObject = stepper.Scene().CreateObject("ProfileBox");
    stepper.Scene().CreateObject("Lines", boxObject);
    stepper.Scene().CreateObject("Light", boxObject);
    auto* box = boxObject->AddComponent<game::ProfileBox>();
    // The handler finds the box through this pointer on the director, so creating the object in
    // the scene is not enough.
    director->profileBox = box;
    log.Clear();
    Run("<profileBox name=../Sets/Alley>");
    EXPECT_TRUE(log.Contains("is refused"));
    // The name is refused before the box is touched, so it does not appear with an empty or old
    // portrait.
    EXPECT_FALSE(box->show);
}

TEST_F(CommandFixture, ProfileBoxIdlesNeedAWholeRange) {
    engine::Object* boxObject = stepper.Scene().CreateObject("ProfileBox");
    stepper.Scene().CreateObject("Lines", boxObject);
    stepper.Scene().CreateObject("Light", boxObject);
    auto* box = boxObject->AddComponent<game::ProfileBox>();
    director->profileBox = box;
    // The range is written as minimum, comma, maximum, so 2,4 gives 2 and 4. The waitAnim key goes
    // to the printer and not to the box.
    Run("<profileBox idleAnims=blink,look idlePause=rest idleRange=2,4 waitAnim=wave>");
    EXPECT_EQ(box->idleAnimations, (std::vector<std::string>{"blink", "look"}));
    EXPECT_FLOAT_EQ(box->idleMin, 2);
    EXPECT_FLOAT_EQ(box->idleMax, 4);
    EXPECT_EQ(printer->waitAnim, "wave");
    // The first tag left wave here, and the second tag names wave too. Emptying it first makes the
    // final check show whether the second tag got that far.
    printer->waitAnim.clear();
    // A single number: no idles, and nothing after the first step.
    Run("<profileBox clearIdle idleAnims=nod idlePause=rest idleRange=3 waitAnim=wave>");
    // The clearIdle step has already removed blink and look when the range turns out to be
    // incomplete, and nod is not added in their place, so the list ends up empty instead of
    // keeping the old idles.
    EXPECT_TRUE(box->idleAnimations.empty());
    EXPECT_TRUE(printer->waitAnim.empty());
}

} // namespace
} // namespace commandtest
