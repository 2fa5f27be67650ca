// Page fitting as a node reaches the printer: the dialogue manager wraps a node's text and fits it
// to the box's lines, and the tags in the text (sounds, portraits, talk, holds, the choices) come out
// whole on the page they belong to.
#include "src/dialogue/DialogPageFit.h"
#include "tests/dialogue/DialogFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case puts its node under a Root header, visits it and judges the string that comes back in
// three ways: how many held breaks were added, how many lines each page has, and whether the
// listed pieces appear in order. Count serves the first check and PageLines the second, reading
// pages and tags on its own rather than through the fit. The last test asks the manager instead of
// the string, to see that the choices are still offered.
struct NodeCase {
    std::string name;
    std::string node;
    // Held page breaks the fit adds.
    int breaks;
    // Pieces the prepared text must still hold, in this order.
    std::vector<std::string> kept;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NodeCase; without it a failure would dump the struct's bytes.
void PrintTo(const NodeCase& c, std::ostream* out) {
    *out << c.name;
}

// Lines of each page of a prepared text: pages start at "<setText"; line feeds inside tags and those
// after which the page prints nothing more are no lines.
std::vector<int> PageLines(const std::string& text) {
    std::vector<int> lines = {1};
    bool pendingFeed = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Tested before the general tag branch, which would step over this tag and let the choices
        // count as printed lines.
        if (text.compare(at, 6, "<menu>") == 0) {
            break;
        }
        if (text[at] == '<') {
            // The prefix matches a held page as well as a plain one. Dropping the pending feed
            // means two lines, a feed, a new page and one line give {2, 1}, not {3, 1}.
            if (text.compare(at, 8, "<setText") == 0) {
                lines.push_back(1);
                pendingFeed = false;
            }
            at = text.find('>', at);
            // Without this exit the loop's increment would wrap npos to 0 and scan the text from
            // the start forever.
            if (at == std::string::npos) {
                break;
            }
            continue;
        }
        if (text[at] == '\n') {
            pendingFeed = true;
        } else if (text[at] != ' ' && pendingFeed) {
            ++lines.back();
            pendingFeed = false;
        }
    }
    return lines;
}

int Count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++n;
    }
    return n;
}

class PageFitNodes : public dialoguetest::DialogFixture, public ::testing::WithParamInterface<NodeCase> {
protected:
    // Runs before each test body, so the wrap is set up by the time Visit prepares a node.
    PageFitNodes() { WrapWithEightPixelLetters(); }
};

TEST_P(PageFitNodes, EveryPageFitsTheBoxAndTheTagsComeOutWhole) {
    const NodeCase& c = GetParam();
    WriteDialog("long", ":: Root\n" + c.node + "\n");
    const std::string shown = Visit("long");
    // The author's own holds are subtracted: a node with one that comes out with two has had one
    // break added.
    EXPECT_EQ(Count(shown, "<setText hold>") - Count(c.node, "<setText hold>"), c.breaks) << shown;
    for (int lines : PageLines(shown)) {
        EXPECT_LE(lines, game::DialogPageFit::BOX_LINES) << shown;
    }
    // The search resumes behind the last match, so a piece listed after another must occur again
    // later. A miss has to stop the test, as npos plus the piece's size would wrap to a position
    // near the start.
    std::size_t from = 0;
    for (const std::string& piece : c.kept) {
        const std::size_t at = shown.find(piece, from);
        ASSERT_NE(at, std::string::npos) << piece << " in " << shown;
        from = at + piece.size();
    }
}

// No name generator is passed, so the tests are numbered from 0 and a case's name shows only
// through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Nodes, PageFitNodes,
    ::testing::Values(
        NodeCase{"ASoundAfterTheBreakStillPlaysOnItsPage",
                 "The pump house on the harbour wall, loud with rain, the engine and the wheel and the door "
                 "and a ladder.<playSound name=Valve> The engine coughs.<add hold><endDialog>",
                 1,
                 {"<setText hold>", "<playSound name=Valve>", "<add hold><endDialog>"}},
        NodeCase{
            "ATalkSpanCarriesOverTheBreak",
            "<profileBox name=Vyn show anim=talk><talk clips=Vyn>\"It's my sister on that band, and a ship "
            "is out there waiting for the lamp, all night long.\"</talk><profileBox hide><add hold>"
            "<endDialog>",
            1,
            {"<profileBox name=Vyn show anim=talk><talk clips=Vyn>", "<setText hold>", "</talk>",
             "<profileBox hide><add hold><endDialog>"}},
        NodeCase{"APageThatFitsEndsOnItsOwnHold",
                 "A round pump room, the walls sweating. Water drips from the ceiling.<add hold><endDialog>",
                 0,
                 {"<add hold><endDialog>"}},
        NodeCase{"AnAuthorsHoldStartsACountOfItsOwn",
                 "A round pump room, the walls sweating.<setText hold>Water drips from the ceiling, and an "
                 "old Office poster peels off the wall, and a rat watches.<add hold><endDialog>",
                 1,
                 {"<setText hold>Water drips", "<setText hold>", "<add hold><endDialog>"}},
        NodeCase{"TheChoicesAfterALongPageStayChoices",
                 "The maintenance tunnels run under the whole district, from the harbour wall to the market "
                 "and beyond it.<end>\n<menu>\n[[Study the map.|Map]]\n[[Climb out.|Leave]]\n</menu>",
                 1,
                 {"<setText hold>", "<end>"}}));

// A plain TEST_F on a parameterized fixture: GetParam() has no value here and must not be called.
// The node is the last case's text, which gets one added break.
TEST_F(PageFitNodes, TheChoicesOfALongPageAreStillOffered) {
    WriteDialog("long",
                ":: Root\nThe maintenance tunnels run under the whole district, from the harbour wall "
                "to the market and beyond it.<end>\n<menu>\n[[Study the map.|Map]]\n[[Climb out.|Leave]]\n"
                "</menu>\n");
    Visit("long");
    EXPECT_EQ(manager().MenuOptions(), (std::vector<std::string>{"Study the map.|Map", "Climb out.|Leave"}));
}

} // namespace
