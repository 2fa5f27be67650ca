// Set objects: running an action's lines through their tag table, the override and the forced
// action, and the scene director's registries of set objects by action and by name.
#include "src/flow/SetTag.h"
#include "src/flow/SceneManager.h"
#include "src/state/Memory.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

namespace {

using game::Memory;
using game::SceneManager;
using game::SetTag;

class SetTagTest : public testsupport::StateFixture {
protected:
    SetTag* Make(const std::string& name, std::map<std::string, std::vector<std::string>> actions,
                 engine::Object* parent = nullptr) {
        auto* tag = frames.Scene().CreateObject(name, parent)->AddComponent<SetTag>();
        tag->ActionList = std::move(actions);
        return tag;
    }
    std::vector<std::string> ObjectsFor(const std::string& action) {
        std::vector<std::string> names;
        for (engine::Object* object : SceneManager::Instance().GetObjectsForAction(action)) {
            names.push_back(object->Name());
        }
        return names;
    }

    test::FrameStepper frames;
};

using Names = std::vector<std::string>;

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
    sign->Trigger("missing");
    EXPECT_TRUE(Memory::IsUndefined("$c"));
}

TEST_F(SetTagTest, TheOverrideReplacesTheLinesAndForcingReplacesTheAction) {
    SetTag* door = Make("Door", {{"look", {"<set $looked=true>"}}, {"locked", {"<set $rattled=true>"}}});
    door->forceAction = true;
    door->forcedAction = "locked";
    door->Trigger("look");
    EXPECT_EQ(Memory::Get("$rattled", "").Text(), "true");
    EXPECT_TRUE(Memory::IsUndefined("$looked"));

    std::vector<std::string> asked;
    door->overrideTrigger = [&](const std::string& tag) {
        asked.push_back(tag);
    };
    door->Trigger("look");
    EXPECT_EQ(asked, Names{"look"});
    EXPECT_FALSE(door->TriggerClip("look"));
}

TEST_F(SetTagTest, TheRegistriesListActiveObjectsByActionAndShowingAndHidingGoesByName) {
    engine::Object* set = frames.Scene().CreateObject("Set");
    Make("Lamp", {{"look", {}}, {"use", {"<hideObject name=Lamp>"}}}, set);
    SetTag* drawer = Make("Drawer", {{"look", {}}}, set);
    Make("Key", {{"use", {}}}, &drawer->GetObject());
    Make("Plain", {}, set);
    SceneManager& director = SceneManager::Instance();
    director.BuildSetRegistries();
    EXPECT_EQ(ObjectsFor("look"), (Names{"Lamp", "Drawer"}));
    EXPECT_EQ(ObjectsFor("use"), (Names{"Lamp", "Key"}));
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Lamp", "Drawer", "Key"}));
    EXPECT_EQ(ObjectsFor("talk"), Names{});

    // Hiding the drawer takes its key with it; showing it brings both back.
    director.SetObjectActive("Drawer", false, true, false, false);
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Lamp"}));
    director.SetObjectActive("Drawer", true, true, false, false);
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Lamp", "Drawer", "Key"}));
    // noChildren shows the drawer alone.
    director.SetObjectActive("Drawer", false, true, false, false);
    director.SetObjectActive("Drawer", true, true, true, false);
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Lamp", "Drawer"}));
    // The hide tag reaches the director by name and the registries are rebuilt.
    frames.Scene().Find("Lamp")->GetComponent<SetTag>()->Trigger("use");
    EXPECT_EQ(ObjectsFor("ALL_ACTIONS"), (Names{"Drawer"}));
    director.SetObjectActive("Nothing", false, true, false, false);
}

} // namespace
