// Pointer hit areas: enter, over, exit and click reports, active regions, box edges and overlaps.
#include "tests/input/InputFixture.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::BoxCollider2D;
using game::CursorCollider;
using game::InputEvent;
using game::InputFlag;

// The callbacks append to calls in the order they fire, so a test compares the whole sequence and
// an extra or misplaced call fails just as a missing one does. The area starts with no boxes; each
// test adds its own.
class CursorColliderTest : public uitest::InputFixture {
protected:
    CursorColliderTest() {
        areaObject = stepper.Scene().CreateObject("Button");
        area = areaObject->AddComponent<CursorCollider>();
        area->OnMouseEnter = [this](engine::Object& o) {
            calls.push_back("enter " + o.Name());
        };
        area->OnMouseOver = [this](engine::Object&) {
            calls.push_back("over");
        };
        area->OnMouseExit = [this](engine::Object&) {
            calls.push_back("exit");
        };
        area->OnMouseClick = [this](engine::Object&) {
            calls.push_back("click");
        };
    }

    // A box of `size` centred on `centre`, on its own object at `objectPosition`.
    BoxCollider2D* MakeBox(engine::Vector2 centre, engine::Vector2 size,
                           engine::Vector3 objectPosition = {}) {
        engine::Object* object = stepper.Scene().CreateObject("Box", areaObject);
        object->SetPosition(objectPosition);
        auto* box = object->AddComponent<BoxCollider2D>();
        // The offset is relative to the box's object. For a centre of (10, 25) on an object at (4,
        // 20) it becomes (6, 5), which puts the box back at the centre asked for.
        box->offset = {centre.x - objectPosition.x, centre.y - objectPosition.y};
        box->size = size;
        return box;
    }
    // MakeBox leaves its box unlisted, so a test can use it as an active region or a template box.
    // This one also enters it in Colliders, where it becomes a hit area. A box of size 10 centred
    // on 10 covers 5 to 15.
    BoxCollider2D* AddBox(engine::Vector2 centre, engine::Vector2 size) {
        BoxCollider2D* box = MakeBox(centre, size);
        area->Colliders.emplace_back(box);
        return box;
    }
    // The event goes straight to the area, past the frame loop and the area's own InputFlags mask,
    // so HandleInput itself must ignore the kinds it was not asked for.
    void Send(InputFlag flags, engine::Vector2 at) {
        InputEvent event(flags);
        event.MousePosition = at;
        area->HandleInput(event);
    }

    engine::Object* areaObject = nullptr;
    CursorCollider* area = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The first point is outside the box (5 to 15 on both axes), the next two are inside and the last
// is outside. Only crossing the edge reports anything, so the second point inside adds no call.
TEST_F(CursorColliderTest, MovingInAndOutReportsEnterOverAndExitOnce) {
    AddBox({10, 10}, {10, 10});
    Send(InputFlag::MOVE, {0, 0});
    EXPECT_TRUE(calls.empty());
    Send(InputFlag::MOVE, {10, 10});
    Send(InputFlag::MOVE, {12, 11});
    EXPECT_EQ(calls, (Calls{"enter Button", "over"}));
    EXPECT_TRUE(area->HasMouseOver());
    Send(InputFlag::MOVE, {30, 10});
    EXPECT_EQ(calls, (Calls{"enter Button", "over", "exit"}));
    EXPECT_FALSE(area->HasMouseOver());
}

// A long press reports HOLD on every frame and RELEASE when it ends: each switch makes one of them
// click, once per press.
TEST_F(CursorColliderTest, HoldAndReleaseClickOnlyWhenAskedAndOncePerPress) {
    struct Case {
        const char* name;
        bool onHold;
        bool onRelease;
        int clicks; // over two presses of three HOLD frames and a RELEASE each
        InputFlag mask;
    };
    AddBox({10, 10}, {10, 10});
    for (const Case& c :
         {Case{"neither", false, false, 0, InputFlag::TAP | InputFlag::MOVE},
          Case{"on hold", true, false, 2, InputFlag::TAP | InputFlag::MOVE | InputFlag::HOLD},
          Case{"on release", false, true, 2, InputFlag::TAP | InputFlag::MOVE | InputFlag::RELEASE}}) {
        // One area serves all three cases, so the mask must follow the two switches as they
        // change. TAP and MOVE stay in it throughout.
        area->TriggerOnHold = c.onHold;
        area->TriggerOnRelease = c.onRelease;
        EXPECT_EQ(area->InputFlags(), c.mask) << c.name;
        calls.clear();
        // Two presses send six HOLD events but may give only two clicks, so the area has to
        // remember that a press has clicked and forget it again by the next press.
        for (int press = 0; press < 2; ++press) {
            for (int frame = 0; frame < 3; ++frame) {
                Send(InputFlag::HOLD, {10, 10});
                // A frame passes after each event, as in a real long press, so the single click
                // cannot come from the events sharing a frame.
                stepper.Step();
            }
            Send(InputFlag::RELEASE, {10, 10});
            stepper.Step();
        }
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "click"), c.clicks) << c.name;
        // Moving off the box ends the over state, so the next case starts from the same point as
        // the first.
        Send(InputFlag::MOVE, {40, 40});
    }
}

// A tap can arrive with no MOVE before it. The area then becomes over and clicks, but the enter
// callback stays silent. The second tap finds it already over and only clicks.
TEST_F(CursorColliderTest, ATapOnABoxNotYetOverGivesOverAndClickWithoutEnter) {
    AddBox({10, 10}, {10, 10});
    Send(InputFlag::TAP, {10, 10});
    EXPECT_EQ(calls, (Calls{"over", "click"}));
    EXPECT_TRUE(log.Contains("Over: Button"));
    calls.clear();
    Send(InputFlag::TAP, {10, 10});
    EXPECT_EQ(calls, (Calls{"click"}));
    calls.clear();
    Send(InputFlag::TAP, {40, 40});
    EXPECT_EQ(calls, (Calls{"exit"})) << "a tap elsewhere leaves the area";
}

TEST_F(CursorColliderTest, OutsideTheActiveRegionTheAreaDoesNotRespond) {
    AddBox({10, 10}, {10, 10});
    // The region box is not put in Colliders, so it limits the area without being clickable
    // itself. Together with the hit box it leaves 5 to 10 on both axes responsive.
    area->ActiveRegion = MakeBox({5, 5}, {10, 10}); // covers x and y from 0 to 10
    Send(InputFlag::MOVE, {7, 7});
    EXPECT_EQ(calls, (Calls{"enter Button", "over"}));
    Send(InputFlag::TAP, {12, 12});
    EXPECT_EQ(calls, (Calls{"enter Button", "over", "exit"})) << "inside the box but outside the region";
    calls.clear();
    // The exit has already been reported, so further input outside the region stays silent, even
    // at points inside the hit box.
    Send(InputFlag::TAP, {12, 12});
    Send(InputFlag::MOVE, {13, 13});
    EXPECT_TRUE(calls.empty());
}

// The boxes cover x from 5 to 15 and from 9 to 19, and x = 12 lies in both. The over state belongs
// to the area and is reported once, while the click is reported per box.
TEST_F(CursorColliderTest, EveryBoxUnderATapClicksOnce) {
    AddBox({10, 10}, {10, 10});
    AddBox({14, 10}, {10, 10});
    Send(InputFlag::TAP, {12, 10});
    EXPECT_EQ(calls, (Calls{"over", "click", "click"}));
}

// The boxes cover x from 5 to 15 and from 25 to 35, with a gap between them. The over state won on
// the first is given up before the second takes the tap, so the sequence is that of a tap on a box
// not yet over, with an exit in front.
TEST_F(CursorColliderTest, ATapOnTheSecondBoxWhileOverLeavesAndReentersThroughTheFirst) {
    AddBox({10, 10}, {10, 10});
    AddBox({30, 10}, {10, 10});
    Send(InputFlag::MOVE, {10, 10});
    calls.clear();
    Send(InputFlag::TAP, {30, 10});
    EXPECT_EQ(calls, (Calls{"exit", "over", "click"}));
}

struct EdgeCase {
    const char* name;
    engine::Vector2 point;
    bool inside;
};

class CursorColliderEdgeTest : public CursorColliderTest, public ::testing::WithParamInterface<EdgeCase> {};

// The box covers x from 5 to 15 and y from 20 to 30 (centre offset plus object position).
TEST_P(CursorColliderEdgeTest, LeftAndBottomEdgesAreInsideRightAndTopAreOutside) {
    // The box's object lies at depth 3 and the tested points at depth 0, so a point counts as
    // inside on x and y alone.
    BoxCollider2D* box = MakeBox({10, 25}, {10, 10}, {4, 20, 3});
    area->Colliders.emplace_back(box);
    // With the scale applied the box would be 30 wide and would take in x = 17, whether or not the
    // offset grew with it. Without it the right edge stays at 15 and the point is outside.
    box->GetObject().SetLocalScale({3, 3, 1});
    EXPECT_EQ(area->Contains(engine::Vector3{GetParam().point.x, GetParam().point.y, 0}), GetParam().inside)
        << GetParam().name;
}

// With the lower edge inside and the upper edge outside, two boxes that share an edge never both
// claim a point on it. The case names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edges, CursorColliderEdgeTest,
                         ::testing::Values(EdgeCase{"LeftEdge", {5, 25}, true},
                                           EdgeCase{"BottomEdge", {10, 20}, true},
                                           EdgeCase{"BottomLeftCorner", {5, 20}, true},
                                           EdgeCase{"RightEdge", {15, 25}, false},
                                           EdgeCase{"TopEdge", {10, 30}, false},
                                           EdgeCase{"JustInsideTopRight", {14.99f, 29.99f}, true},
                                           EdgeCase{"ScaleIsNotApplied", {17, 25}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CursorColliderTest, AreasAndBoxesOverlapOnlyPastTouchingEdges) {
    AddBox({10, 10}, {10, 10}); // 5..15
    engine::Object* otherObject = stepper.Scene().CreateObject("Other");
    auto* other = otherObject->AddComponent<CursorCollider>();
    auto* touching = otherObject->AddComponent<BoxCollider2D>();
    touching->offset = {20, 10}; // 15..25
    touching->size = {10, 10};
    other->Colliders.emplace_back(touching);
    EXPECT_FALSE(area->Contains(*other));
    EXPECT_FALSE(area->Contains(*touching));
    // The left edge moves from 15 to 14.5, half a unit into the first box. Changing the offset in
    // place is enough, as the rectangles are worked out again on each call.
    touching->offset = {19.5f, 10};
    EXPECT_TRUE(area->Contains(*other));
    EXPECT_TRUE(area->Contains(*touching));
    EXPECT_EQ(CursorCollider::RectFromCollider(nullptr), engine::Rect{}) << "a missing box is empty";
}

// Switching the area off clears the over state and disables its boxes, but a box's enabled state
// does not stop the hit test. The next MOVE is therefore a fresh entry, with both enter and over.
TEST_F(CursorColliderTest, SetActiveForgetsThePointerButLeavesTheBoxesTestable) {
    BoxCollider2D* box = AddBox({10, 10}, {10, 10});
    Send(InputFlag::MOVE, {10, 10});
    area->SetActive(false);
    EXPECT_FALSE(area->HasMouseOver());
    EXPECT_FALSE(box->Enabled());
    calls.clear();
    Send(InputFlag::MOVE, {11, 10});
    EXPECT_EQ(calls, (Calls{"enter Button", "over"}));
}

TEST_F(CursorColliderTest, BlockedInputAndAnInactiveObjectAreIgnored) {
    AddBox({10, 10}, {10, 10});
    game::InputManager::SetBlocked(true);
    Send(InputFlag::MOVE, {10, 10});
    // The block is global, so it is lifted before the second half; the tap is then ignored because
    // of the inactive object alone.
    game::InputManager::SetBlocked(false);
    areaObject->SetActive(false);
    Send(InputFlag::TAP, {10, 10});
    EXPECT_TRUE(calls.empty());
}

TEST_F(CursorColliderTest, RefreshTestsTheLastPointerPositionAgain) {
    // Refresh works from the input manager's pointer position and not from an event, and this test
    // gives the scene a camera, which the tests that send positions themselves do without.
    stepper.Scene().CreateObject("Camera")->AddComponent<engine::Camera>();
    AddBox({10, 10}, {10, 10});
    game::InputManager& input = game::InputManager::Instance();
    input.MousePosition = {40, 40, 0};
    area->Refresh();
    EXPECT_TRUE(calls.empty()) << "outside every box nothing is called";
    input.MousePosition = {10, 10, 0};
    // A second refresh at the same point reports enter again, and over is not called. Code that
    // reacts to enter must expect it more than once without an exit between.
    area->Refresh();
    area->Refresh();
    EXPECT_EQ(calls, (Calls{"enter Button", "enter Button"})) << "Refresh enters again, never exits";
    // The region covers 95 to 105, so the pointer at (10, 10) is outside it although still in the
    // hit box, and the refresh drops the over state.
    area->ActiveRegion = MakeBox({100, 100}, {10, 10});
    area->Refresh();
    EXPECT_FALSE(area->HasMouseOver());
}

TEST_F(CursorColliderTest, TemplateBoxesJoinBeforeTheFirstFrameAndATapThroughTheFrameLoopClicks) {
    area->BoxColliders = {MakeBox({100, 100}, {40, 40})};
    // Boxes named in BoxColliders are not hit areas yet; they reach Colliders during the first
    // frame, so an area made this way cannot be hit before then.
    EXPECT_TRUE(area->Colliders.empty());
    Frame();
    ASSERT_EQ(area->Colliders.size(), 1u);
    // The press and the release fall in separate frames and together make one tap. The point is
    // the centre of a box that covers 80 to 120.
    Frame([](engine::InputCollector& p) { p.PressButton(engine::MouseButton::Left, {100, 100}); });
    Frame([](engine::InputCollector& p) { p.ReleaseButton(engine::MouseButton::Left, {100, 100}); });
    EXPECT_EQ(calls, (Calls{"over", "click"})) << "the press frame carries no MOVE, so the tap enters";
}

} // namespace
