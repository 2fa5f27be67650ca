// The set menu reaches the set and the GUI only through the SetMenuDirector installed for it, and
// sees its objects only as SetObject: a fake director hands it objects that are no set tags.
#include "tests/flow/SetMenuFixture.h"

#include "src/state/Installed.h"
#include "src/ui/SetMenuDirector.h"
#include "src/ui/SetObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A set object of the test's own: it answers "look" and notes what it is asked to run.
class Thing : public game::SetObject {
public:
    // DescriptiveName hands out a reference to this member, so the text lives as long as the
    // component.
    std::string name;
    std::vector<std::string> triggered;
    Layout layout;

    const std::string& DescriptiveName() const override { return name; }
    // Answers to a single verb, the one the test builds its menu for.
    bool HasAction(const std::string& tag) const override { return tag == "look"; }
    void Trigger(const std::string& tag) override { triggered.push_back(tag); }
    bool TriggerClip(const std::string&) override { return true; }
    bool AlwaysActive() const override { return false; }
    bool CombineHighlights() const override { return false; }
    bool NoChildHighlights() const override { return false; }
    Layout ManualLayout() const override { return layout; }
};

class FakeSetMenuDirector : public game::SetMenuDirector {
public:
    // Handed out for whatever action is asked for, in the order added. The scene owns the objects;
    // these are plain pointers.
    std::vector<engine::Object*> objects;
    // Keeps every request, so a test can check both the verb and how often the menu asked.
    std::vector<std::string> actionsAsked;

    std::vector<engine::Object*> ObjectsForAction(const std::string& action) override {
        actionsAsked.push_back(action);
        return objects;
    }
    // No arrows, no inventory and no ring: the answers from here on are empty or do nothing, so
    // what the menu lists comes from the objects above.
    std::vector<game::SetObject*> Arrows() override { return {}; }
    game::SetObject* NavigationArrow(game::InputFlag) override { return nullptr; }
    bool FlipGUI() override { return false; }
    void CheckNavigationForInput(const game::InputEvent&) override {}
    bool InventoryVisible() override { return false; }
    void OpenInventoryFor(game::SetObject&, std::function<void(const std::string&)>,
                          std::function<void()>) override {}
    void CompleteInventory() override {}
    engine::Ref<game::InteractionMenu> MakeInteractionRing(game::SetMenu&) override { return {}; }
    void LaunchInteractionRing(game::InteractionMenu&, game::SetObject&, const std::vector<std::string>&,
                               bool, engine::Color, std::function<void()>,
                               std::function<void(const std::string&)>) override {}
    void CompleteInteractionRing(game::InteractionMenu&) override {}
};

class SetMenuDirectorTest : public uitest::SetMenuFixture {
protected:
    // Makes an object drawn by the "Walker" sprite, gives it a Thing in place of a set tag and
    // adds it to the fake director's list. The Thing is returned so that the test can read what
    // was triggered on it.
    Thing* AddThing(const std::string& name, engine::Vector3 at) {
        engine::Object* object = stepper.Scene().CreateObject(name);
        object->SetPosition(at);
        auto* sprite = object->AddComponent<game::TazzleSprite>();
        sprite->spriteSheet = sheet;
        sprite->SetSprite("Walker");
        auto* thing = object->AddComponent<Thing>();
        thing->name = name;
        director.objects.push_back(object);
        return thing;
    }

    // Must stand before the installation, which holds its address: members are destroyed in
    // reverse order, so the installation ends while the director still exists.
    FakeSetMenuDirector director;
    game::ScopedInstall<game::SetMenuDirector> installed{&director};
};

TEST_F(SetMenuDirectorTest, TheMenuListsTheDirectorsObjectsAndTriggersThePickedOne) {
    // The lamp is added first but lies further right, at x 100 against the door's 20. The menu
    // therefore has to sort: the door becomes item 0 and the lamp item 1.
    Thing* lamp = AddThing("Lamp", {100, 100, 0});
    Thing* door = AddThing("Door", {20, 100, 0});
    auto* setMenu = stepper.Scene().CreateObject("SetMenu")->AddComponent<game::SetMenu>();
    ASSERT_TRUE(setMenu->BuildSetMenu("look", false));
    // Exactly one entry: building the menu asks the director once, with the verb it was given.
    EXPECT_EQ(director.actionsAsked, (std::vector<std::string>{"look"}));
    ASSERT_EQ(setMenu->menuItems.size(), 2u);
    EXPECT_EQ(setMenu->menuItems[0]->Item(), &door->GetObject()) << "sorted by x";
    EXPECT_EQ(setMenu->MenuItemFromTag(lamp), setMenu->menuItems[1].get());

    setMenu->SetSelected(setMenu->MenuItemFromTag(lamp));
    // Triggering passes the verb the menu was built for to the selected object. The door, first in
    // the list, must stay untouched, which shows that the selection decides and not the order.
    setMenu->TriggerSelected();
    EXPECT_EQ(lamp->triggered, (std::vector<std::string>{"look"}));
    EXPECT_TRUE(door->triggered.empty());
}

} // namespace
