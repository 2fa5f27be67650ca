// The printer's input: which presses skip, the press lock-out, held SKIP, and PAUSE.
#include "src/dialogue/DialogManager.h"
#include "src/input/InputEvent.h"
#include "tests/dialogue/PrinterFixture.h"

#include <gtest/gtest.h>

namespace printertest {
namespace {

using game::InputEvent;
using game::InputFlag;
using game::Typewriter;

constexpr const char* Page = "abcdefghijklmnopqrstuvwxyz";

struct PressCase {
    const char* name;
    InputFlag flags;
    bool textAdvance;
    double secondsAfterSetText;
    bool skips;
};

class Press : public PrinterFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Press, SkipsOrNot) {
    const PressCase& c = GetParam();
    Typewriter::SetTextAdvance(c.textAdvance);
    printer->SetText(Page);
    stepper.StepSeconds(c.secondsAfterSetText);
    ASSERT_TRUE(printer->typing);
    printer->HandleInput(InputEvent(c.flags));
    EXPECT_EQ(printer->goToSet, c.skips);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Press,
    ::testing::Values(PressCase{"TapWithinTheLockOut", InputFlag::TAP, false, 0.3, false},
                      PressCase{"TapAfterTheLockOut", InputFlag::TAP, false, 0.55, true},
                      PressCase{"TapWhileTextAdvances", InputFlag::TAP, true, 0.55, false},
                      PressCase{"SelectWhileTextAdvances", InputFlag::SELECT, true, 0.55, true},
                      PressCase{"SelectWithinTheLockOut", InputFlag::SELECT, false, 0.3, false},
                      PressCase{"SkipIsNotLockedOut", InputFlag::SKIP, false, 0.1, true},
                      PressCase{"Drag", InputFlag::DRAG_UPDATE, false, 0.55, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterFixture, PrintersThatTakeNoInputIgnoreEveryPress) {
    struct Case {
        const char* name;
        bool takeInput;
        bool decorative;
        bool paused;
    };
    for (const Case& c : {Case{"not taking input", false, false, false},
                          Case{"decorative", true, true, false}, Case{"game paused", true, false, true}}) {
        printer->ClearText();
        printer->ignoreNextSet = false;
        printer->takeInput = true;
        printer->SetText(Page);
        stepper.StepSeconds(0.6);
        printer->takeInput = c.takeInput;
        printer->decorative = c.decorative;
        stage.dialogue.paused = c.paused;
        printer->HandleInput(InputEvent(InputFlag::SKIP));
        printer->HandleInput(InputEvent(InputFlag::TAP));
        EXPECT_FALSE(printer->goToSet) << c.name;
        stage.dialogue.paused = false;
        printer->decorative = false;
    }
}

TEST_F(PrinterFixture, HeldSkipSkipsEveryQuarterSecondAndOpensPagesImmediately) {
    printer->SetText("abcdefghij<setText hold>klmnopqrst<setText hold>uvwxyz");
    stepper.Step(3);
    int accepted = 0;
    float lastSkip = printer->startSkipTime;
    for (int frame = 0; frame < 30; ++frame) {
        printer->HandleInput(InputEvent(InputFlag::SKIP));
        if (printer->startSkipTime != lastSkip) {
            ++accepted;
            lastSkip = printer->startSkipTime;
        }
        EXPECT_TRUE(Typewriter::isSkipping);
        stepper.Step();
    }
    // Half a second of frames: a press at the start and one after 0.25 s.
    EXPECT_EQ(accepted, 2);
    // While SKIP rests, the pages that setText opens print at once and do not hold.
    EXPECT_EQ(Shown(), "uvwxyz");
    printer->HandleInput(InputEvent(InputFlag::MOVE));
    EXPECT_FALSE(Typewriter::isSkipping);
}

TEST_F(PrinterFixture, PauseOnANoSkipPageOnlyClicks) {
    WriteClip("Audio/SFX/Type", 0.2);
    // A pause may open, as over a loaded GUI.
    stage.dialogue.gameplayMenuActive = true;
    printer->SetText(Page, 0, false, false, false, true);
    stepper.StepSeconds(0.6);
    printer->HandleInput(InputEvent(InputFlag::PAUSE));
    EXPECT_GE(audio->FindClipForSound("Type", true), 0);
    EXPECT_TRUE(stage.dialogue.Requests("PauseGame").empty());
}

TEST_F(PrinterFixture, EachPrintedBlockTellsTheDirectorWhetherItMayBeSkipped) {
    const auto lastNoSkip = [&] {
        return stage.dialogue.Requests("SetNoSkipPauseBlock").back();
    };
    printer->SetText("Listen", 0, false, false, false, true);
    EXPECT_NE(FramesUntil([&] { return printer->typing; }), -1);
    EXPECT_EQ(lastNoSkip(), "SetNoSkipPauseBlock true");
    EXPECT_NE(FramesUntil([&] { return Shown() == "Listen" && !printer->typing && !printer->runningQueue; }),
              -1);
    printer->SetText("Go on");
    EXPECT_NE(FramesUntil([&] { return printer->typing; }), -1);
    EXPECT_EQ(lastNoSkip(), "SetNoSkipPauseBlock false");
}

// Without a GUI no pause may open: the press asks the director to back out of the screen that is up.
TEST_F(PrinterFixture, PauseThatMayNotOpenAsksTheDirectorToCloseAScreen) {
    printer->SetText("Your bag.", 0, true, false, false, false, false);
    stepper.StepSeconds(0.6);
    printer->HandleInput(InputEvent(InputFlag::PAUSE));
    EXPECT_EQ(stage.dialogue.requests.back(), "CloseRingOrInventory");
    EXPECT_TRUE(stage.dialogue.Requests("PauseGame").empty());
    stage.dialogue.gameplayMenuActive = true;
    printer->HandleInput(InputEvent(InputFlag::PAUSE));
    EXPECT_EQ(stage.dialogue.requests.back(), "PauseGame") << "a pause that may open opens";
}

} // namespace
} // namespace printertest
