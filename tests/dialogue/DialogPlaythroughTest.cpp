// Whole dialogues through the real printer, frame by frame: a node prints, its <end> hands over the
// choices, a choice prints the next node and <endDialog> ends the dialogue.
#include "src/dialogue/DialogManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/TextMenu.h"
#include "tests/dialogue/PrinterFixture.h"
#include "tests/render/text/TextFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
    stage.dialogue.LoadDialog("Phone", "", "", true, false, false);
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
    stage.dialogue.LoadDialog("Phone", "", "", true, false, false);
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
    stage.dialogue.LoadDialog("Phone", "", "", true, false, false);
    stepper.Step(2);
    stage.dialogue.LoadDialog("Fax", "", "", true, false, false);
    EXPECT_EQ(log.Count("dialogue \"Fax\" node \"Root\": no dialogue file"), 1) << log.All();
    EXPECT_FALSE(manager().Showing());
    EXPECT_EQ(finished, 1);
    stepper.Step(60);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(printer->typing);
}

// With the dialogue menu on the stack above another menu (the set's menu in the game): the choices
// come and go in the dialogue menu, and whichever way the dialogue ends the menu below is on top and
// enabled again.
class DialogMenuTest : public DialogPlaythroughTest {
protected:
    DialogMenuTest() {
        below = MakeMenu("SetMenuStandIn");
        game::MenuManager::PushMenu(below);
        choices = MakeMenu("DialogMenu");
        manager().SetDialogMenu(choices);
    }
    game::TextMenu* MakeMenu(const std::string& name) {
        engine::Object* object = stepper.Scene().CreateObject(name);
        object->AddComponent<game::TazzleText>()->spriteSheet = texttest::MakeFont();
        return object->AddComponent<game::TextMenu>();
    }
    game::TazzleText& ChoicesText() { return *choices->GetObject().GetComponent<game::TazzleText>(); }
    void ExpectBackToTheMenuBelow(const char* when) {
        EXPECT_EQ(game::MenuManager::ActiveMenu(), below) << when;
        EXPECT_TRUE(below->InputEnabled()) << when;
        EXPECT_FALSE(choices->InputEnabled()) << when;
        EXPECT_TRUE(printer->takeInput) << when;
        EXPECT_FALSE(manager().Showing()) << when;
    }

    game::TextMenu* below = nullptr;
    game::TextMenu* choices = nullptr;
};

TEST_F(DialogMenuTest, TheChoicesShowInTheDialogueMenuAndLeaveWithTheEnd) {
    stage.dialogue.LoadDialog("Phone", "", "", true, false, false);
    stepper.Step();
    EXPECT_EQ(game::MenuManager::ActiveMenu(), choices);
    // The lines as drawn carry the highlight's colour tags.
    EXPECT_NE(FramesUntil([&] {
                  const std::string& shown = ChoicesText().Text();
                  return shown.find("Answer it.") != std::string::npos &&
                         shown.find("Let it ring.") != std::string::npos;
              }),
              -1)
        << ChoicesText().Text();
    EXPECT_FALSE(printer->takeInput);
    ASSERT_TRUE(choices->OnSelection);
    // As the menu does: the callback is copied before it runs, since it replaces itself.
    const auto select = choices->OnSelection;
    select("Answer it.|Answer");
    EXPECT_EQ(ChoicesText().Text(), "");
    EXPECT_TRUE(printer->takeInput);
    EXPECT_NE(FramesUntil([&] { return !manager().Showing(); }), -1);
    stepper.Step();
    ExpectBackToTheMenuBelow("after <endDialog>");
    EXPECT_EQ(finished, 1);
}

// A choice that opens a screen over the dialogue (the keeper's log opens the save screen): the
// dialogue ends while that screen is on top, and when the screen closes the input goes to the menu
// below the dialogue, not back to the finished dialogue's empty menu. Whether the screen is opened
// at once or at the end of the frame, and whether it closes by a pop or by being destroyed.
TEST_F(DialogMenuTest, AScreenAChoiceOpensHandsTheInputBelowTheFinishedDialogue) {
    struct Case {
        const char* name;
        bool pushNextFrame;
        bool closeByDestroying;
    };
    for (const Case& c : {Case{"pushed at once, popped", false, false}, Case{"pushed next frame, popped", true, false},
                          Case{"pushed at once, destroyed", false, true}}) {
        stage.dialogue.LoadDialog("Phone", "", "", true, false, false);
        ASSERT_NE(FramesUntil([&] { return static_cast<bool>(choices->OnSelection); }), -1) << c.name;
        game::TextMenu* screen = MakeMenu(std::string("SaveScreen ") + c.name);
        if (c.pushNextFrame) {
            game::MenuManager::PushMenuNextFrame(screen);
        } else {
            game::MenuManager::PushMenu(screen);
        }
        const auto select = choices->OnSelection;
        select("Answer it.|Answer");
        ASSERT_NE(FramesUntil([&] { return !manager().Showing(); }), -1) << c.name;
        stepper.Step();
        EXPECT_EQ(game::MenuManager::ActiveMenu(), screen) << c.name << ": the screen keeps the input";
        EXPECT_FALSE(choices->InputEnabled()) << c.name;

        if (c.closeByDestroying) {
            stepper.Scene().Destroy(&screen->GetObject());
            stepper.Step();
        } else {
            game::MenuManager::PopMenu();
        }
        ExpectBackToTheMenuBelow(c.name);
        const std::vector<game::Menu*> stack = game::MenuManager::Stack();
        EXPECT_EQ(std::count(stack.begin(), stack.end(), choices), 0) << c.name;
    }
}

TEST_F(DialogMenuTest, AChoiceOfAMissingNodeGivesTheStackAndInputBack) {
    stage.dialogue.LoadDialog("Phone", "", "", true, false, false);
    EXPECT_NE(FramesUntil([&] { return static_cast<bool>(choices->OnSelection); }), -1);
    const auto select = choices->OnSelection;
    select("Call back.|Voicemail");
    stepper.Step();
    ExpectBackToTheMenuBelow("after the missing node");
    EXPECT_EQ(ChoicesText().Text(), "");
    EXPECT_EQ(finished, 1);
}

// Any list of lines goes through the same menu: the printer is silenced while it shows, the chosen
// line reaches the caller, and the menu leaves the stack afterwards; the lines' own commands run
// unless the caller asks to ignore them.
TEST_F(DialogMenuTest, ShowMenuHandsTheChosenLineToTheCallerAndLeaves) {
    for (const bool ignoreTags : {false, true}) {
        Memory::Set("$picked", std::string("none"));
        printer->SetText("Pick one.", 0, true, false, false, false, false);
        stepper.Step();
        std::vector<std::string> chosen;
        choices->noDelay = true;
        manager().showMenu(
            "Fizz\nStout<set $picked=stout>", [&](const std::string& line) { chosen.push_back(line); },
            ignoreTags);
        EXPECT_EQ(game::MenuManager::ActiveMenu(), choices) << ignoreTags;
        EXPECT_FALSE(printer->takeInput) << ignoreTags;
        EXPECT_EQ(Shown(), "") << "the printer is cleared; ignoreTags " << ignoreTags;
        ASSERT_EQ(choices->menuItems.size(), 2u) << ignoreTags;

        choices->HandleInput(game::InputEvent(game::InputFlag::DOWN));
        choices->HandleInput(game::InputEvent(game::InputFlag::SELECT));
        EXPECT_EQ(chosen, (std::vector<std::string>{"Stout<set $picked=stout>"})) << ignoreTags;
        EXPECT_EQ(Memory::Get("$picked", "").Text(), ignoreTags ? "none" : "stout");
        EXPECT_TRUE(printer->takeInput) << ignoreTags;
        EXPECT_TRUE(choices->menuItems.empty()) << ignoreTags;
        EXPECT_EQ(game::MenuManager::ActiveMenu(), below) << ignoreTags;
    }
}

TEST_F(DialogMenuTest, AMissingFileLeavesTheStackAsItWas) {
    stage.dialogue.LoadDialog("Fax", "", "", true, false, false);
    stepper.Step(3);
    ExpectBackToTheMenuBelow("after the missing file");
    EXPECT_EQ(log.Count("dialogue \"Fax\" node \"Root\""), 1) << log.All();
}

} // namespace
