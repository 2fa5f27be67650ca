// The registries of the set's objects, the switching of set objects by name, the preview walk for
// a save's picture and the active-object list; then the act advance, the credits skip into EX mode
// and the quit write around cutscenes and cards.
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleSprite.h"
#include "src/state/ActiveOnConditional.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using game::Memory;
using game::SceneManager;
using game::SetTag;
using Names = std::vector<std::string>;

// Notes the order in which objects are switched off.
std::vector<std::string> switchedOff;
// The list it writes to is shared by the whole file, because a component added by type has no way
// to be handed one by the test. The object's name is noted at the moment its component is
// disabled, so the list shows the switching order across a whole tree.
class SwitchRecorder : public engine::Component {
protected:
    void OnDisable() override { switchedOff.push_back(GetObject().Name()); }
};

class SetRegistriesTest : public testsupport::StateFixture {
protected:
    // The recorder's list outlives a single test, so it is emptied here. Otherwise names from an
    // earlier test would stand in front of the expected ones.
    SetRegistriesTest() {
        set = frames.Scene().CreateObject("Set");
        director()._setRoot = set;
        switchedOff.clear();
    }
    // This body runs before the members are destroyed, so the director lets go of the root while
    // frames still exists.
    ~SetRegistriesTest() override { director()._setRoot = {}; }

    static SceneManager& director() { return SceneManager::Instance(); }

    // Without a parent the object goes under the set root. The actions go straight into
    // ActionList, and nothing is registered until a test calls RebuildSetLists.
    engine::Object* Make(const std::string& name, std::map<std::string, std::vector<std::string>> actions,
                         engine::Object* parent = nullptr) {
        engine::Object* object = frames.Scene().CreateObject(name, parent != nullptr ? parent : set);
        object->AddComponent<SetTag>()->ActionList = std::move(actions);
        return object;
    }
    // Keeps the registry's own order, so comparing the result with a list also checks the order of
    // the walk.
    Names For(const std::string& action) {
        Names names;
        for (const engine::Object* object : director().GetObjectsForAction(action)) {
            names.push_back(object->Name());
        }
        return names;
    }

    testsupport::ServiceFrames frames;
    engine::Object* set = nullptr;
};

// The three keys automatic, setScrolling and scrollComplete do not make an object a verb target by
// themselves. Any other action does, and so does having no action: OnlyAutomatic is listed under
// one key, AutomaticAndLook under three, Empty under ALL_ACTIONS alone.
TEST_F(SetRegistriesTest, EachSetObjectIsRegisteredUnderItsActionsAndTheVerbTargetsAreTheOthers) {
    struct Case {
        const char* name;
        std::map<std::string, std::vector<std::string>> actions;
        Names keys; // the keys it is registered under, "ALL_ACTIONS" included
    };
    const Case cases[] = {
        {"OnlyAutomatic", {{"automatic", {}}}, {"automatic"}},
        {"AutomaticAndLook", {{"automatic", {}}, {"look", {}}}, {"automatic", "look", "ALL_ACTIONS"}},
        {"OnlyScrolling", {{"setScrolling", {}}}, {"setScrolling"}},
        {"OnlyScrollComplete", {{"scrollComplete", {}}}, {"scrollComplete"}},
        {"Empty", {}, {"ALL_ACTIONS"}},
        {"Talk", {{"talk", {}}}, {"talk", "ALL_ACTIONS"}},
    };
    for (const Case& c : cases) {
        Make(c.name, c.actions);
    }
    director().RebuildSetLists(false);
    for (const Case& c : cases) {
        // Each object is checked against each key, 36 checks in all, so an object listed under a
        // key too many fails just like a missing one.
        for (const char* key :
             {"automatic", "look", "setScrolling", "scrollComplete", "talk", "ALL_ACTIONS"}) {
            const Names listed = For(key);
            const bool registered = std::find(listed.begin(), listed.end(), c.name) != listed.end();
            const bool expected = std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
            EXPECT_EQ(registered, expected) << c.name << " under " << key;
        }
    }
    EXPECT_TRUE(For("use").empty()) << "an unregistered key gives an empty list";
}

// Two registries with different rules are compared: the action lists leave out whatever is
// inactive, while the name lists take in the whole tree, the root included.
TEST_F(SetRegistriesTest, InactiveObjectsAreKnownByNameButOfferNoActionAndTheWalkIsPostOrder) {
    engine::Object* drawer = Make("Drawer", {{"look", {}}});
    Make("Key", {{"look", {}}}, drawer);
    engine::Object* hidden = Make("Hidden", {{"look", {}}});
    hidden->SetActive(false);
    engine::Object* closed = frames.Scene().CreateObject("Closed", set);
    // Closed has no SetTag. Switching it off makes Inside inactive through its parent, although
    // the flag of Inside itself stays on.
    closed->SetActive(false);
    Make("Inside", {{"look", {}}}, closed);
    director().RebuildSetLists(false);
    // Key hangs below Drawer and is still listed first, because children are registered before
    // their parent.
    EXPECT_EQ(For("look"), (Names{"Key", "Drawer"}));
    for (const char* name : {"Hidden", "Inside", "Closed", "Set"}) {
        EXPECT_EQ(director().GetObject(name).size(), 1u) << name;
    }
    EXPECT_TRUE(director().GetObject("Nobody").empty());
}

TEST_F(SetRegistriesTest, SpritesAreFoundByTheirObjectsNames) {
    // Both twins have the same name and one is nested in the other, so the lookup has to return
    // two entries in a known order.
    engine::Object* first = Make("Twin", {});
    auto* sprite = first->AddComponent<game::TazzleSprite>();
    Make("Twin", {}, first);
    director().RebuildSetLists(false);
    // The result has one entry for each object of that name, null where the object has no sprite,
    // so callers must check the entries. An unknown name gives an empty optional instead of an
    // empty list.
    const auto sprites = director().GetSpriteObject("Twin");
    ASSERT_TRUE(sprites.has_value());
    // Walk order: the inner twin (no sprite) before the outer one.
    EXPECT_EQ(*sprites, (std::vector<game::TazzleSprite*>{nullptr, sprite}));
    EXPECT_FALSE(director().GetSpriteObject("Nobody").has_value());
    ASSERT_EQ(director().spriteList.size(), 1u);
}

TEST_F(SetRegistriesTest, SwitchingGoesByNameToEveryObjectOfItChildrenFirstWithTheirHitAreas) {
    engine::Object* lamp = Make("Lamp", {{"look", {}}});
    lamp->AddComponent<SwitchRecorder>();
    auto* box = lamp->AddComponent<game::BoxCollider2D>();
    engine::Object* shade = Make("Shade", {}, lamp);
    shade->AddComponent<SwitchRecorder>();
    // Bulb carries no SetTag, so its name in the recorded order shows that switching follows the
    // object tree and not the registered tags.
    frames.Scene().CreateObject("Bulb", shade)->AddComponent<SwitchRecorder>();
    engine::Object* twin = Make("Lamp", {{"look", {}}});
    // A lamp whose parent is off is left alone.
    engine::Object* attic = frames.Scene().CreateObject("Attic", set);
    engine::Object* stored = Make("Lamp", {}, attic);
    director().RebuildSetLists(false);
    // The attic goes off after the rebuild. The lamp in it keeps its own flag on, and that flag
    // later tells whether the switch touched it.
    attic->SetActive(false);

    // The four flags are the new state, refresh, noChildren and onlySelf. With all of them false
    // the whole tree under each matching lamp goes off and the registries are not rebuilt.
    director().SetObjectActive("Lamp", false, false, false, false);
    // Only the first lamp's tree has recorders, so the twin does not appear here and is checked by
    // its flag instead.
    EXPECT_EQ(switchedOff, (Names{"Bulb", "Shade", "Lamp"}));
    // The collider has an enabled state of its own besides the object's active flag, and switching
    // has to change both.
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(twin->ActiveSelf());
    EXPECT_TRUE(stored->ActiveSelf());
    // Without refresh the registries keep what they had.
    EXPECT_EQ(For("look").size(), 2u);

    director().SetObjectActive("Lamp", true, true, true, false);
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_TRUE(box->Enabled());
    EXPECT_FALSE(shade->ActiveSelf()) << "noChildren leaves the children off";
    // This time refresh is on, so the count comes from a new walk: the first lamp and its twin.
    // The stored lamp has no look action.
    EXPECT_EQ(For("look").size(), 2u);
    director().SetObjectActive("Nobody", false, true, false, false);
}

// Shade's own flag stays on here, unlike in a plain switch-off, so it would show again as soon as
// the lamp does. With refresh on, the look list is already empty when the call returns.
TEST_F(SetRegistriesTest, OnlySelfSwitchesTheObjectAlone) {
    engine::Object* lamp = Make("Lamp", {{"look", {}}});
    engine::Object* shade = Make("Shade", {}, lamp);
    director().RebuildSetLists(false);
    director().SetObjectActive("Lamp", false, true, false, true);
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_TRUE(shade->ActiveSelf());
    EXPECT_TRUE(For("look").empty());
}

TEST_F(SetRegistriesTest, APreviewRenamesTheCopyRegistersNothingAndFollowsTheSavedList) {
    // The preview tree stands beside the set and not under it, so the rebuild below registers only
    // Live.
    engine::Object* preview = frames.Scene().CreateObject("Bar");
    engine::Object* lamp = Make("Lamp", {{"look", {}}}, preview);
    engine::Object* chair = Make("Chair", {{"look", {}}}, preview);
    // Chair starts switched off but is named in the saved list, so the walk has to switch it on as
    // well as switch others off.
    chair->SetActive(false);
    Make("Stool", {{"look", {}}}, chair);
    Make("Live", {{"look", {}}});
    director().RebuildSetLists(false);
    std::vector<std::string> saved{"Chair", "Stool"};
    // The saved names carry no suffix, so Chair is matched by its plain name even though the
    // object ends up renamed. The list is passed by pointer because the walk adds the root's name
    // to it.
    director().BuildSetLists(preview, true, &saved);
    EXPECT_EQ(saved, (Names{"Chair", "Stool", "Bar"})) << "the preview root always stays active";
    EXPECT_EQ(preview->Name(), "Bar");
    EXPECT_EQ(lamp->Name(), "Lamp(PREVIEW_FROM_MENU)");
    EXPECT_EQ(chair->Child(0)->Name(), "Stool(PREVIEW_FROM_MENU)");
    // Lamp is not in the saved list, which is enough to switch it off.
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_TRUE(chair->ActiveSelf());
    EXPECT_TRUE(preview->ActiveSelf());
    EXPECT_EQ(For("look"), Names{"Live"}) << "the live set's registries are untouched";
    EXPECT_TRUE(director().GetObject("Bar").empty());
    // The switch that marks a preview is back to false once the walk is done, so later condition
    // checks do not take the live set for a preview.
    EXPECT_EQ(Memory::Get("PREVIEW_FROM_MENU", "").Text(), "false");
}

TEST_F(SetRegistriesTest, ConditionsSwitchObjectsBeforeTheyAreRegisteredAndPreviewItemsOverruleTheList) {
    using Item = game::SetOnConditional::ConditionalItem;
    using Eval = Item::Evaluator;
    const auto conditioned = [&](const std::string& name, std::vector<Item> items) {
        engine::Object* object = Make(name, {{"look", {}}});
        object->AddComponent<game::ActiveOnConditional>()->Conditionals = std::move(items);
        return object;
    };
    conditioned("Poster", {{"$torn", Eval::NEQ, "true"}});
    engine::Object* safe = conditioned("Safe", {{"$act", Eval::GTE, "3"}});
    // Dial has no condition of its own. It comes and goes with Safe because an object under an
    // inactive parent is not registered for actions.
    Make("Dial", {{"use", {}}}, safe);
    // An empty list of conditions leaves the object shown, so Note is expected in each case.
    conditioned("Note", {});
    struct Case {
        const char* torn;
        const char* act;
        Names looked;
        Names used;
    };
    // With $torn false and $act 1, Poster passes because false differs from true, and Safe fails
    // because 1 is below 3, which takes Dial out too. Poster goes off in the second case and
    // returns in the third, so a rebuild must also switch objects back on.
    for (const Case& c : {Case{"false", "1", {"Poster", "Note"}, {}},
                          Case{"true", "3", {"Safe", "Note"}, {"Dial"}},
                          Case{"false", "4.5", {"Poster", "Safe", "Note"}, {"Dial"}}}) {
        Memory::Set("$torn", c.torn);
        Memory::Set("$act", c.act);
        director().RebuildSetLists(false);
        EXPECT_EQ(For("look"), c.looked) << c.torn << " " << c.act;
        EXPECT_EQ(For("use"), c.used) << c.torn << " " << c.act;
        EXPECT_EQ(director().GetObject("Safe").size(), 1u) << "an inactive object is still known by name";
    }
    // A save's preview: the saved list decides, and an item on the preview switch overrules it.
    engine::Object* preview = frames.Scene().CreateObject("Bar");
    engine::Object* ghost = frames.Scene().CreateObject("Ghost", preview);
    // The preview switch reads true during the walk, so this item passes and Ghost is shown
    // although the saved list does not name it.
    ghost->AddComponent<game::ActiveOnConditional>()->Conditionals = {{"PREVIEW_FROM_MENU", Eval::EQ, "true"}};
    engine::Object* poster = frames.Scene().CreateObject("Poster", preview);
    // $torn is still false from the last case, so this condition would fail if it were checked.
    // Poster stays on because the saved list names it.
    poster->AddComponent<game::ActiveOnConditional>()->Conditionals = {{"$torn", Eval::EQ, "nothing"}};
    std::vector<std::string> saved{"Poster"};
    director().BuildSetLists(preview, true, &saved);
    EXPECT_TRUE(ghost->ActiveSelf()) << "shown only in previews";
    EXPECT_TRUE(poster->ActiveSelf()) << "its own condition is not checked in a preview";
}

// Here a parent comes before its children, the reverse of the registries' order. The tree is read
// directly, without a rebuild, and the inactive Chair is left out.
TEST_F(SetRegistriesTest, TheActiveObjectStringListsTheSetsActiveObjectsInTreeOrder) {
    Make("Lamp", {});
    engine::Object* drawer = Make("Drawer", {});
    Make("Key", {}, drawer);
    Make("Chair", {})->SetActive(false);
    EXPECT_EQ(director().GetActiveObjectString(), "Set,Lamp,Drawer,Key");
    EXPECT_EQ(Memory::Get("LAST_ACTIVE_OBJECT_STRING", "").Text(), "Set,Lamp,Drawer,Key");
    // Without a set the last list stands.
    director()._setRoot = {};
    EXPECT_EQ(director().GetActiveObjectString(), "Set,Lamp,Drawer,Key");
}

// ---- Acts, the credits skip and the quit write -------------------------------------------------------

TEST_F(SetRegistriesTest, TheActNeverGoesPastEndless) {
    struct Case {
        int from;
        int to;
    };
    // Act 7 moves on to 8 and act 8 stays there. The negative value also ends at 8 and not at -2.
    for (const Case& c : {Case{6, 7}, Case{7, 8}, Case{8, 8}, Case{-3, 8}}) {
        SceneManager::SetAct(c.from);
        director().AdvanceAct();
        // The advance is spread over frames. The limit of five keeps a stuck advance from hanging
        // the test, and the check after the loop reports it.
        for (int i = 0; i < 5 && director().advancingAct; ++i) {
            frames.Step();
        }
        EXPECT_FALSE(director().advancingAct);
        EXPECT_EQ(SceneManager::Act(), c.to) << c.from;
    }
}

TEST_F(SetRegistriesTest, TheCreditsSkipIntoExModeEndsOnTheFirstSetWithInputBack) {
    game::RegisterComponents();
    test::SetStage stage(frames.Scene());
    stage.WriteSet("SunsetApartment", "");
    frames.Step();
    // With the fades and waits at zero the cards take fewer frames, which keeps the whole sequence
    // within the loop's limit.
    director().TransitionsFadeTime = 0;
    director().TitleCardFadeTime = 0;
    director().TimeCardFadeTime = 0;
    director().TimeCardReadTime = 0;
    director().WaitBeforeMenuTime = 0;
    SceneManager::SetAct(7);
    // Input is blocked beforehand, so finding it free at the end proves that the sequence released
    // it.
    game::InputManager::SetBlocked(true);
    director().StartCreditsEXSkip();
    // The Endless card and its Christmas time card play before the set shows and input comes back.
    for (int i = 0; i < 1200 && !log.Contains("--- set SunsetApartment loaded"); ++i) {
        // Pending loads are finished before each step, so the number of frames needed does not
        // depend on how fast the background loading runs.
        stage.content.Resources().WaitForPending();
        frames.Step();
    }
    ASSERT_TRUE(log.Contains("--- set SunsetApartment loaded"));
    // Input may come back some frames after the set is reported as loaded, so it gets a bounded
    // wait of its own.
    for (int i = 0; i < 200 && game::InputManager::Blocked(); ++i) {
        stage.content.Resources().WaitForPending();
        frames.Step();
    }
    EXPECT_FALSE(game::InputManager::Blocked());
    EXPECT_EQ(SceneManager::Act(), 8);
    EXPECT_EQ(Memory::Get("currentSet", "").Text(), "SunsetApartment");
    // stage is destroyed when this body ends, before the fixture's destructor runs, so the root is
    // dropped already here.
    director()._setRoot = {};
}

TEST_F(SetRegistriesTest, QuittingWritesTheWorkingStateExceptDuringACutsceneOrACard) {
    struct Case {
        const char* marker;
        bool cutscene;
        bool card;
        bool written;
    };
    // Each case has its own marker word, so a file left by another case cannot pass for a write of
    // this one.
    for (const Case& c : {Case{"cutscene", true, false, false}, Case{"card", false, true, false},
                          Case{"play", false, false, true}}) {
        Memory::Set("$marker", c.marker);
        director().SetPlayingCutscene(c.cutscene);
        director().playingTransition = c.card;
        frames.Scene().SendApplicationEvent(engine::ApplicationEvent::Quit);
        // The mark is taken back after each Quit so that the next case starts from a running
        // state.
        game::Manager::SetShuttingDown(false);
        // A missing file counts as empty bytes, in which no marker is found, so it reads as not
        // written.
        const std::vector<std::uint8_t> bytes =
            data.Has("Core_Memory.vyn") ? data.Read("Core_Memory.vyn") : std::vector<std::uint8_t>{};
        const bool written = std::string(bytes.begin(), bytes.end()).find(c.marker) != std::string::npos;
        EXPECT_EQ(written, c.written) << c.marker;
    }
    // The director is shared, so both states are cleared for whatever uses it next.
    director().SetPlayingCutscene(false);
    director().playingTransition = false;
}

} // namespace
