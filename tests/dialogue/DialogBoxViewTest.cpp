// The set menu's view of the dialogue box: attached with the dialogue typewriter, it prints grey
// captions into the box, lets dialogue keep the box, and lets go when the printer does.
#include "src/dialogue/DialogManager.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/SetMenu.h"
#include "tests/dialogue/PrinterFixture.h"

#include <gtest/gtest.h>

namespace {

class DialogBoxViewTest : public printertest::PrinterFixture {
protected:
    ~DialogBoxViewTest() override { game::DialogManager::Instance().SetDialogTypewriter(nullptr); }
};

TEST_F(DialogBoxViewTest, AttachedWithThePrinterItCaptionsIntoTheBox) {
    EXPECT_EQ(game::SetMenu::dialogTypewriter, nullptr);
    game::DialogManager::Instance().SetDialogTypewriter(printer);
    game::DialogTypewriterView* box = game::SetMenu::dialogTypewriter;
    ASSERT_NE(box, nullptr);

    ASSERT_TRUE(box->CanDisplayRollover());
    box->PrintText("<color=128,128,128><cap>Diary</color>", true, true);
    stepper.Step();
    EXPECT_TRUE(box->isRollover());
    EXPECT_FALSE(box->typing());
    EXPECT_NE(box->Text().find("Diary"), std::string::npos) << box->Text();

    box->ClearText();
    EXPECT_EQ(box->Text(), "");
}

TEST_F(DialogBoxViewTest, ABoxThatIsPrintingDialogueTakesNoCaption) {
    game::DialogManager::Instance().SetDialogTypewriter(printer);
    printer->SetText("A long line of dialogue that takes a while to print.");
    stepper.Step();
    game::DialogTypewriterView* box = game::SetMenu::dialogTypewriter;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->typing());
    EXPECT_FALSE(box->CanDisplayRollover());
}

TEST_F(DialogBoxViewTest, APrinterThatIsGoneLeavesAnIdleEmptyBox) {
    game::DialogManager::Instance().SetDialogTypewriter(printer);
    game::DialogTypewriterView* box = game::SetMenu::dialogTypewriter;
    ASSERT_NE(box, nullptr);
    stepper.Scene().Destroy(&printer->GetObject());
    stepper.Step();
    EXPECT_FALSE(box->typing());
    EXPECT_FALSE(box->CanDisplayRollover());
    EXPECT_EQ(box->Text(), "");
    box->PrintText("ignored", true, true); // nothing to print into, and no crash

    game::DialogManager::Instance().SetDialogTypewriter(nullptr);
    EXPECT_EQ(game::SetMenu::dialogTypewriter, nullptr);
}

} // namespace
