// Desktop keys: the arrows, Return and Backspace reach the top menu as the events a d-pad gives it.
#include "tests/input/InputFixture.h"

#include "src/render/TazzleText.h"
#include "src/state/Memory.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuKeys.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"
#include "src/ui/TextMenu.h"
#include "tests/render/text/TextFixtures.h"

#include "engine/input/InputState.h"
#include "engine/input/Key.h"

#include <gtest/gtest.h>

namespace {

using game::InputFlag;
using game::MenuManager;
using game::TextMenu;

// Checks desktop keys and pad buttons at two levels. MenuKeysTest plays whole frames of input on a
// scene with a MenuKeys component and looks at what the top menu did: its highlight and the
// variables its lines set. The table tests skip the scene and ask MenuKeys::FlagsOf directly which
// flags an input state gives. Between the two, a busy dialogue box shows that a confirm can be
// taken before it reaches the menu.
engine::Key Named(const char* name) {
    return engine::KeyFromName(name).value();
}

class MenuKeysTest : public uitest::InputFixture {
protected:
    MenuKeysTest() {
        engine::Object* object = stepper.Scene().CreateObject("Options");
        object->AddComponent<game::TazzleText>()->spriteSheet = texttest::MakeFont();
        menu = object->AddComponent<TextMenu>();
        menu->noDelay = true;
        stepper.Scene().CreateObject("Keys")->AddComponent<game::MenuKeys>();
        // Runs a frame so the new components have started before the text is set and the menu
        // pushed.
        Frame();
        menu->SetMenuText("a\nVolume <leftRight variable=$v range=0,3 increment=1>\nc<set $chosen=c>");
        MenuManager::PushMenu(menu);
    }
    // One frame in which the key is pressed (and let go again before the next).
    void Press(const char* key) {
        // The release needs a frame of its own: without it a second Press of the same key would be
        // a key still held, not a new press.
        Frame([key](engine::InputCollector& p) { p.PressKey(Named(key)); });
        Frame([key](engine::InputCollector& p) { p.ReleaseKey(Named(key)); });
    }
    std::string Var(const char* name) const { return game::Memory::Get(name, "<none>").Text(); }

    TextMenu* menu = nullptr;
};

TEST_F(MenuKeysTest, ArrowsStepAndEditAndReturnChooses) {
    Press("Down");
    EXPECT_EQ(menu->highlightedIndex, 1);
    // From 0 the value goes to 1, 2 and back to 1, so the check covers both directions.
    Press("Right");
    Press("Right");
    Press("Left");
    EXPECT_EQ(Var("$v"), "1");
    Press("Down");
    Press("Return");
    EXPECT_EQ(Var("$chosen"), "c");
}

TEST_F(MenuKeysTest, BackspaceRunsTheExitLine) {
    // Set after the push: the exit line is read when Backspace arrives.
    menu->onExit = "<set $left=yes>";
    Press("Backspace");
    EXPECT_EQ(Var("$left"), "yes");
}

TEST_F(MenuKeysTest, KeysWaitWhileInputIsBlockedAndReachOnlyTheTopMenu) {
    game::InputManager::SetBlocked(true);
    Press("Down");
    EXPECT_EQ(menu->highlightedIndex, 0);
    // Unblocked before the second half, so that what holds the key back there is the pop and not
    // the block.
    game::InputManager::SetBlocked(false);
    MenuManager::PopMenu();
    // Read after the pop, so the comparison does not depend on what popping does to the highlight.
    const int popped = menu->highlightedIndex;
    Press("Down");
    EXPECT_EQ(menu->highlightedIndex, popped);
}

TEST_F(MenuKeysTest, EachKeyHasItsFlag) {
    const std::pair<const char*, InputFlag> table[] = {
        {"Up", InputFlag::UP},
        {"Down", InputFlag::DOWN},
        {"Left", InputFlag::LEFT},
        {"Right", InputFlag::RIGHT},
        {"Return", InputFlag::SELECT},
        {"Space", InputFlag::SELECT},
        {"Keypad Enter", InputFlag::SELECT},
        {"Backspace", InputFlag::BACK},
        {"A", InputFlag::NONE},
    };
    for (const auto& [key, flag] : table) {
        // A fresh collector for every row; with a shared one, earlier keys would still be down and
        // add their flags.
        engine::InputCollector keys;
        keys.PressKey(Named(key));
        EXPECT_EQ(game::MenuKeys::FlagsOf(keys.State()), flag) << key;
    }
}

// A dialogue box whose printer takes SELECT while `busy` (printing or holding a page), as the real
// one does.
class BusyDialogBox : public game::DialogTypewriterView {
public:
    bool typing() const override { return busy; }
    bool isRollover() const override { return false; }
    std::string Text() const override { return {}; }
    bool CanDisplayRollover() const override { return !busy; }
    void ClearIgnoreNextSet() override {}
    void ClearText() override {}
    void PrintText(const std::string&, bool, bool) override {}
    // Returning true claims the event; false leaves it to the menu. taken keeps the flags exactly
    // as they were offered.
    bool TakeKeyInput(const game::InputEvent& event) override {
        if (!busy) {
            return false;
        }
        taken.push_back(event.Flags);
        return true;
    }

    bool busy = false;
    std::vector<InputFlag> taken;
};

TEST_F(MenuKeysTest, APrintedOrHeldPageTakesTheConfirmAndTheMenuOnlyTheRest) {
    BusyDialogBox box;
    game::SetMenu::dialogTypewriter = &box;
    Press("Down");
    Press("Down");
    box.busy = true;
    // The pad's confirm with a d-pad press in one frame: the page turns, the highlight still moves.
    Frame([](engine::InputCollector& p) {
        p.PressPadButton(engine::PadButton::South);
        p.PressPadButton(engine::PadButton::DpadUp);
    });
    // Lets both buttons go before the key presses that follow.
    Frame([](engine::InputCollector& p) { p.ReleasePadButtons(); });
    // The box was offered SELECT by itself, without the UP of the same frame; that UP went to the
    // menu and moved it from 2 to 1.
    EXPECT_EQ(box.taken, std::vector<InputFlag>{InputFlag::SELECT});
    EXPECT_EQ(menu->highlightedIndex, 1);
    EXPECT_EQ(Var("$chosen"), "<none>");
    box.busy = false;
    Press("Down");
    Press("Return");
    EXPECT_EQ(Var("$chosen"), "c");
    // Still one entry: once the box is no longer busy it refuses the event, and Return reaches the
    // menu.
    EXPECT_EQ(box.taken.size(), 1u);
    // box is a local, so the static pointer must be cleared before the test returns. The checks
    // above are EXPECTs, which carry on after a failure; an ASSERT would leave early and skip this
    // line.
    game::SetMenu::dialogTypewriter = nullptr;
}

} // namespace

namespace {

// With pressedThisFrame false the key was pressed in an earlier frame and is still held.
struct KeyCase {
    const char* key;
    bool pressedThisFrame;
    game::InputFlag flags;
};

class MenuKeyFlagTest : public ::testing::TestWithParam<KeyCase> {};

// The flags no pointer gives: the shoulders, the triggers (their first frame and every frame held)
// and the back that text entry takes as leaving.
TEST_P(MenuKeyFlagTest, EachKeyGivesItsFlags) {
    const KeyCase& c = GetParam();
    engine::InputState state;
    const engine::Key key = engine::KeyFromName(c.key).value();
    // A key in its first frame is in both collections, a held one in keysHeld alone; the state is
    // filled by hand to keep that difference exact.
    state.keysHeld.insert(key);
    if (c.pressedThisFrame) {
        state.keysDown.push_back(key);
    }
    // Compares the names of the flags, so a failure shows names.
    EXPECT_EQ(game::InputFlagNames(game::MenuKeys::FlagsOf(state)), game::InputFlagNames(c.flags));
}

// Home gives the trigger and its hold flag in the first frame and the hold flag alone afterwards;
// Return and Tab give nothing while held.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeyFlagTest,
    ::testing::Values(KeyCase{"Return", true, InputFlag::SELECT}, KeyCase{"Return", false, InputFlag::NONE},
                      KeyCase{"PageUp", true, InputFlag::LEFT_SHOULDER},
                      KeyCase{"PageDown", true, InputFlag::RIGHT_SHOULDER},
                      KeyCase{"Home", true, InputFlag::LEFT_TRIGGER | InputFlag::LEFT_TRIGGER_HOLD},
                      KeyCase{"Home", false, InputFlag::LEFT_TRIGGER_HOLD},
                      KeyCase{"End", true, InputFlag::RIGHT_TRIGGER | InputFlag::RIGHT_TRIGGER_HOLD},
                      KeyCase{"End", false, InputFlag::RIGHT_TRIGGER_HOLD},
                      KeyCase{"Tab", true, InputFlag::BACK_NO_KB}, KeyCase{"Tab", false, InputFlag::NONE}),
    [](const auto& info) {
        // Gives names such as HomePressed and HomeHeld. GoogleTest allows no spaces in them, so a
        // key like "Keypad Enter" would need its name changed here first.
        return std::string(info.param.key) + (info.param.pressedThisFrame ? "Pressed" : "Held");
    });

struct PadCase {
    engine::PadButton button;
    bool pressedThisFrame;
    game::InputFlag flags;
};

class MenuPadFlagTest : public ::testing::TestWithParam<PadCase> {};

// The pad reaches every flag the keys do: the d-pad, confirm and back, the shoulders, the triggers
// and the back of text entry.
TEST_P(MenuPadFlagTest, EachPadButtonGivesItsFlags) {
    const PadCase& c = GetParam();
    engine::InputState state;
    // Same rule as for keys: held in both cases, and listed as down in the first frame only.
    state.padButtonsHeld.insert(c.button);
    if (c.pressedThisFrame) {
        state.padButtonsDown.push_back(c.button);
    }
    EXPECT_EQ(game::InputFlagNames(game::MenuKeys::FlagsOf(state)), game::InputFlagNames(c.flags));
}

using engine::PadButton;
// The held DpadRight row shows that FlagsOf does not repeat a direction. North and Start are
// pressed yet give NONE, which pins them as buttons without a menu flag.
INSTANTIATE_TEST_SUITE_P(
    Pad, MenuPadFlagTest,
    ::testing::Values(PadCase{PadButton::DpadUp, true, InputFlag::UP},
                      PadCase{PadButton::DpadDown, true, InputFlag::DOWN},
                      PadCase{PadButton::DpadLeft, true, InputFlag::LEFT},
                      PadCase{PadButton::DpadRight, true, InputFlag::RIGHT},
                      PadCase{PadButton::DpadRight, false, InputFlag::NONE},
                      PadCase{PadButton::South, true, InputFlag::SELECT},
                      PadCase{PadButton::South, false, InputFlag::NONE},
                      PadCase{PadButton::East, true, InputFlag::BACK},
                      PadCase{PadButton::LeftShoulder, true, InputFlag::LEFT_SHOULDER},
                      PadCase{PadButton::RightShoulder, true, InputFlag::RIGHT_SHOULDER},
                      PadCase{PadButton::LeftTrigger, true, InputFlag::LEFT_TRIGGER | InputFlag::LEFT_TRIGGER_HOLD},
                      PadCase{PadButton::LeftTrigger, false, InputFlag::LEFT_TRIGGER_HOLD},
                      PadCase{PadButton::RightTrigger, true,
                              InputFlag::RIGHT_TRIGGER | InputFlag::RIGHT_TRIGGER_HOLD},
                      PadCase{PadButton::RightTrigger, false, InputFlag::RIGHT_TRIGGER_HOLD},
                      PadCase{PadButton::Back, true, InputFlag::BACK_NO_KB},
                      PadCase{PadButton::Back, false, InputFlag::NONE},
                      PadCase{PadButton::North, true, InputFlag::NONE},
                      PadCase{PadButton::Start, true, InputFlag::NONE}),
    [](const auto& info) {
        // Button and state together must be unique in the table, or two tests would share a name.
        return engine::PadButtonName(info.param.button) + (info.param.pressedThisFrame ? "Pressed" : "Held");
    });

} // namespace
