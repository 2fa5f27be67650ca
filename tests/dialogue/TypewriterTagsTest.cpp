// The printer's tag table and the tags that steer printing: pages, letter case, talking, the end of a
// page and of a dialogue, callbacks, voice timing, and ParseBlock.
#include "tests/dialogue/PrinterFixture.h"

#include "src/state/HandlerDispatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace printertest {
namespace {

using game::Typewriter;

bool Idle(const Typewriter& printer) {
    return !printer.typing && !printer.holding && !printer.runningQueue;
}

TEST_F(PrinterFixture, TheTableHoldsEveryTagInOrder) {
    ASSERT_EQ(printer->tags.size(), 82u);
    EXPECT_EQ(printer->tags.front()->Identifier, "add");
    EXPECT_EQ(printer->tags[32]->Identifier, "$");
    EXPECT_EQ(printer->tags[32]->IsValid, game::TagValidation::TOKEN);
    EXPECT_EQ(printer->tags[33]->OnClose, "DisableTalk");
    EXPECT_EQ(printer->tags.back()->Identifier, "auto-save");
    // Every handler a row names is a name of the dispatcher's fixed table, except "Say".
    for (const auto& row : printer->tags) {
        if (row->OnOpen != "Say") {
            EXPECT_TRUE(game::HandlerDispatch::CaseOf(game::FixedTable::Typewriter, row->OnOpen))
                << row->OnOpen;
        }
    }
}

struct PrintCase {
    const char* name;
    std::string page;
    std::string shown; // the text object's text once the printer is idle
};

class PrintedText : public PrinterFixture, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintedText, EndsAs) {
    const PrintCase& c = GetParam();
    printer->noCharacterDelay = true;
    printer->SetText(c.page);
    ASSERT_GE(FramesUntil([&] { return Idle(*printer); }), 0);
    EXPECT_EQ(Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, PrintedText,
    ::testing::Values(PrintCase{"Upper", "<upper>ab</upper>cd", "<upper>AB</upper>cd"},
                      PrintCase{"Lower", "<lower>ABÉ</lower>CD", "<lower>abé</lower>CD"},
                      PrintCase{"Cap", "<cap>ab <cap>cd", "<cap>Ab <cap>Cd"},
                      PrintCase{"UpperEndsLowerToo", "<lower>A<upper>b</upper>C</lower>D",
                                "<lower>a<upper>B</upper>C</lower>D"},
                      PrintCase{"UnknownTagStaysForThePixelText", "a<color=255,0,0>b</color>",
                                "a<color=255,0,0>b</color>"},
                      PrintCase{"OpenBracketWithoutCloseIsALetter", "a<b", "a<b"},
                      PrintCase{"SetTextStartsANewPage", "One<setText>Two", "Two"},
                      PrintCase{"AddContinuesThePage", "One<add>Two", "One<add>Two"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterFixture, AnUnknownTagTakesOneLetterStep) {
    printer->SetText("a<color=1,2,3>b");
    ASSERT_GE(FramesUntilShown("a"), 0);
    // The whole tag appears at once, with its ">".
    ASSERT_GE(FramesUntil([&] { return Shown() != "a"; }), 0);
    EXPECT_EQ(Shown(), "a<color=1,2,3>");
}

TEST_F(PrinterFixture, AddTagWaitsItsDelayScaledByTheTextSpeed) {
    printer->SetText("One<add delay=1>Two");
    ASSERT_GE(FramesUntilShown("One<add delay=1>"), 0);
    const int frames = FramesUntilShown("One<add delay=1>T");
    // 1 s / (2 x 1.1) = 27.3 frames, and the letter's own time.
    EXPECT_GE(frames, 28);
    EXPECT_LE(frames, 32);
}

TEST_F(PrinterFixture, AddTagHoldAndNoSkip) {
    printer->SetText("One<add hold noSkip>Two");
    ASSERT_GE(FramesUntil([&] { return printer->holding; }), 0);
    EXPECT_EQ(Shown(), "One<add hold noSkip> ");
    printer->PrintRemainingText();
    ASSERT_GE(FramesUntil([&] { return !printer->holding; }), 0);
    ASSERT_GE(FramesUntil([&] { return printer->typing; }), 0);
    EXPECT_TRUE(printer->NoSkip);
    printer->PrintRemainingText();
    EXPECT_FALSE(printer->goToSet);
}

TEST_F(PrinterFixture, TimePerCharacterKeyAndItsBadValue) {
    printer->SetText("a<add timePerCharacter=0.5>bc");
    ASSERT_GE(FramesUntilShown("a<add timePerCharacter=0.5>"), 0);
    // 0.5 / 2.2 s a letter.
    EXPECT_GE(FramesUntilShown("a<add timePerCharacter=0.5>b"), 13);

    printer->ClearText();
    printer->SetText("a<add timePerCharacter=slow>bc");
    ASSERT_GE(FramesUntilShown("a<add timePerCharacter=slow>"), 0);
    EXPECT_FLOAT_EQ(printer->TimePerCharacter, Typewriter::DEFAULT_TIME_PER_CHARACTER);
}

TEST_F(PrinterFixture, TalkTagTalksUntilItsClosingTagOrStopTalk) {
    struct Case {
        const char* name;
        std::string page;
    };
    for (const Case& c : std::vector<Case>{{"closing tag", "<talk>abcdef</talk>ghijkl"},
                                           {"stopTalk", "<talk>abcdef<stopTalk>ghijkl"}}) {
        printer->ClearText();
        printer->SetText(c.page);
        ASSERT_GE(FramesUntil([&] { return Shown().size() >= 10; }), 0) << c.name;
        EXPECT_TRUE(printer->alwaysTalk) << c.name;
        EXPECT_TRUE(audio->Talking()) << c.name;
        ASSERT_GE(FramesUntil([&] { return !printer->alwaysTalk; }), 0) << c.name;
        stepper.Step(4);
        EXPECT_FALSE(audio->Talking()) << c.name;
        EXPECT_FALSE(printer->talk) << c.name;
    }
}

TEST_F(PrinterFixture, VoiceTagsSetTheirFlags) {
    struct Case {
        const char* tag;
        bool voCommencedBefore;
        bool voCommencedAfter;
        const char* voDelay;
    };
    const std::vector<Case> cases = {
        {"<disableTalkBits>", false, true, "<none>"},    {"<enableTalkBits>", true, false, "<none>"},
        {"<disableBleepBloops>", false, true, "<none>"}, {"<enableBleepBloops>", true, false, "<none>"},
        {"<enableVODelay>", true, true, "true"},         {"<disableVODelay>", true, true, "false"},
    };
    for (const Case& c : cases) {
        game::Memory::ResetForTests();
        printer->VOcommenced = c.voCommencedBefore;
        printer->ParseBlock(c.tag);
        EXPECT_EQ(printer->VOcommenced, c.voCommencedAfter) << c.tag;
        EXPECT_EQ(Var("VODelay"), c.voDelay) << c.tag;
    }
}

struct DelayCase {
    const char* name;
    bool voDelay;
    bool decorative;
    double seconds; // the first letter appears this long after SetText(…, 1 s), less its own time
};

class DelayScaling : public PrinterFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayScaling, VoiceDelayKeepsPlainSecondsForOrdinaryPrinters) {
    const DelayCase& c = GetParam();
    game::Memory::Set("VODelay", c.voDelay);
    printer->decorative = c.decorative;
    stepper.SetStep(0.001);
    printer->SetText("a", 1.0f);
    const double start = Now();
    ASSERT_GE(FramesUntilShown("a", 5000), 0);
    const double waited = Now() - start - 0.05 / 2.2;
    EXPECT_NEAR(waited, c.seconds, 0.004);
}

INSTANTIATE_TEST_SUITE_P(Printers, DelayScaling,
                         ::testing::Values(DelayCase{"Ordinary", false, false, 1 / 2.2},
                                           DelayCase{"OrdinaryWithVoiceDelay", true, false, 1.0},
                                           DelayCase{"Decorative", false, true, 1.0},
                                           DelayCase{"DecorativeWithVoiceDelay", true, true, 1 / 2.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Ends of pages and dialogues ----------------------------------------------------------------

TEST_F(PrinterFixture, EndReportsAtOnceAfterAnUnskippedPage) {
    int reports = 0;
    Typewriter::DialogManagerCalls().finishedTyping = [&] {
        ++reports;
    };
    printer->callbackDialogManagerOnFinish = true;
    printer->SetText("ab<end>");
    ASSERT_GE(FramesUntil([&] { return reports > 0; }), 0);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(printer->callbackDialogManagerOnFinish);
    stepper.Step(10);
    EXPECT_EQ(reports, 1);
}

TEST_F(PrinterFixture, EndAfterASkippedPageWaitsForOneMorePress) {
    int reports = 0;
    Typewriter::DialogManagerCalls().finishedTyping = [&] {
        ++reports;
    };
    printer->callbackDialogManagerOnFinish = true;
    printer->SetText("abcdefghij<end>");
    stepper.Step(4);
    printer->PrintRemainingText();
    stepper.Step(30);
    EXPECT_EQ(Shown(), "abcdefghij<end>");
    EXPECT_EQ(reports, 0);
    printer->PrintRemainingText();
    stepper.Step();
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(printer->goToSet);
}

TEST_F(PrinterFixture, EndWithoutTheManagerAskingDoesNothing) {
    int reports = 0;
    Typewriter::DialogManagerCalls().finishedTyping = [&] {
        ++reports;
    };
    printer->SetText("ab<end>");
    ASSERT_GE(FramesUntil([&] { return Idle(*printer); }), 0);
    EXPECT_EQ(reports, 0);
}

TEST_F(PrinterFixture, EndDialogFinishesAtTheEndOfTheFrame) {
    struct Call {
        bool preserve;
        bool pop;
    };
    std::vector<Call> calls;
    int callbacks = 0;
    Typewriter::DialogManagerCalls().finishedDialog = [&](bool preserve, bool pop) {
        calls.push_back({preserve, pop});
        // The callback ran before, and the printer is cleared after.
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(Shown().empty());
    };
    for (const bool preserve : {false, true}) {
        calls.clear();
        callbacks = 0;
        printer->ClearText();
        printer->onFinishCallback = [&] {
            ++callbacks;
        };
        game::Memory::Set("VODelay", true);
        printer->VOcommenced = true;
        printer->SetText(preserve ? "Bye<endDialog preserve>" : "Bye<endDialog>");
        ASSERT_GE(FramesUntil([&] { return !calls.empty(); }), 0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].preserve, preserve);
        EXPECT_TRUE(calls[0].pop);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(printer->onFinishCallback);
        EXPECT_EQ(Shown(), "");
        EXPECT_FALSE(printer->VOcommenced);
        EXPECT_EQ(Var("VODelay"), "false");
        EXPECT_TRUE(printer->ignoreNextSet);
    }
}

TEST_F(PrinterFixture, EndDialogCommitsALockedStoreUnlessBlocked) {
    for (const bool blocked : {false, true}) {
        game::Memory::ResetForTests();
        printer->ClearText();
        game::Memory::Set("$block_unlock", blocked);
        game::Memory::LockState();
        printer->SetText("x<endDialog>");
        ASSERT_GE(FramesUntil([&] { return Shown().empty() && Idle(*printer); }), 0);
        stepper.Step(3);
        EXPECT_EQ(game::Memory::ShouldRestore(), blocked) << "blocked " << blocked;
    }
}

TEST_F(PrinterFixture, EndMenuAndCallbackRunAtOnce) {
    int dialogs = 0;
    int callbacks = 0;
    Typewriter::DialogManagerCalls().finishedDialog = [&](bool preserve, bool pop) {
        EXPECT_FALSE(preserve);
        EXPECT_TRUE(pop);
        ++dialogs;
    };
    printer->onFinishCallback = [&] {
        ++callbacks;
    };
    printer->ParseBlock("<endMenu><callback><callback>");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(callbacks, 1); // cleared after running
    EXPECT_FALSE(printer->onFinishCallback);
}

TEST_F(PrinterFixture, ParseBlockRunsTagsWithoutPrinting) {
    // An empty text leaves every switch and the page as they are, set or not.
    printer->nextCharCap = true;
    printer->lockUppercase = true;
    text->SetText("Kept");
    printer->ParseBlock("");
    EXPECT_TRUE(printer->nextCharCap);
    EXPECT_TRUE(printer->lockUppercase);
    EXPECT_EQ(Shown(), "Kept");
    EXPECT_FALSE(printer->runningQueue);
    printer->nextCharCap = false;
    printer->lockUppercase = false;
    text->SetText("");

    printer->ParseBlock("a<cap>b<upper>c<enableVODelay>d");
    EXPECT_TRUE(printer->nextCharCap);
    EXPECT_TRUE(printer->lockUppercase);
    EXPECT_EQ(Var("VODelay"), "true");
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(printer->runningQueue);
    printer->ParseBlock("</upper>");
    EXPECT_FALSE(printer->lockUppercase);
}

} // namespace
} // namespace printertest
