// Buttons: the trigger script's tags in order, the pointer and keys, takeInput, panels and the
// slot-panel refresh.
#include "tests/ui/ButtonFixture.h"

#include "src/flow/SceneManager.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputEvent.h"
#include "src/state/Memory.h"
#include "src/ui/MenuManager.h"
#include "src/ui/Panel.h"

#include <gtest/gtest.h>

namespace {

using buttontest::ButtonFixture;
using game::InputEvent;
using game::InputFlag;
using game::MenuManager;
using menutest::Names;

// The position defaults to a value-initialised vector, so key tests pass the flags alone, while
// the long-press test also says where the pointer is.
InputEvent Event(InputFlag flags, engine::Vector2 at = {}) {
    InputEvent event;
    event.Flags = flags;
    event.MousePosition = at;
    return event;
}

// One script and the words the receiver should have recorded after a single trigger, in the order
// their tags ran. An empty list means that no tag reached the receiver.
struct ScriptCase {
    const char* name;
    const char* script;
    Names calls;
};

// GoogleTest finds this overload through argument-dependent lookup, so it has to stay in the same
// namespace as ScriptCase. A failure then shows the case's name instead of the struct's raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerScriptTest : public ButtonFixture, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(TriggerScriptTest, RunsItsTagsInOrder) {
    game::SingleButton* button = MakeButton("Button", GetParam().script);
    button->Trigger();
    EXPECT_EQ(receiver->calls, GetParam().calls);
    // The log must stay free of errors for the unknown and the cut-off tag as well: such input is
    // passed over silently and is not reported as a mistake.
    EXPECT_EQ(log.Errors(), 0);
}

// Relies on the compiler joining adjacent string literals, so the argument must itself be a
// literal. PING("a") PING("b") becomes one script with two tags, whose messageString values are a
// and b.
#define PING(word) "<sendMessage target=Receiver message=Ping messageString=" word ">"

INSTANTIATE_TEST_SUITE_P(
    Scripts, TriggerScriptTest,
    ::testing::Values(
        ScriptCase{"in order", PING("a") PING("b") PING("c"), {"a", "b", "c"}},
        ScriptCase{"text between tags is ignored", "go " PING("a") " then " PING("b"), {"a", "b"}},
        // Every copy of a matched tag is removed with it: the same tag twice runs once.
        ScriptCase{"a repeated tag runs once", PING("a") PING("a") PING("b"), {"a", "b"}},
        ScriptCase{"an unknown tag is skipped", PING("a") "<wave hand=left>" PING("b"), {"a", "b"}},
        ScriptCase{"the text menu's rows do nothing",
                   "<quit><mainMenu><unpause><deselect><url href=x><advanceLanguage>" PING("a"),
                   {"a"}},
        ScriptCase{"an incomplete tag ends the script", PING("a") "<sendMessage target=Receiver", {"a"}},
        ScriptCase{"no tag at all", "just words", {}}, ScriptCase{"empty", "", {}}));

// Asking for a set load does not end the script: the music tag behind it still runs within the
// same Trigger call, as no frame is stepped before the checks.
TEST_F(ButtonFixture, LoadSetThenPlayMusicRunBoth) {
    game::SingleButton* button =
        MakeButton("Button", "<loadSet path=Hall><playMusic name=TrackA volume=0.5>");
    button->Trigger();
    const auto& request = game::SceneManager::Instance().LastSetLoad();
    // The request is optional, and the next line dereferences it, so a missing one has to stop the
    // test here.
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->set, "Hall");
    EXPECT_EQ(Var("currMusic"), "TrackA");
    EXPECT_EQ(Var("currMusicVolume"), "0.5");
}

TEST_F(ButtonFixture, SelectOrTapTriggersAndDirectionsFollowLinks) {
    game::SingleButton* left = MakeButton("Left", PING("left"));
    game::SingleButton* right = MakeButton("Right", PING("right"));
    // The link goes one way, from Left to Right. Left has no link for the LEFT direction, which
    // matters for the combined flags below.
    left->LinkMenu(right, InputFlag::RIGHT);
    MenuManager::PushMenu(left);

    left->HandleInput(Event(InputFlag::SELECT));
    // A tap that also carries a direction still counts as a press. Together with the SELECT before
    // it this gives two "left" calls.
    left->HandleInput(Event(InputFlag::TAP | InputFlag::LEFT));
    EXPECT_EQ(receiver->calls, (Names{"left", "left"}));

    left->HandleInput(Event(InputFlag::RIGHT));
    // The change of focus is checked after one frame, since following a link does not have to
    // alter the stack inside HandleInput.
    Frames(1);
    // Right stands alone on the stack: following a link replaces the button that had the focus.
    // Taking the focus with the pointer, tested further down, leaves the old button underneath.
    EXPECT_EQ(StackNames(), Names{"Right"});
    // Moving onto Right must not press it, so its own word is absent from the calls.
    EXPECT_EQ(receiver->calls, (Names{"left", "left"}));
}

TEST_F(ButtonFixture, PushingPlaysTheMouseOverSoundAndHighlights) {
    game::SingleImageButton* button = MakeImageButton("Star", "");
    MenuManager::PushMenu(button);
    // No frame is stepped between the push and this check, nor between the pop and the last one:
    // the highlight follows the stack at once.
    EXPECT_TRUE(button->highlighted);
    EXPECT_EQ(Playing(), Names{"EXButtonMouseover"});
    MenuManager::PopMenu();
    EXPECT_FALSE(button->highlighted);
}

// With takeInput off the button ignores pointer and keys in both directions: they can neither
// trigger it nor change its highlight. Being pushed and popped still highlights and unhighlights
// it.
TEST_F(ButtonFixture, WithoutTakeInputOnlyTheStackHighlights) {
    game::SingleImageButton* button = MakeImageButton("Star", "");
    button->triggerScript = PING("pressed");
    // Switched off after the button was made, so the hit area already exists and its callbacks
    // have to respect the flag when they are called.
    button->takeInput = false;
    game::CursorCollider* area = button->HitArea();
    ASSERT_NE(area, nullptr);

    MenuManager::PushMenu(button);
    EXPECT_TRUE(button->highlighted);
    area->OnMouseExit(button->GetObject());
    EXPECT_TRUE(button->highlighted) << "the pointer leaving changes nothing";

    // Both ways of pressing are tried while the button has the focus, so the empty call list can
    // be put down to takeInput and not to a missing focus.
    button->HandleInput(Event(InputFlag::SELECT));
    area->OnMouseClick(button->GetObject());
    EXPECT_TRUE(receiver->calls.empty());

    MenuManager::PopMenu();
    EXPECT_FALSE(button->highlighted);
    // The counterpart of the exit above: once the button is off the stack, entering it must not
    // bring the highlight back.
    area->OnMouseEnter(button->GetObject());
    EXPECT_FALSE(button->highlighted);
}

// A pointed-at button answers at once with highlight and sound, but its push is left until the
// frame ends. It answers at all because one of its links leads to a menu that is enabled, here the
// focused one.
TEST_F(ButtonFixture, PointingAtAButtonWhoseNeighbourHasTheFocusTakesItAtTheEndOfTheFrame) {
    game::SingleImageButton* focused = MakeImageButton("Focused", "");
    game::SingleImageButton* linked = MakeImageButton("Linked", "");
    game::SingleImageButton* alone = MakeImageButton("Alone", "");
    // The link belongs to the button being pointed at and leads to the focused one. Alone has no
    // link, which is the sole difference between the two in this test.
    linked->LinkMenu(focused, InputFlag::LEFT);
    MenuManager::PushMenu(focused);
    // Pushing Focused has already played the mouse-over sound. Clearing it lets the lists below
    // count just what the pointer causes.
    StopSounds();

    alone->HitArea()->OnMouseEnter(alone->GetObject());
    EXPECT_FALSE(alone->highlighted) << "no link to an enabled menu";
    EXPECT_TRUE(Playing().empty());

    // Entering reports enter and over at once: one answer.
    linked->HitArea()->OnMouseEnter(linked->GetObject());
    // The over report follows in the same frame as the enter. If it were answered separately, the
    // sound list would hold two entries here instead of one.
    linked->HitArea()->OnMouseOver(linked->GetObject());
    EXPECT_TRUE(linked->highlighted);
    EXPECT_EQ(Playing(), Names{"EXButtonMouseover"});
    EXPECT_EQ(StackNames(), Names{"Focused"}) << "the push waits for the end of the frame";
    Frames(1);
    // Focused stays on the stack below Linked and merely loses its highlight.
    EXPECT_EQ(StackNames(), (Names{"Focused", "Linked"}));
    EXPECT_FALSE(focused->highlighted);
    EXPECT_TRUE(linked->highlighted);
    EXPECT_EQ(Playing(), (Names{"EXButtonMouseover", "EXButtonMouseover"})) << "and once more when pushed";

    // Linked is still on top of the stack at this point, yet the pointer leaving removes its
    // highlight. With takeInput off, the same event changes nothing.
    linked->HitArea()->OnMouseExit(linked->GetObject());
    EXPECT_FALSE(linked->highlighted);
}

// The button is never pushed, so the click works without any entry on the menu stack. The press
// sound is the only one heard, with no mouse-over sound before it.
TEST_F(ButtonFixture, AClickPlaysThePressSoundAndTriggersEvenWithoutTheFocus) {
    game::SingleImageButton* button = MakeImageButton("Star", "");
    button->triggerScript = PING("pressed");
    button->HitArea()->OnMouseClick(button->GetObject());
    EXPECT_EQ(receiver->calls, Names{"pressed"});
    EXPECT_EQ(Playing(), Names{"EXButtonPress"});
    EXPECT_EQ(button->sprite->lastAnimation, "select");
}

TEST_F(ButtonFixture, ItsHitAreaCoversTheSpriteAndAnswersALongPress) {
    game::SingleImageButton* button = MakeImageButton("Star", "");
    button->triggerScript = PING("pressed");
    // The object moves after its hit area was set up, so the bounds have to follow the object's
    // position and not the place where it was created.
    button->GetObject().SetPosition({100, 50, 0});
    game::CursorCollider* area = button->HitArea();
    ASSERT_EQ(area->Colliders.size(), 1u);
    EXPECT_TRUE(area->Contains({100, 50, 0}));
    // The centre is at (100, 50). A point 15.5 units away on both axes is still inside, while one
    // 16 units to the right is outside, which pins the edge down to half a unit.
    EXPECT_TRUE(area->Contains({115.5f, 65.5f, 0}));
    EXPECT_FALSE(area->Contains({116, 50, 0}));

    // The point (108, 58) is 8 units from the centre on both axes, well inside the area. The first
    // HOLD already triggers the button, without waiting for the release.
    area->HandleInput(Event(InputFlag::HOLD, {108, 58}));
    EXPECT_EQ(receiver->calls, Names{"pressed"});
    // The hold goes on, then ends: the press has already clicked.
    Frames(1);
    // One press may click just once. If a continued HOLD or the final RELEASE clicked again, the
    // list would hold "pressed" two or three times.
    area->HandleInput(Event(InputFlag::HOLD, {108, 58}));
    area->HandleInput(Event(InputFlag::RELEASE, {108, 58}));
    EXPECT_EQ(receiver->calls, Names{"pressed"});
}

// A button looks for a hit area on its own object before it makes one. A second collider would
// leave two areas on the object, both able to answer the same pointer.
TEST_F(ButtonFixture, AButtonKeepsTheHitAreaItsObjectHas) {
    engine::Object* object = stepper.Scene().CreateObject("Framed");
    auto* box = object->AddComponent<game::BoxCollider2D>();
    box->size = {40, 10};
    auto* area = object->AddComponent<game::CursorCollider>();
    area->Colliders.emplace_back(box);
    // Added after the collider and its box are complete, so the button finds them in place when it
    // is set up during the next frame.
    auto* button = object->AddComponent<game::SingleButton>();
    Frames(1);
    EXPECT_EQ(button->HitArea(), area);
    EXPECT_EQ(object->GetComponents<game::CursorCollider>().size(), 1u);
    // The test never sets this flag on the area it made, yet long presses must work on an existing
    // area just as on one the button creates.
    EXPECT_TRUE(area->TriggerOnHold);
}

// One course of the highlight: whether the focus is lost while it still plays, and what the sprite
// shows 0.5 s after it began.
struct LoopCase {
    const char* name;
    // The name of the animation to run after the highlight; an empty name means there is none.
    const char* loop;
    bool unhighlightMeanwhile;
    const char* after; // the sprite's last animation 0.5 s after the highlight
    bool looping;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class LoopHighlightTest : public ButtonFixture, public ::testing::WithParamInterface<LoopCase> {};

// The loop has to wait for the highlight's 2 x 0.1 = 0.2 s. The checks fall at 0.1 s, half-way
// through, and at 0.1 + 0.4 = 0.5 s, well past the end.
TEST_P(LoopHighlightTest, TheLoopStartsWhenTheHighlightEnds) {
    game::SingleImageButton* button = MakeImageButton("Star", GetParam().loop);
    MenuManager::PushMenu(button);
    EXPECT_EQ(button->sprite->lastAnimation, "highlight");
    // The highlight plays two frames of 0.1 s.
    Seconds(0.1);
    EXPECT_EQ(button->sprite->lastAnimation, "highlight");
    if (GetParam().unhighlightMeanwhile) {
        // The pop comes while the highlight is still playing, with the loop yet to start. The loop
        // must then be dropped, or "glow" would replace "unhighlight" at 0.2 s.
        MenuManager::PopMenu();
    }
    Seconds(0.4);
    EXPECT_EQ(button->sprite->lastAnimation, GetParam().after);
    EXPECT_EQ(button->sprite->isPlaying(), GetParam().looping);
    if (GetParam().looping) {
        // Checked for looping cases alone: a sprite that is merely playing at 0.5 s could also be
        // in the middle of a long one-shot animation.
        EXPECT_EQ(button->sprite->animationMode, game::TazzleAnimationMode::Loop);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopHighlightTest,
    ::testing::Values(LoopCase{"without a loop only the highlight plays", "", false, "highlight", false},
                      LoopCase{"the loop follows the highlight", "glow", false, "glow", true},
                      LoopCase{"no loop once unhighlighted", "glow", true, "unhighlight", false}));

// Counts the runs and then hands on to the base class. The base call has to stay, since the test
// also checks the panel's own ran flag, which this override does not set.
class CountingPanel : public game::Panel {
public:
    int runs = 0;
    void Run() override {
        ++runs;
        Panel::Run();
    }
};

TEST_F(ButtonFixture, APanelRunsInsteadOfTheScript) {
    game::SingleButton* button = MakeButton("Button", PING("script"));
    auto* panel = stepper.Scene().CreateObject("Panel")->AddComponent<CountingPanel>();
    // Once a panel is set, Trigger runs it in place of the script. The PING script is there to
    // show that it is skipped and not run in addition.
    button->panel = panel;
    button->Trigger();
    EXPECT_EQ(panel->runs, 1);
    EXPECT_TRUE(panel->ran);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(ButtonFixture, ScrollTagsRefreshTheSlotPanelWhenThereIsOne) {
    game::SingleButton* button = MakeButton("Button", "<scrollSlotUp>");
    // No object with the slot panel's name exists yet. The tag must then pass without an error, as
    // the scroll buttons can be pressed while the panel is absent.
    button->Trigger();
    EXPECT_EQ(log.Errors(), 0);

    // The button finds the panel by this exact object name, "(Clone)" included. A plain Receiver
    // stands in for the panel and records the messages it gets.
    auto* panel =
        stepper.Scene().CreateObject("SlotPanelMobile(Clone)")->AddComponent<buttontest::Receiver>();
    button->Trigger();
    // The script is read when the button is triggered, so replacing it between two presses takes
    // effect at once. Up and down send the same refresh, hence two equal entries.
    button->triggerScript = "<scrollSlotDown>";
    button->Trigger();
    EXPECT_EQ(panel->calls, (Names{"UpdateVariables", "UpdateVariables"}));
}

TEST_F(ButtonFixture, TheEXButtonWarpsOnlyWhenTheSceneAllowsIt) {
    game::SingleButton* button = MakeButton("Button", "<loadEX>");
    game::SceneManager& director = game::SceneManager::Instance();
    button->Trigger();
    // What the tag starts is looked at two frames after the trigger, not directly after it.
    Frames(2);
    EXPECT_TRUE(log.Contains("Calling the Achievement UI"));
    EXPECT_EQ(Var("$use_warp"), "<none>");

    // The same button with the same script now warps, so the decision is made anew at the trigger
    // and not when the button is created.
    director.EXWarp = true;
    button->Trigger();
    Frames(2);
    EXPECT_EQ(Var("$use_warp"), "true");
    EXPECT_EQ(Var("currentSet"), "SunsetApartment");
}

TEST_F(ButtonFixture, TheEXButtonWarpsOnceTheStoryWasFinished) {
    game::SingleButton* button = MakeButton("Button", "<loadEX>");
    // Turned off explicitly, so the stored story flag is the only thing left that can permit the
    // warp.
    game::SceneManager::Instance().EXWarp = false;
    game::Memory::Set(game::SceneManager::STORY_FINISHED, true);
    button->Trigger();
    Frames(2);
    EXPECT_EQ(Var("$use_warp"), "true");
}

} // namespace
