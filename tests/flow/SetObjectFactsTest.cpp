// What the interaction ring and the inventory read of a set object through the installed facts: a set
// object's verbs, prompts and name, and nothing for a component that is no set object.
#include "src/menus/SetObjectFacts.h"
#include "src/flow/ScreenLayerLinks.h"
#include "src/flow/SetTag.h"
#include "src/menus/InteractionMenu.h"
#include "src/state/Installed.h"
#include "tests/support/GameServices.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menustest {
namespace {

using Verbs = std::vector<std::string>;

class SetObjectFactsTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the services exist by the time the
    // facts are installed. The tests fetch the facts afterwards.
    SetObjectFactsTest() { game::InstallScreenLayerLinks(); }

    testsupport::ServiceFrames stepper;
};

TEST_F(SetObjectFactsTest, ASetObjectAnswersItsActionsItsOwnPromptsAndItsName) {
    engine::Object* object = stepper.Scene().CreateObject("Sign");
    auto* sign = object->AddComponent<game::SetTag>();
    sign->ActionList["look"] = {"<gotoDialog node=Sign>"};
    sign->RolloverText["look"] = "Read";
    game::SetObjectFacts& facts = game::Installed<game::SetObjectFacts>::Get();

    // The offered verbs are filtered by the object's actions: of the three asked for, "look" alone
    // has an entry.
    EXPECT_EQ(game::InteractionMenu::VerbsFor(*sign, {"look", "talk", "use"}), Verbs{"look"});
    EXPECT_EQ(facts.OwnPrompt(*sign, "look"), "Read");
    // No value, and not an empty text, marks a missing prompt, so a caller can tell the two apart
    // and choose its own.
    EXPECT_EQ(facts.OwnPrompt(*sign, "talk"), std::nullopt);
    // The object's name serves until a descriptive name is set.
    EXPECT_EQ(facts.ShownName(*sign), "Sign");
    sign->descriptiveName = "Old sign";
    EXPECT_EQ(facts.ShownName(*sign), "Old sign");
}

TEST_F(SetObjectFactsTest, AComponentThatIsNoSetObjectHasNoVerbsAndItsObjectsName) {
    engine::Object* object = stepper.Scene().CreateObject("Lamp");
    // The ring is a component without a set object's tag, so the facts must answer without one: no
    // verbs, no prompt, and the name of its object.
    auto* ring = object->AddComponent<game::InteractionMenu>();
    game::SetObjectFacts& facts = game::Installed<game::SetObjectFacts>::Get();

    EXPECT_EQ(game::InteractionMenu::VerbsFor(*ring, {"look", "talk"}), Verbs{});
    EXPECT_FALSE(facts.HasAction(*ring, "look"));
    EXPECT_EQ(facts.OwnPrompt(*ring, "look"), std::nullopt);
    EXPECT_EQ(facts.ShownName(*ring), "Lamp");
}

} // namespace
} // namespace menustest
