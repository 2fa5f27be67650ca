// Reading script files into passages, pointers on passages, and where errors are reported.
#include "src/state/Tale.h"
#include "src/state/Memory.h"
#include "src/state/ScriptParseException.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

// Gives these tests the shared state fixture, since running a passage reads and writes script
// variables.
class TaleTest : public testsupport::StateFixture {};

TEST_F(TaleTest, PassagesStartAtHeaderLinesAndTextBeforeTheFirstIsIgnored) {
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile("intro\n:: A\nHi\n:: B\nBye");
    ASSERT_EQ(tale->PassageDict.size(), 2u);
    // The line feed before the next header belongs to the code of A, while B ends with the file
    // and has none.
    EXPECT_EQ(tale->GetPassageNamed("A").Code, "Hi\n");
    EXPECT_EQ(tale->GetPassageNamed("B").Code, "Bye");
    EXPECT_FALSE(tale->HasPassage("intro"));
    // The raw text keeps everything, including the ignored words before the first header.
    EXPECT_EQ(tale->_raw, "intro\n:: A\nHi\n:: B\nBye");
}

TEST_F(TaleTest, HeaderNamesAreTrimmedAndTheFirstOfANameCounts) {
    std::unique_ptr<Tale> tale =
        Tale::ParseTaleFile(":: Start \r\nfirst\n:: Start\nsecond\n::  \xE3\x80\x80Room\nx");
    // The blank and the carriage return after the name are trimmed, and the second "Start" does
    // not replace the first. "Room" stands behind a three-byte ideographic space, which is trimmed
    // as well.
    EXPECT_EQ(tale->GetPassageNamed("Start").RunLogic(), "first\n");
    EXPECT_TRUE(tale->HasPassage("Room"));
}

TEST_F(TaleTest, HeadersWithoutTheBlankStartNoPassage) {
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile("::First\ncode\n::Later\nmore");
    ASSERT_EQ(tale->PassageDict.size(), 1u);
    // The opening line still names a passage, with the colons as part of the name, while "::Later"
    // further down is ordinary code.
    EXPECT_EQ(tale->GetPassageNamed("::First").Code, "code\n::Later\nmore");
}

TEST_F(TaleTest, ASegmentWithoutLineFeedIsNameAndCode) {
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile(":: Only");
    // With no line feed to separate them, the same words serve as name and code.
    EXPECT_EQ(tale->GetPassageNamed("Only").Code, "Only");
    std::unique_ptr<Tale> empty = Tale::ParseTaleFile(":: \n:: Next\n");
    // A header with nothing after its blank gives a passage whose name is the empty string, and it
    // can be looked up like the others.
    EXPECT_TRUE(empty->HasPassage(""));
    EXPECT_EQ(empty->GetPassageNamed("Next").RunLogic(), "");
}

TEST_F(TaleTest, AFileWithoutPassagesIsAParseError) {
    try {
        (void)Tale::ParseTaleFile("just words", "Dialogs/en/empty.txt");
        FAIL() << "parsed";
    } catch (const ScriptParseException& error) {
        EXPECT_NE(std::string(error.what()).find("Dialogs/en/empty.txt"), std::string::npos) << error.what();
    }
}

TEST_F(TaleTest, SyntaxErrorsNameTheFileThePassageAndTheLine) {
    const std::string text = "// notes\n"         // line 1
                             ":: Good\n"          // line 2
                             "fine\n"             // line 3
                             ":: Broken\n"        // line 4
                             "first line\n"       // line 5
                             "<<set $x = -1>>\n"; // line 6
    // Nothing is run here: this kind of error must already come out of parsing.
    try {
        (void)Tale::ParseTaleFile(text, "Dialogs/en/broken.txt");
        FAIL() << "parsed";
    } catch (const ScriptParseException& error) {
        EXPECT_EQ(error.File(), "Dialogs/en/broken.txt");
        EXPECT_EQ(error.PassageName(), "Broken");
        EXPECT_EQ(error.Line(), 6);
        const std::string what = error.what();
        EXPECT_NE(what.find("A Operator can not start a statement"), std::string::npos) << what;
        EXPECT_NE(what.find("-1"), std::string::npos) << what;
        EXPECT_NE(what.find("(file \"Dialogs/en/broken.txt\", passage \"Broken\", line 6)"),
                  std::string::npos)
            << what;
    }
}

TEST_F(TaleTest, RunTimeErrorsNameThePlaceToo) {
    std::unique_ptr<Tale> tale =
        Tale::ParseTaleFile(":: Start\nline two\n\n<<if $a maybe 1>>x<<endif>>", "Dialogs/en/run.txt");
    try {
        tale->GetPassageNamed("Start").RunLogic();
        FAIL() << "ran";
    } catch (const ScriptParseException& error) {
        EXPECT_EQ(error.Line(), 4);
        EXPECT_EQ(error.PassageName(), "Start");
        EXPECT_EQ(error.File(), "Dialogs/en/run.txt");
    }
}

TEST_F(TaleTest, MissingPassagesAreNotFoundErrors) {
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile(":: A\nx");
    EXPECT_THROW(tale->GetPassageNamed("B"), std::out_of_range);
    EXPECT_THROW(tale->CreatePointer("B"), std::out_of_range);
    TalePointer pointer = tale->CreatePointer("A");
    EXPECT_THROW(pointer.MovePointerTo("B"), std::out_of_range);
    // A failed move must leave the pointer where it was. Comparing addresses shows it is the same
    // passage object, not just an equal one.
    EXPECT_EQ(&pointer.GetCurrentPassage(), &tale->GetPassageNamed("A"));
}

TEST_F(TaleTest, PointersMoveAndSurviveARefresh) {
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile(":: A\n<<$n>>a\n:: B\nb");
    TalePointer pointer = tale->CreatePointer("A");
    EXPECT_TRUE(pointer.ContainsNode("B"));
    EXPECT_FALSE(pointer.ContainsNode("C"));
    EXPECT_EQ(pointer.MovePointerTo("B").RunLogic(), "b");
    pointer.MovePointerTo("A");
    // The pointer keeps this passage alive across the refresh, so the new one cannot happen to get
    // the same address and the comparison below is meaningful.
    Passage* before = &tale->GetPassageNamed("A");
    tale->Refresh();
    EXPECT_NE(&tale->GetPassageNamed("A"), before);
    // The pointer still holds the passage it pointed at, and moves within the refreshed table.
    Memory::Set("$n", "7");
    // $n is read when the passage runs, so the held passage prints a value set after it was
    // parsed.
    EXPECT_EQ(pointer.GetCurrentPassage().RunLogic(), "7a");
    // Moving looks the name up in the refreshed table, so even a move to the same name leaves the
    // old passage for the new one.
    EXPECT_EQ(&pointer.MovePointerTo("A"), &tale->GetPassageNamed("A"));
}

TEST_F(TaleTest, HeldPassagesStayWholeThroughRepeatedRefreshes) {
    // Each parse keeps its passages in its own memory; a held passage of an old parse must stay
    // whole through later refreshes (the sanitizers see any use of released memory).
    std::unique_ptr<Tale> tale =
        Tale::ParseTaleFile(":: A\n<<set $n = $n + 1>>a<<$n>>\n:: B\n<<if $n gt 0>>b<<endif>>");
    TalePointer first = tale->CreatePointer("A");
    tale->Refresh();
    tale->Refresh();
    // $n starts out unset and counts as 0 in the sum, so the first run prints 1.
    EXPECT_EQ(first.GetCurrentPassage().RunLogic(), "a1");
    // Moving on lets the first parse go at the next refresh; the passage moved to stays.
    Passage& moved = first.MovePointerTo("B");
    tale->Refresh();
    tale->Refresh();
    // The condition holds because the run of A left $n at 1.
    EXPECT_EQ(moved.RunLogic(), "b");
    // Variables live outside the passages and a refresh does not clear them, so a newly parsed A
    // counts on from 1 to 2.
    EXPECT_EQ(first.MovePointerTo("A").RunLogic(), "a2");
}

TEST_F(TaleTest, FinishedFlagIsSetAfterParsing) {
    // Passed by reference and starts as false, so a true afterwards can only come from the parser.
    bool finished = false;
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile(":: A\nx", finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(tale->HasPassage("A"));
}

} // namespace
} // namespace game
