// Set objects: running an action's lines through their tag table, the override and the forced
// action, the action lists built from the authored actions, the handlers' effects on the store and
// the scene director, and the director's registries of set objects by action and by name.
#include "src/flow/SetTag.h"
#include "src/dialogue/ProfileBox.h"
#include "src/flow/SceneManager.h"
#include "src/input/BoxCollider2D.h"
#include "src/render/AnimationManager.h"
#include "src/state/Memory.h"
#include "src/ui/SetMenu.h"
#include "tests/dialogue/RecordingDialogueDirector.h"
#include "tests/support/GameServices.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

namespace {

using game::Memory;
using game::SceneManager;
using game::SetTag;

class SetTagTest : public testsupport::StateFixture {
protected:
    // Without a parent the object stands at the top of the scene. ActionList is filled after the
    // component is added, so these tests skip the building of lists from UserActions.
    SetTag* Make(const std::string& name, std::map<std::string, std::vector<std::string>> actions,
                 engine::Object* parent = nullptr) {
        auto* tag = frames.Scene().CreateObject(name, parent)->AddComponent<SetTag>();
        tag->ActionList = std::move(actions);
        return tag;
    }
    // The names come in registry order, so the expected lists below also fix the order of the
    // walk.
    std::vector<std::string> ObjectsFor(const std::string& action) {
        std::vector<std::string> names;
        for (engine::Object* object : SceneManager::Instance().GetObjectsForAction(action)) {
            names.push_back(object->Name());
        }
        return names;
    }

    testsupport::ServiceFrames frames;
};

using Names = std::vector<std::string>;

// The first line mixes plain text with two tags and the second line holds another. All three must
// run, while the talk action of the same object must not.
TEST_F(SetTagTest, TriggerRunsEveryTagOfEveryLineOfTheAction) {
    SetTag* sign =
        Make("Sign", {{"look", {"Text <set $a=1> and <set $b=2>", "<loadDialog path=Bar node=Sign>"}},
                      {"talk", {"<set $talked=true>"}}});
    sign->Trigger("look");
    EXPECT_EQ(Memory::Get("$a", "").Text(), "1");
    EXPECT_EQ(Memory::Get("$b", "").Text(), "2");
    ASSERT_TRUE(SceneManager::Instance().LastDialogRequest().has_value());
    EXPECT_EQ(SceneManager::Instance().LastDialogRequest()->file, "Bar");
    EXPECT_TRUE(Memory::IsUndefined("$talked"));
    // An action the object lacks, an unknown tag and an unclosed one do nothing.
    sign->ActionList["use"] = {"<fly high> <set $c=3", "<loadDialog>"};
    sign->Trigger("use");
    // Triggering an action the object does not have must simply return.
    sign->Trigger("missing");
    EXPECT_TRUE(Memory::IsUndefined("$c"));
}

TEST_F(SetTagTest, TheOverrideReplacesTheLinesAndForcingReplacesTheAction) {
    SetTag* door = Make("Door", {{"look", {"<set $looked=true>"}}, {"locked", {"<set $rattled=true>"}}});
    // The forced name takes the place of the one passed in: Trigger is called with look but runs
    // the lines of locked.
    door->ForceTag("locked");
    door->Trigger("look");
    EXPECT_EQ(Memory::Get("$rattled", "").Text(), "true");
    EXPECT_TRUE(Memory::IsUndefined("$looked"));

    std::vector<std::string> asked;
    // Once a handler is set, Trigger calls it in place of running lines. It receives look, the
    // name passed to Trigger, even though locked was forced earlier.
    door->overrideTrigger = [&](const std::string& tag) {
        asked.push_back(tag);
    };
    door->Trigger("look");
    EXPECT_EQ(asked, Names{"look"});
    // Make gives the object no clips, and TriggerClip answers false.
    EXPECT_FALSE(door->TriggerClip("look"));
}

TEST_F(SetTagTest, TheRegistriesListActiveObjectsByActionAndShowingAndHidingGoesByName) {
    engine::Object* set = frames.Scene().CreateObject("Set");
    // Lamp's use action hides Lamp itself, so the tag's own object goes inactive while its action
    // is running. The refresh word makes the lists follow at once.
    Make("Lamp", {{"look", {}}, {"use", {"<hide target=Lamp refresh>"}}}, set);
    SetTag* drawer = Make("Drawer", {{"look", {}}}, set);
    // Key sits below Drawer, so it is listed before Drawer and is affected when Drawer is
    // switched.
    Make("Key", {{"use", {}}}, &drawer->GetObject());
    Make("Plain", {}, set);
    SceneManager& director = SceneManager::Instance();
    director.RebuildSetLists(false);
    // An object is registered after the objects below it.
    EXPECT_EQ(ObjectsFor("look"), (Names{"Lamp", "Drawer"}));
    EXPECT_EQ(ObjectsFor("use"), (Names{"Lamp", "Key"}));
    // An object without actions is a verb target all the same.
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Lamp", "Key", "Drawer", "Plain"}));
    EXPECT_EQ(ObjectsFor("talk"), Names{});

    // Hiding the drawer takes its key with it; showing it brings both back.
    director.SetObjectActive("Drawer", false, true, false, false);
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Lamp", "Plain"}));
    director.SetObjectActive("Drawer", true, true, false, false);
    // An object without actions is a verb target all the same.
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Lamp", "Key", "Drawer", "Plain"}));
    // noChildren shows the drawer alone.
    director.SetObjectActive("Drawer", false, true, false, false);
    director.SetObjectActive("Drawer", true, true, true, false);
    // The hide before this switched off Key itself and not just its parent. Showing Drawer alone
    // therefore leaves Key off and out of the list.
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Lamp", "Drawer", "Plain"}));
    // The hide tag reaches the director by name and the registries are rebuilt.
    frames.Scene().Find("Lamp")->GetComponent<SetTag>()->Trigger("use");
    // Lamp is now gone as well, and Key is still off from the step before, which leaves two verb
    // targets.
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Drawer", "Plain"}));
    director.SetObjectActive("Nothing", false, true, false, false);
}

// Two rules meet here: different tags run from left to right, and a tag repeated word for word in
// one line runs once. The two hide tags name different targets, so both run.
TEST_F(SetTagTest, ALineRunsItsTagsInOrderAndATagWrittenTwiceOnce) {
    engine::Object* set = frames.Scene().CreateObject("Set");
    SetTag* lamp = Make("Lamp", {{"look", {}}}, set);
    SetTag* chair = Make("Chair", {{"look", {}}}, set);
    SetTag* caller =
        Make("Caller", {{"look",
                         {"before <hide target=Lamp> between <show target=Lamp><hide target=Chair> after",
                          "<loadDialog path=Bar> x <loadDialog path=Bar>"}}});
    SceneManager& director = SceneManager::Instance();
    director.RebuildSetLists(false);
    // The count is taken before the trigger and only the difference is checked, so requests made
    // earlier do not matter.
    const int requestsBefore = director.DialogRequestCount();
    caller->Trigger("look");
    // Lamp is hidden first and then shown, so it ends active. Run the other way round, the tags
    // would leave it hidden.
    EXPECT_TRUE(lamp->GetObject().ActiveSelf());
    EXPECT_FALSE(chair->GetObject().ActiveSelf());
    EXPECT_EQ(director.DialogRequestCount(), requestsBefore + 1);
    ASSERT_TRUE(director.LastDialogRequest().has_value());
    EXPECT_EQ(director.LastDialogRequest()->file, "Bar");
}

// One line to run and one variable to read afterwards. The name becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct StoreCase {
    const char* name;
    std::string line;
    std::string key;      // the variable looked at afterwards
    std::string expected; // its text; "" for undefined
};

// Inherits the helpers of SetTagTest and adds the parameter, so each case gets a fresh fixture.
class SetTagStoreTest : public SetTagTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(SetTagStoreTest, LeavesTheStoreAs) {
    const StoreCase& c = GetParam();
    Memory::Set("$known", "hello");
    // The stored line is wrapped in quotes, and the tag inside it still has to run when the
    // variable is used as a tag.
    Memory::Set("$script", "\"<set $ran=yes>\"");
    // This variable names itself before it sets anything. The inner mention must end without
    // running the line again, and the set tag after it must still be reached.
    Memory::Set("$loop", "<$loop><set $looped=yes>");
    Make("Thing", {{"look", {c.line}}})->Trigger("look");
    // Empty expected text stands for an undefined variable, so a variable that is defined but
    // empty cannot be described by a case.
    if (c.expected.empty()) {
        EXPECT_TRUE(Memory::IsUndefined(c.key)) << Memory::Get(c.key, "").Text();
    } else {
        EXPECT_EQ(Memory::Get(c.key, "").Text(), c.expected);
    }
}

// Copying an undefined variable stores the placeholder text and does not leave the target
// undefined. Music without a name records nothing, not even its volume, and a name that leads out
// of the content is not recorded. A warp with no chapter or with chapter 12 does not set
// $use_warp. After a stopAnim or a closing form, the rest of the line still runs.
INSTANTIATE_TEST_SUITE_P(
    Handlers, SetTagStoreTest,
    ::testing::Values(StoreCase{"Literal", "<set $a=plain>", "$a", "plain"},
                      StoreCase{"CopiesAVariable", "<set $a=$known>", "$a", "hello"},
                      StoreCase{"UndefinedVariable", "<set $a=$missing>", "$a", "[Memory Value Not Defined]"},
                      StoreCase{"MusicIsRecorded", "<playMusic name=Theme volume=0.5>", "currMusic", "Theme"},
                      StoreCase{"MusicVolume", "<playMusic name=Theme volume=0.5>", "currMusicVolume", "0.5"},
                      StoreCase{"MusicWithoutName", "<playMusic volume=0.5>", "currMusicVolume", ""},
                      StoreCase{"MusicOutsideTheContent", "<playMusic name=../../Secret>", "currMusic", ""},
                      StoreCase{"VariableRunsAsALine", "<$script>", "$ran", "yes"},
                      StoreCase{"SelfNamingVariableEnds", "<$loop>", "$looped", "yes"},
                      StoreCase{"StopAnimRunsNothing", "<stopAnim target=Thing><set $after=1>", "$after",
                                "1"},
                      StoreCase{"WarpWithoutChapter", "<warp>", "$use_warp", ""},
                      StoreCase{"WarpPastTheLastAct", "<warp ch=12>", "$use_warp", ""},
                      StoreCase{"ClosingFormRunsNothing", "</set><set $b=2>", "$b", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetTagTest, TheAuthoredActionsBuildTheListsOnceWithTheFirstEntryOfAKeyWinning) {
    engine::Object* object = frames.Scene().CreateObject("Jukebox");
    // The object is off while its component is filled. The lists are built when it is switched on
    // below, so the entries and the highlight lines have to be in place before that.
    object->SetActive(false);
    auto* tag = object->AddComponent<SetTag>();
    // An entry holds the action, its lines, its clip and its prompt. The two look entries differ
    // in all but the action, so the results show which entry each part came from.
    tag->UserActions = {{"look", {"<set $first=1>"}, "", ""},
                        {"look", {"<set $second=1>"}, "clunk", "Peer at"},
                        {"use", {"<set $used=1>"}, "coin", ""}};
    tag->highlightScript = "<set $lit=true>";
    tag->ActionList["highlight"] = {"<set $authored=true>"};
    object->SetActive(true);

    EXPECT_EQ(tag->ActionList.at("look"), std::vector<std::string>{"<set $first=1>"});
    // The clip goes with the lines, the prompt may come from a later entry.
    EXPECT_FALSE(tag->ClipList.contains("look"));
    EXPECT_EQ(tag->ClipList.at("use"), "coin");
    // The first look entry has an empty prompt, so the second one supplies it, although that
    // entry's lines and clip are dropped.
    EXPECT_EQ(tag->RolloverText.at("look"), "Peer at");
    // A highlight action given in the list keeps its lines over the script.
    EXPECT_EQ(tag->ActionList.at("highlight"), std::vector<std::string>{"<set $authored=true>"});
    // With the entries gone the action still runs, because Trigger works from the lists already
    // built.
    tag->UserActions.clear();
    tag->Trigger("use");
    EXPECT_EQ(Memory::Get("$used", "").Text(), "1");
}

TEST_F(SetTagTest, LoadSetShowsTheCardAndLoadsWithoutFadingOut) {
    SceneManager& director = SceneManager::Instance();
    // The three actions cover a card without a path, a path with all its options and a path that
    // climbs out of the content. Only the second may lead to a set load.
    SetTag* door = Make("Door", {{"card", {"<loadSet cardName=Dawn>"}},
                                 {"go",
                                  {"<loadSet path=Street cardName=Dawn x=-30 y=2.5 "
                                   "additionalSetup=[set|$k|1][show|target|Cat]>"}},
                                 {"escape", {"<loadSet path=../Outside>"}}});
    dialoguetest::RecordingDialogueDirector recorder{game::Installed<game::DialogueDirector>::GetOrNull()};
    // The recorder stands in for the dialogue director until the end of the test, so the request
    // for the card can be read as text.
    game::ScopedInstall<game::DialogueDirector> recording{&recorder};
    door->Trigger("card");
    EXPECT_EQ(recorder.Requests("ShowTimeCard"), std::vector<std::string>{"ShowTimeCard Dawn"});
    EXPECT_FALSE(director.LastSetLoad().has_value());
    door->Trigger("escape");
    // The actions that must not load are tried before go. Once go has run, LastSetLoad holds a
    // value and could no longer show that nothing was requested.
    EXPECT_FALSE(director.LastSetLoad().has_value());
    door->Trigger("go");
    ASSERT_TRUE(director.LastSetLoad().has_value());
    const SceneManager::SetLoadRequest& load = *director.LastSetLoad();
    EXPECT_EQ(load.set, "Street");
    EXPECT_TRUE(load.skipFadeOut);
    EXPECT_TRUE(load.clearLocals);
    EXPECT_FLOAT_EQ(load.scroll.x, -30);
    EXPECT_FLOAT_EQ(load.scroll.y, 2.5f);
    // Square brackets and bars let whole tags sit inside the loadSet tag without closing it early.
    // They are turned back into angle brackets and equals signs, so [set|$k|1] becomes <set=$k=1>.
    EXPECT_EQ(load.additionalSetup, "<set=$k=1><show=target=Cat>");
}

TEST_F(SetTagTest, ContinueLoadsTheCurrentSetAgain) {
    // A set name is stored, so continue has something to load again.
    Memory::Set("currentSet", "Laundry");
    Make("Exit", {{"use", {"<continue>"}}})->Trigger("use");
    ASSERT_TRUE(SceneManager::Instance().LastSetLoad().has_value());
    EXPECT_EQ(SceneManager::Instance().LastSetLoad()->set, "Laundry");
    // Unlike loadSet, which asks to skip the fade-out, continue keeps it.
    EXPECT_FALSE(SceneManager::Instance().LastSetLoad()->skipFadeOut);
}

// The first bad line lacks a target and the second lacks a name, which gives the two messages
// counted below. The third has both but its clip path climbs out of the content, so the whole tag
// is refused.
TEST_F(SetTagTest, PlayAnimRequiresTargetAndNameAndRepeatsAtRandomWithARange) {
    SetTag* tag = Make("Fan", {{"spin", {"<playAnim target=Fan name=spin random=4 loop>"}},
                               {"blink", {"<playAnim target=Fan name=blink random=1.5,3 once>"}},
                               {"bad",
                                {"<playAnim name=spin random=9>", "<playAnim target=Fan random=9>",
                                 "<playAnim target=Fan name=spin random=1 audioClip=../x>"}}});
    game::AnimationManager& animations = game::AnimationManager::Instance();
    tag->Trigger("bad");
    // None of the bad lines may leave a repeating entry behind, even though each carries a random
    // value.
    EXPECT_TRUE(animations.repeatingSprites.empty());
    EXPECT_EQ(log.Count("is missing"), 2);
    EXPECT_TRUE(log.Contains("is refused"));
    tag->Trigger("spin");
    tag->Trigger("blink");
    // There is one entry for each repeating animation and not for each object, so Fan appears
    // twice. Both a single number and a pair such as 1.5,3 are accepted for random.
    EXPECT_EQ(animations.repeatingSprites, (Names{"Fan", "Fan"}));
}

TEST_F(SetTagTest, AProfileBoxTagWithAnIdleRangeOfOnePartStopsBeforeTheIdles) {
    auto* box = frames.Scene().CreateObject("ProfileBox")->AddComponent<game::ProfileBox>();
    SceneManager::Instance().profileBox = box;
    // An idle from before is needed to tell whether clearIdle ran.
    box->idleAnimations = {"old"};
    SetTag* tag = Make("Speaker", {{"bad",
                                    {"<profileBox clearIdle idleAnims=a,b idlePause=p idleRange=3 "
                                     "target=Speaker pattern=dots>"}},
                                   {"good", {"<profileBox idleAnims=a,b idlePause=p idleRange=2,4>"}}});
    tag->Trigger("bad");
    // The list is empty for two reasons: clearIdle removed the old entry, and the range of one
    // part stopped the tag before a and b were taken. The target is still empty because the tag
    // never got that far.
    EXPECT_TRUE(box->idleAnimations.empty());
    EXPECT_TRUE(box->target.empty());
    tag->Trigger("good");
    EXPECT_EQ(box->idleAnimations, (Names{"a", "b"}));
    EXPECT_EQ(box->idlePause, "p");
    // The pair 2,4 is split into the lower and upper end of the idle range.
    EXPECT_FLOAT_EQ(box->idleMin, 2);
    EXPECT_FLOAT_EQ(box->idleMax, 4);
}

TEST_F(SetTagTest, AnAutomaticActionRunsOnlyInsideTheActiveRegionAndOnceUnlessAlways) {
    engine::Object* regionObject = frames.Scene().CreateObject("Region");
    auto* region = regionObject->AddComponent<game::BoxCollider2D>();
    // Of the two objects below, the one at 10, 10 lies inside this region and the one at 500, 0
    // lies far outside it.
    region->size = {100, 100};
    auto* menu = frames.Scene().CreateObject("SetMenu")->AddComponent<game::SetMenu>();
    menu->activeRegion = region;
    SceneManager& director = SceneManager::Instance();
    director.setMenu = menu;

    SetTag* outside = Make("Outside", {{"automatic", {"<set $outside=ran>"}}});
    outside->GetObject().SetPosition({500, 0, 0});
    outside->automatic = true;
    // The action copies $always1 into $always, so changing the source between rebuilds shows
    // whether the action ran a second time.
    SetTag* always = Make("Always", {{"automatic", {"<set $always=$always1>"}}, {"look", {}}});
    always->GetObject().SetPosition({10, 10, 0});
    always->automatic = true;
    always->alwaysAutomatic = true;
    Memory::Set("$always1", "1");

    director.RebuildSetLists(false);
    // Automatic actions run at the end of the frame, and only the verb targets are offered.
    EXPECT_TRUE(Memory::IsUndefined("$always"));
    // Outside has nothing but an automatic action and is no verb target. Always is listed because
    // of its look action.
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), Names{"Always"});
    frames.Step();
    EXPECT_EQ(Memory::Get("$always", "").Text(), "1");
    // The one chance is used up even though the object was out of the region and its lines did not
    // run.
    EXPECT_FALSE(outside->automatic);

    // Outside now lies within the region, but its automatic flag is already cleared, so the second
    // rebuild does not run it. Always runs again and picks up the new value.
    outside->GetObject().SetPosition({20, 20, 0});
    Memory::Set("$always1", "2");
    director.RebuildSetLists(false);
    frames.Step();
    EXPECT_EQ(Memory::Get("$always", "").Text(), "2");
    EXPECT_TRUE(Memory::IsUndefined("$outside"));
}

TEST_F(SetTagTest, GetObjectFindsEveryObjectOfTheSetByNameThroughTheRegistry) {
    SceneManager& director = SceneManager::Instance();
    engine::Object* set = frames.Scene().CreateObject("Set");
    director._setRoot = set;
    engine::Object* walker = frames.Scene().CreateObject("Walker", set);
    // The inner Walker is inactive and shares its parent's name. Both must be found, the inner one
    // first, because the name registry includes inactive objects and lists children before
    // parents.
    engine::Object* hidden = frames.Scene().CreateObject("Walker", walker);
    hidden->SetActive(false);
    // This object stands beside the set root and not below it, so the lookup by name must not find
    // it.
    frames.Scene().CreateObject("Elsewhere");
    director.RebuildSetLists(false);
    EXPECT_EQ(director.GetObject("Walker"), (std::vector<engine::Object*>{hidden, walker}));
    EXPECT_TRUE(director.GetObject("Elsewhere").empty());
    EXPECT_TRUE(director.GetObject("Nobody").empty());
    // This fixture has no destructor of its own that releases the root, so the test drops it
    // before the scene goes away.
    director._setRoot = {};
}

} // namespace
