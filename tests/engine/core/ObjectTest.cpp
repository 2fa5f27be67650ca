/*
 * Checks the object tree: lookup by name and path, placement under a parent, child order,
 * component searches and destruction. The tests build small trees through the stepper's scene and
 * mostly ask for results at once, since the tree and the transforms answer without a frame having
 * run. Expected world positions follow from scaling a local position by the parent, turning it and
 * then adding the parent's position. Deferred destruction is the case that needs a step.
 */
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "tests/support/FrameStepper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::Object;
using engine::Vector3;

// The label tells found components apart, as a search returns nothing but pointers.
class Tagged : public engine::Component {
public:
    std::string label;
};
// A derived type, so that searches by the base type and by the exact type give different answers.
class SpecialTagged : public Tagged {};

// Turning by an angle leaves small float errors, so positions are compared within 1e-4 on each
// axis.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(ObjectTest, FindAnswersTheFirstActiveMatchInTreeOrder) {
    test::FrameStepper stepper;
    auto& scene = stepper.Scene();
    // Tree: A(B(Target#1 inactive, Target#2)), Target#3
    auto* a = scene.CreateObject("A");
    auto* b = scene.CreateObject("B", a);
    auto* first = scene.CreateObject("Target", b);
    auto* second = scene.CreateObject("Target", b);
    auto* third = scene.CreateObject("Target");
    first->SetActive(false);

    EXPECT_EQ(scene.Find("Target"), second);
    // The inactive Target comes first among B's children, so it is the answer as soon as inactive
    // objects count.
    EXPECT_EQ(scene.FindIncludingInactive("Target"), first);
    EXPECT_EQ(scene.Find("A/B/Target"), second);
    EXPECT_EQ(scene.Find("target"), nullptr) << "names are case-sensitive";
    // Turning off A hides B and both Targets below it, which leaves the root-level one as the
    // first active match.
    a->SetActive(false);
    EXPECT_EQ(scene.Find("Target"), third);
    EXPECT_EQ(scene.Find("B"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("B"), b);
    EXPECT_EQ(a->FindChild("B/Target"), first) << "FindChild sees inactive children";
}

TEST(ObjectTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    test::FrameStepper stepper;
    auto& scene = stepper.Scene();
    auto* parent = scene.CreateObject("Parent");
    parent->SetLocalPosition({10, 20, 5});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation(90);
    auto* child = scene.CreateObject("Child");
    child->SetLocalPosition({12, 20, 3});

    child->SetParent(parent);
    ExpectNear(child->Position(), {12, 20, 3});
    // The world offset from the parent is (2, 0, -2). Turned back by 90 degrees it is (0, -2, -2),
    // and divided by the scale (2, 2, 1) it becomes (0, -1, -2).
    ExpectNear(child->LocalPosition(), {0, -1, -2});
    EXPECT_NEAR(child->Rotation(), 0, 1e-4);

    auto* other = scene.CreateObject("Other");
    other->SetLocalPosition({1, 1, 1});
    // With false the local values stay and the object moves in the world: (1, 1, 1) scaled is (2,
    // 2, 1), turned by 90 degrees (-2, 2, 1), and added to (10, 20, 5) gives (8, 22, 6).
    other->SetParent(parent, false);
    ExpectNear(other->LocalPosition(), {1, 1, 1});
    ExpectNear(other->Position(), {8, 22, 6});

    child->SetParent(nullptr);
    ExpectNear(child->Position(), {12, 20, 3});
    // An object that returns to the root level goes to the end of the roots, not to its former
    // place.
    EXPECT_EQ(scene.Roots().back(), child);
}

TEST(ObjectTest, WorldPositionUnderATurnedAndStretchedParent) {
    // A scale that differs per axis and every quarter turn: a sign or axis swap shows in one of them.
    struct Case {
        float degrees;
        engine::Vector3 world;
    };
    // The local position (1, 2, 1) scales to (2, 6, 1) in each case. At 90 degrees that turns to
    // (-6, 2, 1), which added to (10, 20, 5) gives (4, 22, 6).
    const Case cases[] = {{0, {12, 26, 6}}, {90, {4, 22, 6}}, {180, {8, 14, 6}}, {270, {16, 18, 6}}};
    for (const Case& c : cases) {
        test::FrameStepper stepper;
        auto* parent = stepper.Scene().CreateObject("Parent");
        parent->SetLocalPosition({10, 20, 5});
        parent->SetLocalScale({2, 3, 1});
        parent->SetLocalRotation(c.degrees);
        auto* child = stepper.Scene().CreateObject("Child", parent);
        child->SetLocalPosition({1, 2, 1});
        SCOPED_TRACE(c.degrees);
        ExpectNear(child->Position(), c.world);
        // The opposite direction: setting the world position has to undo the parent's offset, turn
        // and scale and arrive at the same local position.
        child->SetPosition(c.world);
        ExpectNear(child->LocalPosition(), {1, 2, 1});
    }
}

TEST(ObjectTest, SetParentRefusesCycles) {
    test::FrameStepper stepper;
    auto* a = stepper.Scene().CreateObject("A");
    auto* b = stepper.Scene().CreateObject("B", a);
    // B is already below A, so this would make A its own ancestor. The call is ignored and both
    // parent links stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

TEST(ObjectTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    test::FrameStepper stepper;
    auto* root = stepper.Scene().CreateObject("Root");
    auto* x = stepper.Scene().CreateObject("X", root);
    auto* y = stepper.Scene().CreateObject("Y", root);
    auto* z = stepper.Scene().CreateObject("Z", root);
    EXPECT_THAT(root->Children(), ::testing::ElementsAre(x, y, z));
    z->SetSiblingIndex(0);
    EXPECT_THAT(root->Children(), ::testing::ElementsAre(z, x, y));
    // Moving Z to the front shifts the others back by one, so Y goes from index 1 to 2.
    EXPECT_EQ(y->SiblingIndex(), 2);
}

TEST(ObjectTest, ComponentsInChildrenAreDepthFirstInChildOrder) {
    test::FrameStepper stepper;
    auto& scene = stepper.Scene();
    auto* root = scene.CreateObject("Root");
    auto* left = scene.CreateObject("Left", root);
    auto* leftLeaf = scene.CreateObject("LeftLeaf", left);
    auto* right = scene.CreateObject("Right", root);
    auto* hidden = scene.CreateObject("Hidden", right);
    hidden->SetActive(false);
    for (Object* o : {root, left, leftLeaf, right, hidden}) {
        o->AddComponent<Tagged>()->label = o->Name();
    }
    right->AddComponent<SpecialTagged>()->label = "Right2";

    auto labels = [](const std::vector<Tagged*>& found) {
        std::vector<std::string> names;
        for (auto* t : found) {
            names.push_back(t->label);
        }
        return names;
    };
    EXPECT_THAT(labels(root->GetComponentsInChildren<Tagged>()),
                ::testing::ElementsAre("Root", "Left", "LeftLeaf", "Right", "Right2"));
    // With true the inactive object is searched too. Hidden comes after Right2 because an object's
    // own components precede those of its children.
    EXPECT_THAT(labels(root->GetComponentsInChildren<Tagged>(true)),
                ::testing::ElementsAre("Root", "Left", "LeftLeaf", "Right", "Right2", "Hidden"));
    EXPECT_EQ(right->GetComponent<SpecialTagged>()->label, "Right2");
    // A search by the base type also counts the derived component, so Right has two.
    EXPECT_EQ(right->GetComponents<Tagged>().size(), 2u);
    // The search climbs from LeftLeaf through Left to Root; the one SpecialTagged is on Right, a
    // different branch.
    EXPECT_EQ(leftLeaf->GetComponentInParent<SpecialTagged>(), nullptr);
}

TEST(ObjectTest, InstanceIdsAreUnique) {
    test::FrameStepper stepper;
    auto* a = stepper.Scene().CreateObject("A");
    auto* b = stepper.Scene().CreateObject("B");
    auto* c = a->AddComponent<Tagged>();
    EXPECT_NE(a->InstanceId(), b->InstanceId());
    // Components and objects share one range of ids, so a component must differ from its own
    // object as well.
    EXPECT_NE(c->InstanceId(), a->InstanceId());
    EXPECT_NE(c->InstanceId(), b->InstanceId());
}

TEST(ObjectTest, DestroyingAComponentLeavesTheObject) {
    test::FrameStepper stepper;
    auto* object = stepper.Scene().CreateObject("O");
    auto* tagged = object->AddComponent<Tagged>();
    stepper.Scene().Destroy(tagged);
    // Destruction is deferred, so the component is still found until the step ends the frame.
    EXPECT_EQ(object->GetComponent<Tagged>(), tagged);
    stepper.Step();
    EXPECT_EQ(object->GetComponent<Tagged>(), nullptr);
    EXPECT_TRUE(object->Components().empty());
    EXPECT_FALSE(object->IsDestroyed());
}

} // namespace
