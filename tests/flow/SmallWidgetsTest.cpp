// The GUI's navigation arrows as a layout sets them up, and the story-arc selector's cycling.
#include "src/flow/ArcWidget.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/Game.h"
#include "src/flow/SceneManager.h"
#include "src/flow/SetTag.h"
#include "src/input/InputManager.h"
#include "src/render/TazzleText.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"
#include "tests/support/SetStage.h"
#include "tests/support/StateFixture.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using game::InputManager;
using game::Memory;

// Runs the services and a stage on a stepped scene. Blocked input and the arc index are static and
// would leak into the next test, so set-up and tear-down put them back.
class SmallWidgetsTest : public testsupport::StateFixture {
protected:
    SmallWidgetsTest() {
        // The component types have to be registered before the services and the stage start
        // building objects. That is why those two members are optional and filled in here, not in
        // the initialiser list.
        game::RegisterComponents();
        InputManager::SetBlocked(false);
        services.emplace(frames.Scene());
        stage.emplace(frames.Scene());
        frames.Step();
    }
    ~SmallWidgetsTest() override {
        // The running services go first, while the scene they were started on still exists; the
        // members themselves are destroyed only after this body.
        services.reset();
        game::StopServices();
        InputManager::SetBlocked(false);
        game::ArcWidget::arcIndex = 0;
    }

    // Declared first and so destroyed last: the services and the stage are both built on this
    // stepper's scene.
    test::FrameStepper frames;
    std::optional<testsupport::RunningServices> services;
    std::optional<test::SetStage> stage;
};

TEST_F(SmallWidgetsTest, ALayoutsArrowsStartHiddenAndAnswerEveryTriggerWithScroll) {
    engine::Object* root = frames.Scene().CreateObject("GUI");
    auto* gui = root->AddComponent<game::GUIObjects>();
    game::SetTag* made[4] = {};
    const char* names[] = {"Left", "Right", "Up", "Down"};
    // The order Left, Right, Up, Down is also the order expected in gui->arrows, so index i means
    // the same arrow in both.
    for (int i = 0; i < 4; ++i) {
        made[i] = frames.Scene().CreateObject(names[i], root)->AddComponent<game::SetTag>();
    }
    gui->navigation.left = made[0];
    gui->navigation.right = made[1];
    gui->navigation.up = made[2];
    gui->navigation.down = made[3];
    gui->SetUpArrows();
    ASSERT_EQ(gui->arrows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gui->arrows[static_cast<std::size_t>(i)].Get(), made[i]) << names[i];
        EXPECT_FALSE(made[i]->GetObject().ActiveSelf()) << names[i];
        EXPECT_TRUE(made[i]->forceTag) << names[i];
        EXPECT_EQ(made[i]->forceTagString, "scroll") << names[i];
    }
    // A right amount of 30 shows the right arrow alone, scrolling by -30.
    gui->navigation.SetScrollValues(0, 30, 0, 0);
    EXPECT_TRUE(made[1]->GetObject().ActiveSelf());
    EXPECT_FALSE(made[0]->GetObject().ActiveSelf());
    EXPECT_EQ(made[1]->ActionList.at("scroll"), std::vector<std::string>{"<scroll x=-30>"});

    // A layout without a left arrow has none to set up.
    auto* bare = frames.Scene().CreateObject("BareGUI")->AddComponent<game::GUIObjects>();
    // The right arrow is present, but without a left one SetUpArrows leaves the whole list empty
    // instead of adding the arrows it has.
    bare->navigation.right = made[1];
    bare->SetUpArrows();
    EXPECT_TRUE(bare->arrows.empty());
}

TEST_F(SmallWidgetsTest, TappingTheArcSelectorCyclesTheArcsAndReloadsTheMap) {
    // The text, the tag and the sequence are filled in before the frame is stepped, because the
    // widget reads them when it starts. Every call makes a further widget, and all of them share
    // the static arcIndex.
    const auto makeWidget = [&] {
        engine::Object* object = frames.Scene().CreateObject("Arc", stage->sceneRoot);
        auto* widget = object->AddComponent<game::ArcWidget>();
        widget->text = object->AddComponent<game::TazzleText>();
        widget->tag = object->AddComponent<game::SetTag>();
        widget->arcSequence = {"Vyn", "Zarvo", "Ilse"};
        frames.Step();
        return widget;
    };
    game::ArcWidget* widget = makeWidget();
    EXPECT_EQ(Memory::Get("$arc", "").Text(), "Vyn");
    EXPECT_EQ(widget->text->Text(), "Vyn");
    // The sequence has three names, so the index runs 0 to 1, 1 to 2, and from 2 back to 0, which
    // is "Vyn" again.
    for (const char* next : {"Zarvo", "Ilse", "Vyn"}) {
        // The reload of the previous round left input blocked. It is released here, so that the
        // check below sees the block set by this tap.
        InputManager::SetBlocked(false);
        widget->tag->Trigger("map");
        EXPECT_EQ(Memory::Get("$arc", "").Text(), next);
        // The map reload blocks input while it covers the stage.
        EXPECT_TRUE(InputManager::Blocked()) << next;
    }
    // A new widget (the reloaded map) takes the index from the stored arc; an unknown arc keeps it.
    Memory::Set("$arc", "Ilse");
    makeWidget();
    // The taps ended at index 0, so the 2 can only come from finding "Ilse" in the sequence.
    EXPECT_EQ(game::ArcWidget::arcIndex, 2);
    Memory::Set("$arc", "Nobody");
    makeWidget();
    // "Nobody" is not in the sequence. The index stays at 2 and does not fall back to 0 or to a
    // not-found value.
    EXPECT_EQ(game::ArcWidget::arcIndex, 2);
}

} // namespace
