// Cycle, sequence and random blocks and their counters, visit by visit.
#include "tests/dialogue/DialogFixture.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using game::Memory;

// Writes small dialogue files, loads their nodes through the fixture's Visit, and compares both
// the text handed over and the counters left in Memory. One parameterised suite walks a single
// block through several visits; the other tests cover counter names, merged and empty blocks,
// random picks, conditions and word wrap. A visit moves the counter that the next visit reads, so
// the order of visits within a test matters. In a VisitCase, shown and stored run in parallel with
// one entry per visit.
struct VisitCase {
    std::string name;
    std::string block;
    // The counter's value before the first visit; empty: undefined.
    std::string startCounter;
    std::vector<std::string> shown;
    std::vector<std::string> stored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VisitCase; without it a failing case is reported as raw bytes.
void PrintTo(const VisitCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogBlockVisits : public dialoguetest::DialogFixture,
                          public ::testing::WithParamInterface<VisitCase> {};

TEST_P(DialogBlockVisits, EachVisitShowsTheOptionItsCounterNames) {
    const VisitCase& c = GetParam();
    WriteDialog("bar", ":: Root\n" + c.block + "\n");
    // The name is built from the block kind, the first word of the first option, the file and the
    // node, here CYC_HibarRoot or SEQ_HibarRoot. Each case's first option must therefore begin
    // with the word "Hi".
    const std::string counter =
        (c.block.starts_with("<cycle>") ? "CYC_" : "SEQ_") + std::string("Hibar") + "Root";
    // An empty start value leaves the counter undefined instead of storing an empty text.
    if (!c.startCounter.empty()) {
        Memory::Set(counter, c.startCounter);
    }
    for (std::size_t visit = 0; visit < c.shown.size(); ++visit) {
        EXPECT_EQ(Visit("bar"), c.shown[visit]) << "visit " << visit + 1;
        // Read after the visit, so stored holds the value the next visit will start from.
        EXPECT_EQ(Memory::Get(counter, "").Text(), c.stored[visit]) << "visit " << visit + 1;
    }
}

// The counter holds the index of the option to show next. With three options a cycle goes 0, 1, 2
// and back to 0, while a sequence stays at 2. A cycle starting at 7 is pulled to 2, shows "c" and
// stores 0. A sequence starting at -3 shows the first option but stores 0, not 1, so that option
// appears twice.
INSTANTIATE_TEST_SUITE_P(
    Visits, DialogBlockVisits,
    ::testing::Values(
        VisitCase{"CycleWrapsRound",
                  "<cycle>[Hi a][b][c]</cycle>",
                  "",
                  {"Hi a", "b", "c", "Hi a", "b"},
                  {"1", "2", "0", "1", "2"}},
        VisitCase{"SequenceStaysOnTheLast",
                  "<sequence>[Hi a][b][c]</sequence>",
                  "",
                  {"Hi a", "b", "c", "c", "c"},
                  {"1", "2", "2", "2", "2"}},
        // A counter written by other means past the options is walked back into range.
        VisitCase{
            "CycleCounterPastTheOptions", "<cycle>[Hi a][b][c]</cycle>", "7", {"c", "Hi a"}, {"0", "1"}},
        VisitCase{"CycleCounterBelowZero", "<cycle>[Hi a][b][c]</cycle>", "-5", {"Hi a", "b"}, {"1", "2"}},
        VisitCase{"SequenceCounterPastTheOptions",
                  "<sequence>[Hi a][b][c]</sequence>",
                  "9",
                  {"c", "c"},
                  {"2", "2"}},
        VisitCase{"SequenceCounterBelowZero",
                  "<sequence>[Hi a][b][c]</sequence>",
                  "-3",
                  {"Hi a", "Hi a", "b"},
                  {"0", "1", "2"}},
        VisitCase{"CounterThatIsNoNumberCountsFromZero",
                  "<cycle>[Hi a][b]</cycle>",
                  "lots",
                  {"Hi a", "b"},
                  {"1", "0"}}),
    [](const auto& info) { return info.param.name; });

class DialogBlocksTest : public dialoguetest::DialogFixture {};

TEST_F(DialogBlocksTest, CounterNamesTheFirstWordTheFileAndTheNodeWithLocalPrefixes) {
    WriteDialog("bar", ":: Root\nA <cycle>[Hi there][Bye]</cycle> B\n"
                       ":: Scene\n<cycle>\nscene\n[Hi][Bye]</cycle>\n"
                       ":: Dialog\n<sequence>\ndialog\n[Hi][Bye]</sequence>\n");
    EXPECT_EQ(Visit("bar"), "A Hi there B");
    EXPECT_EQ(Memory::Get("CYC_HibarRoot", "").Text(), "1");
    // Without a node name the node part of the counter is empty.
    EXPECT_EQ(Visit("bar", std::nullopt), "A Hi there B");
    // The same root text is shown, but under a counter of its own, which is why the first option
    // appears again instead of "Bye".
    EXPECT_EQ(Memory::Get("CYC_Hibar", "").Text(), "1");
    EXPECT_EQ(Visit("bar", "Scene"), "Hi");
    // A line "scene" ahead of the options puts "%" before the counter's name, and a line "dialog"
    // puts "#".
    EXPECT_EQ(Memory::Get("%CYC_HibarScene", "").Text(), "1");
    EXPECT_EQ(Visit("bar", "Dialog"), "Hi");
    EXPECT_EQ(Memory::Get("#SEQ_HibarDialog", "").Text(), "1");
    // A dialogue-local counter is emptied by the next dialogue request and counts from the start.
    Visit("bar", "Scene");
    EXPECT_EQ(Memory::Get("#SEQ_HibarDialog", "").Text(), "");
    EXPECT_EQ(Visit("bar", "Dialog"), "Hi");
    EXPECT_EQ(log.Count("counter"), 0) << log.All();
}

TEST_F(DialogBlocksTest, TwoCycleBlocksFormOneAndEmptyBlocksDisappear) {
    WriteDialog("bar", ":: Root\n<cycle>[a][b]</cycle> and <cycle>[c]</cycle>!\n"
                       ":: Empty\nx<cycle>no options</cycle>y<sequence></sequence>z<random>none</random>\n");
    // The options of both blocks are pooled as a, b, c, and the " and " between the blocks is
    // swallowed with them.
    EXPECT_EQ(Visit("bar"), "a!");
    EXPECT_EQ(Visit("bar"), "b!");
    EXPECT_EQ(Visit("bar"), "c!");
    EXPECT_EQ(Visit("bar"), "a!");
    EXPECT_EQ(Visit("bar", "Empty"), "xyz");
}

TEST_F(DialogBlocksTest, RandomBlocksPickEachByItselfAndStoreNothing) {
    // A fixed seed makes the sixty draws below repeatable.
    engine::Random::SeedShared(7);
    WriteDialog("bar", ":: Root\n<random>[a][b][c]</random>-<random>[x][y]</random>\n");
    std::set<std::string> seen;
    Visit("bar");
    // Counted after a first visit, so that variables set by loading itself are already there and
    // only a stored pick could change the size.
    const std::size_t variables = Memory::Serialize().size();
    for (int visit = 0; visit < 60; ++visit) {
        const std::string shown = Visit("bar");
        ASSERT_EQ(shown.size(), 3u) << shown;
        EXPECT_NE(std::string("abc").find(shown[0]), std::string::npos) << shown;
        EXPECT_EQ(shown[1], '-');
        EXPECT_NE(std::string("xy").find(shown[2]), std::string::npos) << shown;
        seen.insert(shown);
    }
    // Six combinations exist; sixty visits meet every one of them.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(Memory::Serialize().size(), variables);
}

TEST_F(DialogBlocksTest, BlocksResolveAfterTheLogicSoConditionsChooseWhichBlockIsSeen) {
    WriteDialog("bar", ":: Root\n<<if $met eq true>><sequence>[Again][Still you]</sequence><<else>>"
                       "<<set $met = true>><cycle>[First][Never]</cycle><<endif>>\n");
    // $met is undefined on the first visit, so the else branch sets it and shows the cycle; later
    // visits take the sequence.
    EXPECT_EQ(Visit("bar"), "First");
    EXPECT_EQ(Visit("bar"), "Again");
    EXPECT_EQ(Visit("bar"), "Still you");
    // Had the hidden block been resolved too, its counter would have moved on later visits; it
    // stays at 1 after its single showing.
    EXPECT_EQ(Memory::Get("CYC_FirstbarRoot", "").Text(), "1");
    EXPECT_EQ(Memory::Get("SEQ_AgainbarRoot", "").Text(), "1");
}

// Regression: wrapping first turned the block's "scene" line into a blank, so the counter lost its
// set-local prefix, and measured every option instead of the one shown.
TEST_F(DialogBlocksTest, WrappedNodesKeepLocalCountersAndMeasureTheShownOption) {
    WrapWithEightPixelLetters();
    WriteDialog(
        "bar",
        ":: Root\n<cycle>\nscene\n[Hi.][A very long option that nobody reads on the first visit at all.]"
        "</cycle> The lift has never worked, not once in all these years.\n");
    const std::string shown = Visit("bar");
    // Punctuation belongs to the first word, hence "Hi." with its full stop in the name.
    EXPECT_EQ(Memory::Get("%CYC_Hi.barRoot", "").Text(), "1");
    // 9 pixels a letter, 4 a blank: the comma after "worked" would end at 245.
    EXPECT_EQ(shown, "Hi. The lift has never\nworked, not once in all these\nyears. ");
}

} // namespace
