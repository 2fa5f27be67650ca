// The printer's input: which presses skip, the press lock-out, held SKIP, and PAUSE.
#include "src/dialogue/DialogManager.h"
#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/input/InputEvent.h"
#include "src/menus/InteractionMenu.h"
#include "src/menus/InventoryMenu.h"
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
        game::SceneManager::Instance().Paused = c.paused;
        printer->HandleInput(InputEvent(InputFlag::SKIP));
        printer->HandleInput(InputEvent(InputFlag::TAP));
        EXPECT_FALSE(printer->goToSet) << c.name;
        game::SceneManager::Instance().Paused = false;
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
    game::SceneManager::Instance().TakeGuiPieces(
        stepper.Scene().CreateObject("GUI")->AddComponent<game::GUIObjects>());
    printer->SetText(Page, 0, false, false, false, true);
    stepper.StepSeconds(0.6);
    printer->HandleInput(InputEvent(InputFlag::PAUSE));
    EXPECT_GE(audio->FindClipForSound("Type", true), 0);
    EXPECT_FALSE(game::SceneManager::Instance().Paused);
}

TEST_F(PrinterFixture, EachPrintedBlockTellsTheDirectorWhetherItMayBeSkipped) {
    game::SceneManager& director = game::SceneManager::Instance();
    printer->SetText("Listen", 0, false, false, false, true);
    EXPECT_NE(FramesUntil([&] { return printer->typing; }), -1);
    EXPECT_TRUE(director.noSkipPauseBlock);
    EXPECT_NE(FramesUntil([&] { return Shown() == "Listen" && !printer->typing && !printer->runningQueue; }),
              -1);
    printer->SetText("Go on");
    EXPECT_NE(FramesUntil([&] { return printer->typing; }), -1);
    EXPECT_FALSE(director.noSkipPauseBlock);
}

// Without a GUI no pause may open: each press backs out of one screen, the ring before the
// inventory, and the game stays unpaused.
TEST_F(PrinterFixture, PauseThatMayNotOpenClosesTheRingFirstThenTheInventory) {
    auto* inventory = stepper.Scene().CreateObject("Inventory")->AddComponent<game::InventoryMenu>();
    game::SceneManager::Instance().inventoryMenu = inventory;
    auto* ring = stepper.Scene().CreateObject("Ring")->AddComponent<game::InteractionMenu>();
    game::DialogManager::Instance().SetDialogTypewriter(printer);
    inventory->Create(nullptr);
    game::InteractionMenu::MenuIsOpen = true;
    printer->SetText("Your bag.", 0, true, false, false, false, false);
    stepper.StepSeconds(0.6);
    ASSERT_EQ(Shown(), "Your bag.");

    printer->HandleInput(InputEvent(InputFlag::PAUSE));
    EXPECT_FALSE(game::InteractionMenu::MenuIsOpen);
    EXPECT_FALSE(ring->GetObject().ActiveSelf());
    stepper.Step();
    EXPECT_TRUE(inventory->isVisible) << "one press closes one screen";
    EXPECT_EQ(Shown(), "Your bag.");

    printer->HandleInput(InputEvent(InputFlag::PAUSE));
    stepper.Step();
    EXPECT_FALSE(inventory->isVisible);
    EXPECT_EQ(Shown(), "") << "the inventory takes its caption with it";
    EXPECT_FALSE(game::SceneManager::Instance().Paused);
    game::DialogManager::Instance().SetDialogTypewriter(nullptr);
}

} // namespace
} // namespace printertest
