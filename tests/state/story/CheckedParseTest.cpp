// A story file is checked whole as it is read, and each passage's nodes are built when first used:
// the check must refuse exactly what building refuses, with the same error, and the nodes built
// later must be those a passage parsed on its own gets.
#include "src/state/Parser3.h"
#include "src/state/Passage.h"
#include "src/state/ScriptParseException.h"
#include "src/state/Tale.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

class CheckedParseTest : public testsupport::StateFixture {};

struct Outcome {
    bool parsed = false;
    std::string what;
    int line = 0;
};

template <class Step>
Outcome OutcomeOf(Step step) {
    try {
        step();
        return {true, {}, 0};
    } catch (const ScriptError& error) {
        return {false, error.what(), error.Line()};
    }
}

// One line per node: its line and debug text, the branches of an if indented below it.
void Dump(const ScriptNodeList& nodes, const std::string& indent, std::string& out) {
    for (const ScriptNodePtr& node : nodes) {
        out += indent + std::to_string(node->line) + " " + node->PrintNode() + "\n";
        if (node->Kind() != ScriptNodeKind::Conditional) {
            continue;
        }
        const auto& conditional = static_cast<const ConditionalScriptNode&>(*node);
        for (std::size_t i = 0; i < conditional._leftC.size(); ++i) {
            out += indent + "  " + conditional._blockOperator[i] + " " + conditional._leftC[i] + " " +
                   conditional._operatorC[i] + " " + conditional._rightC[i] + "\n";
        }
        Dump(conditional._mainBlock, indent + "  then ", out);
        if (conditional._elseBlock) {
            Dump(*conditional._elseBlock, indent + "  else ", out);
        }
    }
}

std::string Dump(const ScriptNodeList& nodes) {
    std::string out;
    Dump(nodes, "", out);
    return out;
}

std::string Nested(int depth, const std::string& inside) {
    std::string code;
    for (int i = 0; i < depth; ++i) {
        code += "<<if $a eq 1>>";
    }
    code += inside;
    for (int i = 0; i < depth; ++i) {
        code += "<<endif>>";
    }
    return code;
}

TEST_F(CheckedParseTest, CheckingRefusesWhatBuildingRefusesWithTheSameErrorFirst) {
    const std::vector<std::string> codes = {
        // Accepted.
        "",
        "plain text\nover two lines\n",
        "<<set $x = $y + 1>>\n<<$x>> // a comment with << inside\n",
        "<<if $a eq 1 AND $b neq 2 OR $c gt 3>>yes<<else>>no<<endif>>",
        "<< set $x = \"a > b\" & $y >>",
        "<<set $n = 1>>" + Nested(100, "deep") + "\n\n",
        // One error each.
        "<<set $x>>",
        "<<set x = 1>>",
        "<<set $x = >>",
        "<<set $x = 1 +>>",
        "<<set $x = -1>>",
        "<<set $x = $a $b>>",
        "<<$>>x",
        "<<&>>",
        "<<if>><<endif>>",
        "<<if $a eq>><<endif>>",
        "<<if $a eq 1 AND>><<endif>>",
        "line\n<<if $a eq 1>>never closed",
        "<<endif>>",
        "<<else>>",
        "<<if $a eq 1>>a<<else>>b<<else>>c<<endif>>",
        "<<if $a eq 1>>x<<elseif $b eq 2>>y<<endif>>",
        "<<if $a eq 1>>x<<endif done>>",
        "text <<unclosed\n<<set $x = 1>>",
        Nested(101, "too deep"),
        // Two errors: the one building meets first is the one raised.
        "<<set bad>>\n<<if $a eq>>x<<endif>>",
        "<<if $a eq>>\n<<set bad>>\n<<endif>>",
        "<<if $a eq 1>>\n<<set bad>>\n<<if $b eq>>x<<endif>>\n<<endif>>",
        "<<if $a eq 1>><<set bad>>" + Nested(101, "") + "<<endif>>",
        "<<set $x = 1 +>>\ntext <<unclosed",
        "<<if $a eq 1>>x<<else>>y<<endif>>\n<<$ $>>\n<<set $x>>",
    };
    for (const std::string& code : codes) {
        std::size_t lineFeeds = 0;
        const Outcome checked = OutcomeOf([&] { lineFeeds = Parser3::CheckPassageBlock(code); });
        const Outcome built = OutcomeOf([&] { (void)Parser3::ParsePassageBlock(code); });
        EXPECT_EQ(checked.parsed, built.parsed) << code;
        EXPECT_EQ(checked.what, built.what) << code;
        EXPECT_EQ(checked.line, built.line) << code;
        if (checked.parsed) {
            EXPECT_EQ(lineFeeds, static_cast<std::size_t>(std::count(code.begin(), code.end(), '\n')))
                << code;
        }
    }
}

TEST_F(CheckedParseTest, ATalesPassagesAreBuiltOnFirstUseAsTheyWouldBeAlone) {
    const std::string first = "Hello // greeting\n<<set $n = $n + 1>><<if $n gt 1 AND $lamp eq on>>again"
                              "<<if $gold lt 5>> poor<<else>> rich<<endif>><<else>>first<<endif>>\n<<$n>>\n";
    const std::string second = "<<if $n eq 1>><<$n & \" time\">><<endif>> bye";
    std::unique_ptr<Tale> tale =
        Tale::ParseTaleFile(":: First\n" + first + ":: Second\n" + second, "built.txt");

    // Running a passage builds its nodes; asking for them afterwards gives those it ran.
    EXPECT_EQ(tale->GetPassageNamed("First").RunLogic(), "Hello \nfirst\n1");
    EXPECT_EQ(Dump(tale->GetPassageNamed("First").getNodeChain()),
              Dump(Passage::CreatePassage("First", first).getNodeChain()));
    // Asking for the nodes of a passage never run builds them too.
    EXPECT_EQ(Dump(tale->GetPassageNamed("Second").getNodeChain()),
              Dump(Passage::CreatePassage("Second", second).getNodeChain()));
    EXPECT_EQ(tale->GetPassageNamed("Second").RunLogic(), "1 time bye");
}

TEST_F(CheckedParseTest, ErrorLinesCountEveryPassageBeforeTheBrokenOne) {
    struct Case {
        std::string text;
        std::string passage;
        int line;
    };
    const std::vector<Case> cases = {
        {":: A\n<<set $a = 1>>\n\n\ntext // <<\n\n:: B\nx\n<<set bad>>", "B", 9},
        // A passage with no line feed of its own is its name and its code.
        {":: A:: B\nx\n<<set $x = -1>>", "B", 3},
        {"before\n\n:: A\r\nx\r\n<<if $a eq>><<endif>>\r\n", "A", 5},
        // Passages split at a header anywhere in a line; a repeated name is checked too.
        {":: A\nx :: A\n\n<<set $x>>", "A", 4},
        {":: A\n<<if $a eq 1>>\n\n<<endif>>\n:: B\n\n\n\n<<else>>", "B", 9},
    };
    for (const Case& test : cases) {
        try {
            (void)Tale::ParseTaleFile(test.text, "lines.txt");
            ADD_FAILURE() << "parsed: " << test.text;
        } catch (const ScriptParseException& error) {
            EXPECT_EQ(error.PassageName(), test.passage) << test.text;
            EXPECT_EQ(error.Line(), test.line) << test.text;
            EXPECT_EQ(error.File(), "lines.txt") << test.text;
        }
    }
}

} // namespace
} // namespace game
