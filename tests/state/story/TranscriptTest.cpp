// Whole scripts through the interpreter: the exact text each passage prints and the variables it writes.
#include "src/state/Memory.h"
#include "src/state/Tale.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace game {
namespace {

// Binary mode keeps the line ends as stored, which matters because the transcripts are compared
// character by character. A file that cannot be opened gives empty text: the expectation reports
// it under its name, but the test carries on with the empty string.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VYN_STORY_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

class TranscriptTest : public testsupport::StateFixture {
protected:
    // The fallback keeps a variable that was never written apart from one that holds empty text.
    // Text values come back with their surrounding quotes, so the tests below expect "\"3
    // apples\"" where the passage prints 3 apples.
    std::string Var(std::string_view name) { return Memory::Get(name, "<undefined>").Text(); }
};

// The steps depend on each other: every run writes to the shared variable store, and the next
// passage chooses its text from what it finds there. Moving or dropping one step changes the texts
// expected after it.
TEST_F(TranscriptTest, ShopVisit) {
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile(ReadFixture("shop.txt"), "shop.txt");
    TalePointer pointer = tale->CreatePointer("Enter");

    EXPECT_EQ(pointer.GetCurrentPassage().RunLogic(), "\n\nThe clerk nods.\nYou have 10 coins.");
    EXPECT_EQ(Var("$gold"), "10");
    EXPECT_EQ(Var("$visits"), "1");

    // MovePointerTo hands back the passage it moved to, and running the current passage again
    // repeats its effects. Each purchase takes 4 coins: 10 leaves 6, 6 leaves 2, and the third run
    // is refused because 2 is too little, leaving the coins as they were.
    EXPECT_EQ(pointer.MovePointerTo("Buy").RunLogic(), "You buy the lamp.\nCoins left: 6");
    EXPECT_EQ(Var("$hasLamp"), "true");
    EXPECT_EQ(pointer.GetCurrentPassage().RunLogic(), "You buy the lamp.\nCoins left: 2");
    EXPECT_EQ(pointer.GetCurrentPassage().RunLogic(), "You cannot afford it.\nCoins left: 2");

    // The markup and the choice link stay for the typewriter and the dialogue manager.
    EXPECT_EQ(pointer.MovePointerTo("Leave").RunLogic(),
              "The clerk waves at your new lamp. \n<playSound name=bell>[[Outside|Street]]");

    // The second entry shows 10 coins again although 2 were left, while the visit count goes on
    // from 1 to 2 and brings in the clerk's extra words.
    EXPECT_EQ(pointer.MovePointerTo("Enter").RunLogic(),
              "\n\nThe clerk nods. \"Back again?\"\nYou have 10 coins.");
    EXPECT_EQ(Var("$visits"), "2");
}

TEST_F(TranscriptTest, QuotedLiteralKeepsOperators) {
    Memory::Set("$n", "3");
    std::unique_ptr<Tale> tale = Tale::ParseTaleFile(ReadFixture("quoted_literal_keeps_operators.txt"));
    EXPECT_EQ(tale->GetPassageNamed("Start").RunLogic(),
              "\n\n\n[\"Sunset\"&$suffix] [3 apples] [SunsetApartment]\nquoted match\n");
    // The stored value is the literal's own characters: the & inside it joins nothing and $suffix
    // is not replaced. The two values after it keep the outer quotes that the printed text drops.
    EXPECT_EQ(Var("$place"), "\"Sunset\"&$suffix");
    EXPECT_EQ(Var("$joined"), "\"3 apples\"");
    EXPECT_EQ(Var("$quotedWord"), "\"SunsetApartment\"");
}

// An undefined variable counts as 0 in arithmetic, so the first run stores 0 + 1 = 1 and the
// second 1 + 1 = 2. The count lives in Memory, not in the passage, and the set macro itself prints
// nothing.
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
    // Division keeps its fraction, a bare word counts as 0 in a sum, and a missing variable prints
    // as nothing. The & expression is not joined when it is only read: it comes out as written,
    // less its spaces.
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

// Macros take effect one by one as the run reaches them, and nothing is rolled back. $first is
// already stored when 5x + 1 throws, and the set of $after is never reached.
TEST_F(TranscriptTest, AFailedRunKeepsTheWritesBeforeIt) {
    std::unique_ptr<Tale> tale =
        Tale::ParseTaleFile(":: P\n<<set $first = 1>><<set $bad = 5x + 1>><<set $after = 1>>");
    EXPECT_ANY_THROW(tale->GetPassageNamed("P").RunLogic());
    EXPECT_EQ(Var("$first"), "1");
    EXPECT_EQ(Var("$after"), "<undefined>");
}

// A dialogue of the shipped demos, or the apartment sample, which exercises the script language
// (counters, arithmetic, joined texts) and is no scene of the game: it lives with the fixtures.
std::unique_ptr<Tale> DemoDialogue(std::string_view language, std::string_view file) {
    // The path and the root must take the same branch. "en" with "Apartment" reads
    // transcript/en/Apartment.txt under the fixtures; "jp" with "Demo" reads Dialogs/jp/Demo.txt
    // under the source content. Only the part without the root names the tale and the failure.
    const std::string path = file == "Apartment"
                                 ? std::string(language) + "/Apartment.txt"
                                 : "Dialogs/" + std::string(language) + "/" + std::string(file) + ".txt";
    const std::string root = file == "Apartment" ? std::string(VYN_STORY_FIXTURES) + "/transcript"
                                                 : std::string(VYN_SOURCE_CONTENT);
    std::ifstream in(root + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << path;
    return Tale::ParseTaleFile(text.str(), path);
}

TEST_F(TranscriptTest, DemoApartmentEvening) {
    std::unique_ptr<Tale> tale = DemoDialogue("en", "Apartment");
    TalePointer pointer = tale->CreatePointer("Root");
    EXPECT_EQ(
        pointer.GetCurrentPassage().RunLogic(),
        "\n\n\n<playSound name=door_open>Home, at last.\n<cycle>[The radiator ticks.][A bus sighs past the "
        "window.][Somewhere upstairs, a cello.]</cycle>\n<end>");
    // The same passage run twice gives another greeting, because the first run has already counted
    // a visit.
    EXPECT_EQ(pointer.GetCurrentPassage().RunLogic(),
              "\n\n\nBack home again. Visit number 2.\n<cycle>[The radiator ticks.][A bus sighs past the "
              "window.][Somewhere upstairs, a cello.]</cycle>\n<end>");
    EXPECT_EQ(Var("$lastRoom"), "\"Apartment\"");

    for (int look = 1; look <= 3; ++look) {
        const std::string text = pointer.MovePointerTo("LookDesk").RunLogic();
        // Comparing the two conditions checks both sides at once: the letter has to be absent on
        // looks 1 and 2 and present on look 3. The look after the loop then finds it gone, since
        // $hasLetter is set.
        EXPECT_EQ(text.find("a letter with your name") != std::string::npos, look == 3) << text;
    }
    EXPECT_EQ(Var("$hasLetter"), "true");
    EXPECT_EQ(pointer.MovePointerTo("LookDesk").RunLogic().find("letter"), std::string::npos);

    EXPECT_EQ(pointer.MovePointerTo("UseLamp").RunLogic(),
              "<playSound name=switch>Click. Light.\n<refresh>\n<end>");
    EXPECT_EQ(
        pointer.MovePointerTo("Phone").RunLogic(),
        "<profileBox name=Mara>The phone rings. It is Mara.\n\n\nMara asks: are you coming tonight?<end>\n<menu>\n"
        "[[Of course.|PhoneYes]]\n[[Not tonight.|PhoneNo]]\n[[Who is this?|PhoneWho]]\n</menu>");
    // Run for its effect on the mood only. The menu is plain text to the interpreter, so the test
    // makes the choice itself by moving the pointer.
    pointer.MovePointerTo("PhoneYes").RunLogic();
    EXPECT_EQ(Var("$maraMood"), "2");
    // The minutes are worked out by the script: 18 * 60 + 30 = 1110. <$coins> in single angle
    // brackets is no macro and stays in the text as it is.
    EXPECT_EQ(pointer.MovePointerTo("Evening").RunLogic(),
              "\n\n\nIt is 18:30, 1110 minutes after midnight.\nTime to go. Turn off the lamp first.\n"
              "Average mood so far: 1.\n\nPlans: Mara at eight. Your coins: <$coins>.\n<endDialog>");
    EXPECT_EQ(Var("$summary"), "\"Mara at eight\"");
}

TEST_F(TranscriptTest, DemoDialoguesRunInEveryLanguage) {
    // The same walk through each file in each language: every passage parses and runs, and the
    // translations keep the passage names.
    const std::vector<std::string> order = {"Root",     "Descriptive", "LookDesk", "LookDesk",
                                            "LookDesk", "UseLamp",     "Phone",    "PhoneWho",
                                            "PhoneNo",  "PhoneNo",     "PhoneYes", "Evening"};
    for (const char* file : {"Apartment", "Neighbor", "Demo"}) {
        std::vector<std::string> names[3];
        int index = 0;
        for (const char* language : {"en", "jp", "es"}) {
            // Without a reset, the counters left by one language would send the next one down
            // other branches.
            testsupport::ResetGameState();
            std::unique_ptr<Tale> tale = DemoDialogue(language, file);
            for (const auto& [name, passage] : tale->PassageDict) {
                names[index].push_back(name);
            }
            std::sort(names[index].begin(), names[index].end());
            // The list serves all three files, so names a file lacks are skipped. Repeated names
            // are deliberate: the third LookDesk reaches the branch that needs two looks before
            // it.
            for (const std::string& name : order) {
                if (tale->HasPassage(name)) {
                    EXPECT_NO_THROW(tale->GetPassageNamed(name).RunLogic())
                        << language << " " << file << " " << name;
                }
            }
            // A second pass covers the passages the list does not name, starting from the state
            // the walk left behind.
            for (const auto& [name, passage] : tale->PassageDict) {
                EXPECT_NO_THROW(passage->RunLogic()) << language << " " << file << " " << name;
            }
            ++index;
        }
        // The names were sorted, so the dictionary's own order plays no part. English, at index 0,
        // is the measure for the other two.
        EXPECT_EQ(names[0], names[1]) << file;
        EXPECT_EQ(names[0], names[2]) << file;
    }
}

} // namespace
} // namespace game
