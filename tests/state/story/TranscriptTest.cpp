// Whole scripts through the interpreter: the exact text each passage prints and the variables it writes.
#include "src/state/Memory.h"
#include "src/state/Tale.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace game {
namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VYN_STORY_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

class TranscriptTest : public testsupport::StateFixture {
protected:
    std::string Var(std::string_view name) { return Memory::Get(name, "<undefined>").Text(); }
};

TEST_F(TranscriptTest, ShopVisit) {
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile(ReadFixture("shop.txt"), "shop.txt");
    TalePointer pointer = tale->CreatePointer("Enter");

    EXPECT_EQ(pointer.GetCurrentPassage().RunLogic(), "\n\nThe clerk nods.\nYou have 10 coins.");
    EXPECT_EQ(Var("$gold"), "10");
    EXPECT_EQ(Var("$visits"), "1");

    EXPECT_EQ(pointer.MovePointerTo("Buy").RunLogic(), "You buy the lamp.\nCoins left: 6");
    EXPECT_EQ(Var("$hasLamp"), "true");
    EXPECT_EQ(pointer.GetCurrentPassage().RunLogic(), "You buy the lamp.\nCoins left: 2");
    EXPECT_EQ(pointer.GetCurrentPassage().RunLogic(), "You cannot afford it.\nCoins left: 2");

    // The markup and the choice link stay for the typewriter and the dialogue manager.
    EXPECT_EQ(pointer.MovePointerTo("Leave").RunLogic(),
              "The clerk waves at your new lamp. \n<playSound name=bell>[[Outside|Street]]");

    EXPECT_EQ(pointer.MovePointerTo("Enter").RunLogic(),
              "\n\nThe clerk nods. \"Back again?\"\nYou have 10 coins.");
    EXPECT_EQ(Var("$visits"), "2");
}

TEST_F(TranscriptTest, QuotedLiteralKeepsOperators) {
    Memory::Set("$n", "3");
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile(ReadFixture("quoted_literal_keeps_operators.txt"));
    EXPECT_EQ(tale->GetPassageNamed("Start").RunLogic(),
              "\n\n\n[\"Sunset\"&$suffix] [3 apples] [SunsetApartment]\nquoted match\n");
    EXPECT_EQ(Var("$place"), "\"Sunset\"&$suffix");
    EXPECT_EQ(Var("$joined"), "\"3 apples\"");
    EXPECT_EQ(Var("$quotedWord"), "\"SunsetApartment\"");
}

TEST_F(TranscriptTest, CounterCountsUpFromUndefined) {
    std::unique_ptr<Tale> tale =
        Tale::ParseTaleFile(":: Tick\n<<set $chapter = $chapter + 1>>Chapter <<$chapter>>");
    Passage& tick = tale->GetPassageNamed("Tick");
    EXPECT_EQ(tick.RunLogic(), "Chapter 1");
    EXPECT_EQ(tick.RunLogic(), "Chapter 2");
    EXPECT_EQ(Var("$chapter"), "2");
}

TEST_F(TranscriptTest, ReadMacrosPrintValues) {
    struct Case {
        std::string macro;
        std::string printed;
    };
    Memory::Set("$name", "\"\"Mara\"\"");
    const std::vector<Case> cases = {
        {"<<10 / 4>>", "2.5"},          {"<<word + 1>>", "1"},
        {"<<$name>>", "Mara"}, // every leading and trailing quote goes
        {"<<\"a\" & $b>>", "\"a\"&$b"}, {"<<$missing>>", ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Tale> tale = Tale::ParseTaleFile(":: P\n" + c.macro);
        EXPECT_EQ(tale->GetPassageNamed("P").RunLogic(), c.printed) << c.macro;
    }
}

TEST_F(TranscriptTest, AFailedRunKeepsTheWritesBeforeIt) {
    std::unique_ptr<Tale> tale =
        Tale::ParseTaleFile(":: P\n<<set $first = 1>><<set $bad = 5x + 1>><<set $after = 1>>");
    EXPECT_ANY_THROW(tale->GetPassageNamed("P").RunLogic());
    EXPECT_EQ(Var("$first"), "1");
    EXPECT_EQ(Var("$after"), "<undefined>");
}

} // namespace
} // namespace game
