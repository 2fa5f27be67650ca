// Whole dialogues through the real printer, frame by frame: a node prints, its <end> hands over the
// choices, a choice prints the next node and <endDialog> ends the dialogue.
#include "src/dialogue/DialogManager.h"
#include "tests/dialogue/PrinterFixture.h"

#include <gtest/gtest.h>

namespace {

using game::DialogManager;
using game::Memory;

const char* const kPhone = ":: Root\n"
                           "<<set $calls = $calls + 1>>Ring.<end>\n"
                           "<menu>\n[[Answer it.|Answer]]\n[[Let it ring.|Ignore]]\n</menu>\n"
                           ":: Answer\n<<set $answered = true>>Hello?<endDialog>\n"
                           ":: Ignore\nSilence.<endDialog>\n";

class DialogPlaythroughTest : public printertest::PrinterFixture {
protected:
    DialogPlaythroughTest() {
        content.Write("Dialogs/en/Phone.txt", kPhone);
        manager().SetDialogTypewriter(printer);
        printer->onFinishCallback = [this] {
            ++finished;
        };
    }
    DialogManager& manager() { return DialogManager::Instance(); }

    int finished = 0;
};

TEST_F(DialogPlaythroughTest, ANodePrintsOffersItsChoicesAndAChoiceEndsTheDialogue) {
    game::SceneManager::Instance().LoadDialog("Phone");
    EXPECT_TRUE(manager().Showing());
    EXPECT_NE(FramesUntilShown("Ring."), -1);
    // <end> clears the page and hands over the choices.
    EXPECT_NE(FramesUntil([&] { return Shown().empty(); }), -1);
    EXPECT_EQ(manager().MenuOptions(),
              (std::vector<std::string>{"Answer it.|Answer", "Let it ring.|Ignore"}));
    EXPECT_TRUE(manager().Showing());

    manager().dialogMenuOptionChosen("Answer it.|Answer");
    EXPECT_NE(FramesUntilShown("Hello?"), -1);
    EXPECT_NE(FramesUntil([&] { return !manager().Showing(); }), -1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Memory::Get("$answered", "").Text(), "true");
    EXPECT_EQ(Memory::Get("currNode", "?").Text(), "");
    EXPECT_EQ(Memory::Get("currDialog", "?").Text(), "");
    stepper.Step(30);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(DialogPlaythroughTest, AChoiceOfAMissingNodeEndsTheDialogueAndFreesThePrinter) {
    game::SceneManager::Instance().LoadDialog("Phone");
    EXPECT_NE(FramesUntil([&] { return manager().HasMenu() && Shown().empty(); }), -1);
    printer->takeInput = false;
    manager().dialogMenuOptionChosen("Call back.|Voicemail");
    EXPECT_EQ(log.Count("dialogue \"Phone\" node \"Voicemail\""), 1) << log.All();
    EXPECT_FALSE(manager().Showing());
    EXPECT_TRUE(printer->takeInput);
    EXPECT_FALSE(printer->runningQueue);
    EXPECT_EQ(finished, 1);
    stepper.Step(30);
    EXPECT_EQ(Shown(), "");
}

TEST_F(DialogPlaythroughTest, AMissingFileInTheMiddleOfADialogueEndsItCleanly) {
    game::SceneManager::Instance().LoadDialog("Phone");
    stepper.Step(2);
    game::SceneManager::Instance().LoadDialog("Fax");
    EXPECT_EQ(log.Count("dialogue \"Fax\" node \"Root\": no dialogue file"), 1) << log.All();
    EXPECT_FALSE(manager().Showing());
    EXPECT_EQ(finished, 1);
    stepper.Step(60);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(printer->typing);
}

} // namespace
