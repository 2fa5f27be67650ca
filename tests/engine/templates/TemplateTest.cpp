/*
 * Checks how a template read from JSON turns into objects in a scene, and how scene files replace
 * what is there. The fixture registers the test components, writes Menus/Panel.json and points
 * Widget's static journal at its own vector. Tests load a file, build it in the stepper's scene
 * and compare fields, references and journal entries. Awake and OnEnable are expected within
 * Instantiate, LoadScene or SetActive, while Start waits for a Step.
 */
#include "engine/templates/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "tests/engine/templates/TestComponents.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::Widget;
using ::testing::ElementsAre;

// Five objects: Panel, its children Body, Hidden and Off, and Button under Body. Reference paths
// start below the root, so "Body/Button" leaves out "Panel", and "" is the root itself.
constexpr const char* panelJson = R"({
  "name": "Panel",
  "position": [10, 20, 1],
  "scale": 2,
  "rotation": 90,
  "components": [
    {"type": "TestWidget", "label": "panel", "speed": 2.5, "count": 3, "visible": true, "size": [4, 5],
     "offset": [1, 2], "tint": "#FF000080", "lines": ["a", "b"], "numbers": [1, 2, 3], "mode": 2,
     "target": "Body/Button", "partner": "Body/Button", "items": ["", "Body"], "script": "Setup/var",
     "entries": [{"id": "key", "where": "Body"}, {"id": "map", "weight": 3}],
     "actions": {"look": ["<say>a</say>"], "use": []}}
  ],
  "children": [
    {"name": "Body", "position": [0, -4], "children": [
      {"name": "Button", "components": [{"type": "TestWidget", "label": "button", "partner": ""}]}
    ]},
    {"name": "Hidden", "active": false, "components": [{"type": "TestWidget", "label": "hidden"}]},
    {"name": "Off", "components": [{"type": "TestWidget", "label": "off", "enabled": false}]}
  ]
})";

struct TemplateTest : ::testing::Test {
    TemplateTest() {
        test::RegisterTestComponents();
        content.Write("Setup/var.txt", "vars");
        content.Write("Menus/Panel.json", panelJson);
        Widget::sharedJournal = &journal;
    }
    // The static pointer would otherwise outlive the fixture and point to a destroyed vector. This
    // body runs before the members are destroyed, so the pointer is already null when the stepper
    // and its scene go.
    ~TemplateTest() override { Widget::sharedJournal = nullptr; }

    std::shared_ptr<const engine::Template> Panel() {
        return content.Resources().Load<engine::Template>("Menus/Panel");
    }

    std::vector<std::string> journal;
    test::TempContent content;
    test::FrameStepper stepper;
};

TEST_F(TemplateTest, InstantiateCopiesTheTreeAndTheFieldValues) {
    auto panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->ObjectCount(), 5u);
    engine::Object* copy = stepper.Scene().Instantiate(*panel);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Panel(Clone)");
    ASSERT_EQ(copy->ChildCount(), 3u);
    EXPECT_EQ(copy->Child(0)->Name(), "Body");
    EXPECT_EQ(copy->LocalPosition(), (engine::Vector3{10, 20, 1}));
    // A single number for scale applies to all three axes. A list of two numbers for a vector of
    // three leaves z at 0, as offset shows below.
    EXPECT_EQ(copy->LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(copy->LocalRotation(), 90);
    EXPECT_FALSE(copy->Child(1)->ActiveSelf());

    auto* w = copy->GetComponent<Widget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->speed, 2.5f);
    EXPECT_EQ(w->count, 3);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->size, (engine::Vector2{4, 5}));
    EXPECT_EQ(w->offset, (engine::Vector3{1, 2, 0}));
    EXPECT_NEAR(w->tint.r, 1, 1e-6);
    EXPECT_NEAR(w->tint.g, 0, 1e-6);
    // 0x80 is 128, so the alpha of #FF000080 is 128/255, about 0.502.
    EXPECT_NEAR(w->tint.a, 128.0 / 255.0, 1e-6);
    EXPECT_THAT(w->lines, ElementsAre("a", "b"));
    EXPECT_THAT(w->numbers, ElementsAre(1, 2, 3));
    EXPECT_EQ(w->mode, test::Mode::Fast);
    ASSERT_NE(w->script.Get(), nullptr);
    EXPECT_EQ(w->script.Get()->text, "vars");
    EXPECT_FALSE(copy->Child(2)->GetComponent<Widget>()->Enabled());
    ASSERT_EQ(w->entries.size(), 2u);
    EXPECT_EQ(w->entries[0].id, "key");
    EXPECT_EQ(w->entries[0].weight, 1) << "left out: the default";
    EXPECT_EQ(w->entries[0].where, copy->FindChild("Body"));
    EXPECT_EQ(w->entries[1].weight, 3);
    EXPECT_EQ(w->entries[1].where, nullptr);
    ASSERT_EQ(w->actions.size(), 2u);
    EXPECT_THAT(w->actions.at("look"), ElementsAre("<say>a</say>"));
}

TEST_F(TemplateTest, ReferencesPointIntoEachCopy) {
    auto panel = Panel();
    engine::Object* first = stepper.Scene().Instantiate(*panel);
    // The second copy shows that references are resolved for each copy. If they were resolved once
    // for the template, both copies would point to the same objects.
    engine::Object* second = stepper.Scene().Instantiate(*panel);
    for (engine::Object* copy : {first, second}) {
        auto* w = copy->GetComponent<Widget>();
        engine::Object* button = copy->FindChild("Body/Button");
        EXPECT_EQ(w->target, button);
        EXPECT_EQ(w->partner, button->GetComponent<Widget>());
        EXPECT_THAT(w->items, ElementsAre(copy, copy->FindChild("Body")));
        EXPECT_EQ(button->GetComponent<Widget>()->partner, w) << "\"\" is the template root";
    }
}

TEST_F(TemplateTest, AComponentReferenceByPositionNamesOneOfSeveralOfAType) {
    // Position 2 counts all components: "first" is 0, TestPlain is 1 and "second" is 2.
    // GetComponents<Widget> skips TestPlain, so the same component is widgets[1] below.
    content.Write("Menus/Pair.json", R"({"name": "Pair", "components": [
        {"type": "TestWidget", "label": "first", "partner": {"object": "", "component": 2}},
        {"type": "TestPlain"},
        {"type": "TestWidget", "label": "second", "partner": ""}]})");
    auto pair = content.Resources().Load<engine::Template>("Menus/Pair");
    ASSERT_NE(pair, nullptr);
    engine::Object* copy = stepper.Scene().Instantiate(*pair);
    const std::vector<Widget*> widgets = copy->GetComponents<Widget>();
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(widgets[0]->partner, widgets[1]);
    EXPECT_EQ(widgets[1]->partner, widgets[0]) << "a plain path still names the first of the type";
}

// Calls go parent before child and then sibling by sibling. The journal prints the panel's speed
// of 2.5 as 2.
TEST_F(TemplateTest, CreationCallsRunInsideInstantiateInTreeOrderAndStartLater) {
    auto panel = Panel();
    engine::Object* copy = stepper.Scene().Instantiate(*panel);
    // Fields are set before any Awake; the inactive child is not woken; the disabled one wakes but
    // is not enabled.
    EXPECT_THAT(journal, ElementsAre("Awake panel speed=2", "OnEnable panel", "Awake button speed=0",
                                     "OnEnable button", "Awake off speed=0"));
    journal.clear();
    // Code run right after Instantiate is seen by Start.
    copy->GetComponent<Widget>()->label = "moved";
    // "off" is disabled and "hidden" is inactive, so neither gets a Start in this frame.
    stepper.Step();
    EXPECT_THAT(journal, ElementsAre("Start moved", "Start button"));
    journal.clear();
    copy->FindChild("Hidden")->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Awake hidden speed=0", "OnEnable hidden"));
}

TEST_F(TemplateTest, InstantiateUnderAParentAtAWorldPosition) {
    auto panel = Panel();
    auto* parent = stepper.Scene().CreateObject("Root");
    parent->SetLocalPosition({100, 0, 0});
    engine::Object* local = stepper.Scene().Instantiate(*panel, parent);
    EXPECT_EQ(local->Parent(), parent);
    // Under a parent the position in the file is local: 100 + 10 gives a world x of 110.
    EXPECT_EQ(local->Position(), (engine::Vector3{110, 20, 1}));
    // This overload takes a world position and rotation in place of the file's: 5 - 100 gives a
    // local x of -95, and the file's rotation of 90 gives way to 0.
    engine::Object* placed = stepper.Scene().Instantiate(*panel, engine::Vector3{5, 5, 0}, 0, parent);
    EXPECT_EQ(placed->Position(), (engine::Vector3{5, 5, 0}));
    EXPECT_EQ(placed->LocalPosition(), (engine::Vector3{-95, 5, 0}));
    EXPECT_EQ(placed->Rotation(), 0);
    EXPECT_THAT(parent->Children(), ElementsAre(local, placed));
}

TEST_F(TemplateTest, ALiveCopyTakesRegisteredFieldsAndRemapsInnerReferences) {
    auto panel = Panel();
    engine::Object* original = stepper.Scene().Instantiate(*panel);
    auto* outside = stepper.Scene().CreateObject("Outside");
    // Points out of the copied tree. It has no counterpart in the copy, so the copy must refer to
    // the same "Outside", while references inside the tree move over to the copy's own objects.
    original->GetComponent<Widget>()->items.push_back(outside);
    original->GetComponent<Widget>()->speed = 7;
    engine::Object* copy = stepper.Scene().Instantiate(*original);
    EXPECT_EQ(copy->Name(), "Panel(Clone)(Clone)");
    auto* w = copy->GetComponent<Widget>();
    EXPECT_EQ(w->speed, 7);
    EXPECT_EQ(w->target, copy->FindChild("Body/Button"));
    EXPECT_EQ(w->partner, copy->FindChild("Body/Button")->GetComponent<Widget>());
    EXPECT_THAT(w->items, ElementsAre(copy, copy->FindChild("Body"), outside));
    EXPECT_EQ(w->entries[0].where, copy->FindChild("Body")) << "references inside records too";
    EXPECT_EQ(copy->Position(), original->Position());
}

TEST_F(TemplateTest, LoadSceneReplacesAllButTheKeptObjects) {
    content.Write("Scenes/Main.json", R"({"objects": [
        {"name": "Camera", "children": [{"name": "SceneRoot"}]},
        {"name": "Managers", "components": [{"type": "TestWidget", "label": "managers", "target": "Camera/SceneRoot"}]}
    ]})");
    auto* kept = stepper.Scene().CreateObject("Pools");
    stepper.Scene().DontDestroyOnLoad(kept);
    // Held in a Ref, since a raw pointer could not be asked about an object that is gone.
    engine::Ref<engine::Object> dropped(stepper.Scene().CreateObject("Old"));

    ASSERT_TRUE(stepper.Scene().LoadScene("Main"));
    EXPECT_TRUE(dropped.IsDestroyed());
    // The kept root stays in front, followed by the file's roots in file order.
    ASSERT_EQ(stepper.Scene().Roots().size(), 3u);
    EXPECT_EQ(stepper.Scene().Roots()[0], kept);
    EXPECT_EQ(stepper.Scene().Roots()[1]->Name(), "Camera");
    auto* managers = stepper.Scene().Find("Managers");
    ASSERT_NE(managers, nullptr);
    // References in a scene file begin with a root's name and may lead from one root into another,
    // here from Managers to the child of Camera.
    EXPECT_EQ(managers->GetComponent<Widget>()->target, stepper.Scene().Find("Camera/SceneRoot"));
    EXPECT_THAT(journal, ElementsAre("Awake managers speed=0", "OnEnable managers"));
}

TEST_F(TemplateTest, TemplatesLoadInTheBackgroundToo) {
    auto request = content.Resources().LoadAsync<engine::Template>("Menus/Panel");
    content.Resources().WaitForPending();
    ASSERT_TRUE(request.IsDone());
    ASSERT_NE(request.Get(), nullptr);
    EXPECT_EQ(request.Get()->ObjectCount(), 5u);
    // Compares pointers: a plain Load afterwards gets the template that the background load
    // produced, not a second one.
    EXPECT_EQ(Panel(), request.Get());
}

} // namespace

namespace {

class SceneSwitcher : public engine::Component {
public:
    bool switched = false;
    void Update() override {
        if (!switched) {
            // Set before the load, because LoadScene destroys the object this component belongs
            // to; nothing in the component should be touched after that call.
            switched = true;
            ASSERT_TRUE(GetScene().LoadScene("Main"));
        }
    }
};

TEST_F(TemplateTest, LoadSceneFromAnUpdateReplacesTheCallerAndTheFrameGoesOn) {
    content.Write(
        "Scenes/Main.json",
        R"({"objects": [{"name": "Fresh", "components": [{"type": "TestWidget", "label": "fresh"}]}]})");
    engine::Ref<engine::Object> caller(stepper.Scene().CreateObject("Caller"));
    caller->AddComponent<SceneSwitcher>();
    stepper.Step();
    EXPECT_TRUE(caller.IsDestroyed());
    ASSERT_NE(stepper.Scene().Find("Fresh"), nullptr);
    // Drops the Awake and OnEnable entries of the first frame. "Start fresh" then shows that an
    // object loaded during an Update gets its Start in the next frame.
    journal.clear();
    stepper.Step();
    EXPECT_THAT(journal, ElementsAre("Start fresh"));
}

} // namespace
