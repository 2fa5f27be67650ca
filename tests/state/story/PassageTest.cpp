// Parsing a passage's code: macro segments, their types, if balance, conditions and running.
#include "src/state/Passage.h"
#include "src/state/Memory.h"
#include "src/state/Parser3.h"
#include "src/state/ScriptParseException.h"
#include "src/state/Tale.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Code is cut into segments, typed, built into a chain of nodes by CreatePassage and executed by
// RunLogic. Malformed macros and unbalanced blocks are refused while the passage is built; an
// unknown comparison word or a bad number shows up only when it runs. Running reads and writes the
// shared Memory, so tests set variables before RunLogic.
class PassageTest : public testsupport::StateFixture {};

// Builds and runs in one step, so an exception from either stage reaches the caller. Tests that
// must tell the two stages apart call CreatePassage themselves.
std::string RunCode(std::string_view code) {
    return Passage::CreatePassage("test", code).RunLogic();
}

std::vector<std::string> TypedSegments(std::string_view code) {
    std::vector<Parser3::Segment> segments = Parser3::RunFirstPass(code);
    // Fills in the segment types in place, so it has to run before TypeWord is asked for them.
    Parser3::ConvertToTypes(segments);
    std::vector<std::string> out;
    for (const Parser3::Segment& segment : segments) {
        out.push_back(std::string(Parser3::TypeWord(segment.type)) + ":" + std::string(segment.text));
    }
    return out;
}

TEST_F(PassageTest, FirstPassCutsMacrosAndTypesThemByPrefix) {
    struct Case {
        std::string code;
        std::vector<std::string> segments;
    };
    // Types follow from the first letters after "<<", so "<<settings>>" counts as SET and
    // "<<ifx>>" as IF. Blank text after the last macro is dropped, while code without macros keeps
    // its trailing blanks. Even an unclosed "<<" gives a segment at this stage; refusing it is
    // left to a later step.
    const std::vector<Case> cases = {
        {"no macros \n\n", {"TEXT:no macros \n\n"}},
        {"", {"TEXT:"}},
        {"a<<set $x=1>>b<<$x>>  \n ", {"TEXT:a", "SET:<<set $x=1>>", "TEXT:b", "READ:<<$x>>"}},
        {"<<if $a eq 1>>x<<else>>y<<endif>>",
         {"IF:<<if $a eq 1>>", "TEXT:x", "ELSE:<<else>>", "TEXT:y", "ENDIF:<<endif>>"}},
        {"<<settings>><<elsewhere>><<ifx>>", {"SET:<<settings>>", "ELSE:<<elsewhere>>", "IF:<<ifx>>"}},
        // A macro never spans a line feed; the open "<<" before it stays text.
        {"<<a\nb<<c>>", {"READ:<<a\nb", "READ:<<c>>"}},
        {"x<<<a>>>", {"TEXT:x", "READ:<<<a>>", "TEXT:>"}},
        {"<<unclosed", {"READ:<<unclosed"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypedSegments(c.code), c.segments) << c.code;
    }
}

TEST_F(PassageTest, CodeWithoutMacrosStaysExactlyAsWritten) {
    EXPECT_EQ(RunCode("Hello there.\n\n"), "Hello there.\n\n");
    // $name is undefined and prints as nothing, and the blanks after the last macro are cut, so
    // only "Hi " is left.
    EXPECT_EQ(RunCode("Hi <<$name>> \n\n"), "Hi ");
}

TEST_F(PassageTest, CommentsRunToTheEndOfTheirLine) {
    // Any "//" starts a comment, even inside a web address, so the text stops after "http:". The
    // line feed is not part of the comment and stays.
    EXPECT_EQ(RunCode("See http://example.org now\nnext line"), "See http:\nnext line");
    EXPECT_EQ(RunCode("a // one\nb // two\nc"), "a \nb \nc");
    EXPECT_EQ(RunCode("<<set $x = 1>>// only a comment"), "");
}

TEST_F(PassageTest, UnbalancedIfBlocksAreParseErrorsNamingTheCountsAndTheLine) {
    try {
        Passage::CreatePassage("Kitchen", "line one\n<<if $a eq 1>>\nopen <<if $b eq 2>>x<<endif>>");
        FAIL() << "accepted";
    } catch (const ScriptParseException& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("Mismatch in Number of If(2) and ENDIF(1)line one"), std::string::npos) << what;
        EXPECT_NE(what.find("passage \"Kitchen\""), std::string::npos) << what;
        EXPECT_EQ(error.Line(), 2);
        EXPECT_NE(what.find("<<if $a eq 1>>"), std::string::npos) << what;
    }
}

// Scripts that once parsed while text was dropped, swallowed or printed as a macro word: each is
// refused, naming the file, the passage and the line (the header is line 1, the code starts on 2).
TEST_F(PassageTest, ScriptsThatWouldLoseTextAreRefusedWithTheirPlace) {
    struct Case {
        std::string code;
        int line;
        std::string message;
    };
    // Equal counts are not enough for a valid script. In "<<if 1 eq 1>>x<<endif>>\n<<endif>><<if 1
    // eq 1>>y" there are two ifs and two endifs, yet the second endif has nothing to close, so the
    // order is checked as well.
    const std::vector<Case> cases = {
        // A set macro without its ">>" took the next line into the macro.
        {"<<set $x = 5\nHello <<$y>>\n", 2,
         "Unclosed macro: a \"<<\" needs its \">>\" on the same line. "
         "Found in: <<set $x = 5"},
        {"first\n<<if $a eq 1\nx<<endif>>", 3, "Found in: <<if $a eq 1"},
        {"text\nmore <<", 3, "Unclosed macro"},
        {"<<$x>> then <<oops\nnext", 2, "Found in: <<oops"},
        // A stray endif before an if passed the count check, printed "endif" and dropped the block.
        {"a\n<<endif>>b<<if $x eq 1>>never", 3, "Stray <<endif>>"},
        {"<<if 1 eq 1>>x<<endif>>\n<<endif>><<if 1 eq 1>>y", 3, "Stray <<endif>>"},
        {"x<<else>>y", 2, "Stray <<else>>"},
        {"<<if 1 eq 2>>main<<else>>first\n<<else>>second<<endif>>", 3, "A second <<else>>"},
        // An elseif ran as a plain else, its condition lost.
        {"<<if $a eq 1>>x\n<<elseif $a eq 2>>y<<else>>z<<endif>>", 3,
         "there is no <<elseif>>; put an <<if>> block inside the <<else>> branch instead. "
         "Found in: <<elseif $a eq 2>>"},
        {"<<if $a eq 1>>x<<else if $a eq 2>>y<<endif>>", 2, "there is no <<elseif>>"},
        {"<<if $a eq 1>>x<<endif $a>>", 2, "An <<endif>> takes no words"},
    };
    for (const Case& c : cases) {
        try {
            (void)Tale::ParseTaleFile(":: Hall\n" + c.code, "Dialogs/en/hall.txt");
            ADD_FAILURE() << "accepted: " << c.code;
        } catch (const ScriptParseException& error) {
            EXPECT_EQ(error.File(), "Dialogs/en/hall.txt") << c.code;
            EXPECT_EQ(error.PassageName(), "Hall") << c.code;
            EXPECT_EQ(error.Line(), c.line) << c.code;
            EXPECT_NE(error.Message().find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(PassageTest, AnOpenerThatLosesNothingIsKept) {
    // In a comment it goes with the comment; blanks around a closing macro's name are allowed.
    EXPECT_EQ(RunCode("// see <<note\nok"), "\nok");
    // The comment is removed before unclosed macros are looked for, so the "<<set" inside it does
    // no harm. $x is undefined and prints nothing, and the blank before "//" stays.
    EXPECT_EQ(RunCode("a<<$x>> // old <<set $y\nb"), "a \nb");
    EXPECT_EQ(RunCode("<<if 1 eq 2>>x<<else >>y<<endif >>"), "y");
    // Only an opener needs a partner; a ">>" on its own is ordinary text.
    EXPECT_EQ(RunCode("a >> b"), "a >> b");
}

TEST_F(PassageTest, ConditionsCompareTextsAndNumbers) {
    Memory::Set("$chapter", "3");
    Memory::Set("$name", "\"Ana\"");
    Memory::Set("$word", "apple");
    struct Case {
        std::string condition;
        bool holds;
    };
    // Clauses are joined from left to right without precedence, and a failing AND ends the
    // condition as false. With $chapter at 3, "eq 1 AND ... OR $chapter eq 3" is false, although
    // the usual precedence would make it true. The ordering words compare numbers, whereas eq and
    // neq compare texts, so 3 and 3.0 differ.
    const std::vector<Case> cases = {
        {"$chapter gt 2", true},
        {"$chapter > 3", false},
        {"$chapter gte 3", true},
        {"$chapter >= 3.5", false},
        {"$chapter lt 10", true},
        {"$chapter < 3", false},
        {"$chapter lte 3", true},
        {"$chapter <= 2", false},
        {"$chapter eq 3", true},
        {"$chapter == 3.0", false}, // eq compares texts
        {"$chapter neq 4", true},
        {"$chapter != 3", false},
        {"$name eq \"Ana\"", true}, // a quoted literal keeps its quotes
        {"$name eq Ana", false},
        {"$undefined eq 0", true}, // empty counts as "0"
        {"$undefined lt 1", true},
        {"%local eq %local", true},                // not a "$" name: taken literally
        {"$chapter eq 3 and $word eq pear", true}, // lower-case and is an ordinary word; extra words lost
        {"$chapter eq 3 AND $word eq apple", true},
        {"$chapter eq 3 AND $word eq pear", false},
        {"$chapter eq 1 OR $word eq apple", true},
        {"$chapter eq 1 AND $word eq apple OR $chapter eq 3", false}, // a failing AND ends it at once
        {"$chapter eq 3 AND $word eq pear OR $chapter eq 3", false},
        {"$chapter eq 1 OR $chapter eq 3 AND $word eq apple", true}, // (A OR B) AND C
        {"$chapter eq 1 OR $chapter eq 3 AND $word eq pear", false},
        {"$chapter eq 1 AND $word eq pear OR $chapter eq 1", false},
    };
    for (const Case& c : cases) {
        const std::string code = "<<if " + c.condition + ">>yes<<else>>no<<endif>>";
        EXPECT_EQ(RunCode(code), c.holds ? "yes" : "no") << c.condition;
    }
}

TEST_F(PassageTest, JoinersAreFoundAsIfEachWereDeletedInTurn) {
    ConditionalScriptNode node;
    Parser3::ParseIfCondition("<<if $a eq 1 AND AND $b eq 2 OR $c eq 3>>", node);
    // The split drops the doubled joiner's text into the second clause, while the joiner list sees
    // both ANDs (deleting the first leaves a blank that starts the second).
    EXPECT_EQ(node._blockOperator, (std::vector<std::string>{"AND", "AND", "AND", "OR"}));
    // A clause is read as its first three words: left, operator, right. The second clause is "AND
    // $b eq 2", so "AND" lands on the left, "$b" becomes the operator and the "2" is lost.
    EXPECT_EQ(node._leftC, (std::vector<std::string>{"$a", "AND", "$c"}));
    EXPECT_EQ(node._operatorC, (std::vector<std::string>{"eq", "$b", "eq"}));
    EXPECT_EQ(node._rightC, (std::vector<std::string>{"1", "eq", "3"}));
}

TEST_F(PassageTest, AConditionOfManyClausesSplitsIntoEveryClause) {
    // A hostile script's 65,536 clauses in one condition (once one pass over the text per clause).
    constexpr std::size_t clauses = 65536;
    std::string condition = "<<if $a eq 0";
    for (std::size_t i = 1; i < clauses; ++i) {
        // Puts an OR before every thousandth clause and varies the right side through 0 to 6, so a
        // shifted or skipped clause shows up in the checks below.
        condition += (i % 1000 == 0 ? " OR $a eq " : " AND $a eq ") + std::to_string(i % 7);
    }
    condition += ">>";
    ConditionalScriptNode node;
    Parser3::ParseIfCondition(condition, node);
    ASSERT_EQ(node._leftC.size(), clauses);
    // There are 65,535 joiners plus the leading "AND", so entry i is the joiner in front of clause
    // i. Entry 1000 is therefore the OR written when i was 1000.
    EXPECT_EQ(node._blockOperator.size(), clauses);
    EXPECT_EQ(node._blockOperator[1000], "OR");
    EXPECT_EQ(node._blockOperator[1001], "AND");
    EXPECT_EQ(node._rightC[clauses - 1], std::to_string((clauses - 1) % 7));
    EXPECT_EQ(node._operatorC[clauses - 1], "eq");
}

TEST_F(PassageTest, BadConditionsFailClearly) {
    // A condition needs a left side, a comparison word and a right side. A lone "$flag" is refused
    // while parsing and is not read as a truth value.
    EXPECT_THROW(Passage::CreatePassage("p", "<<if $flag>>x<<endif>>"), ScriptParseException);
    EXPECT_THROW(Passage::CreatePassage("p", "<<if>>x<<endif>>"), ScriptParseException);
    // The comparison word is checked when the condition runs.
    Passage odd = Passage::CreatePassage("p", "<<if $a is 1>>x<<endif>>");
    try {
        odd.RunLogic();
        FAIL() << "ran";
    } catch (const ScriptParseException& error) {
        EXPECT_NE(
            std::string(error.what()).find("Invalid Parse error. No comparison operator is exists in in."),
            std::string::npos)
            << error.what();
        EXPECT_EQ(error.Line(), 1);
    }
    Memory::Set("$word", "apple");
    // An ordering comparison insists on numbers: "apple" throws here, whereas in the arithmetic of
    // set macros a word counts as 0.
    EXPECT_THROW(RunCode("<<if $word gt 1>>x<<endif>>"), ScriptFormatException);
}

TEST_F(PassageTest, IfElseNestingChoosesOneBranchPerLevel) {
    const std::string code = "<<if $a eq 1>>A1"
                             "<<if $b eq 1>>B1<<else>>B0<<endif>>"
                             "<<else>>A0"
                             "<<if $b eq 1>>b1<<else>>b0<<endif>>"
                             "<<endif>>.";
    struct Case {
        std::string a;
        std::string b;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"1", "1", "A1B1."}, {"1", "0", "A1B0."}, {"0", "1", "A0b1."}, {"0", "0", "A0b0."}};
    // One passage serves all four combinations, so a branch or text kept from an earlier run would
    // show up in the next. With $a at 1 and $b at 0 the run prints "A1", takes the inner else for
    // "B0" and adds the final ".".
    Passage passage = Passage::CreatePassage("nest", code);
    for (const Case& c : cases) {
        Memory::Set("$a", c.a);
        Memory::Set("$b", c.b);
        EXPECT_EQ(passage.RunLogic(), c.text) << c.a << c.b;
    }
}

TEST_F(PassageTest, SetMacrosInTheBranchNotChosenNeverRun) {
    // The set macro in the losing branch is parsed but must not be executed, so $never stays
    // undefined while $chosen gets its value.
    RunCode("<<if 1 eq 2>><<set $never = 1>><<else>><<set $chosen = 1>><<endif>>");
    EXPECT_TRUE(Memory::IsUndefined("$never"));
    EXPECT_EQ(Memory::Get("$chosen", "").Text(), "1");
}

TEST_F(PassageTest, ARerunShowsOnlyTheBranchOfTheLaterRun) {
    // With $x undefined the comparison fails and the read macro prints nothing, which gives
    // "other|". Both macros read Memory again on each run, so setting $x to 1 changes the branch
    // and the text after the bar.
    Passage passage = Passage::CreatePassage("p", "<<if $x eq 1>>one<<else>>other<<endif>>|<<$x>>");
    EXPECT_EQ(passage.RunLogic(), "other|");
    EXPECT_EQ(passage.RunLogic(), "other|");
    Memory::Set("$x", "1");
    EXPECT_EQ(passage.RunLogic(), "one|1");
}

TEST_F(PassageTest, SetMacroWithoutTargetIsAParseError) {
    // Each code lacks one part: the "$" of the target, the "=", the value, or everything. They are
    // refused by CreatePassage, before anything runs.
    for (const char* code : {"<<set x = 1>>", "<<set $x 1>>", "<<set $x = >>", "<<>>"}) {
        EXPECT_THROW(Passage::CreatePassage("p", code), ScriptParseException) << code;
    }
}

TEST_F(PassageTest, DeepNestingIsRefusedNotRecursedInto) {
    std::string code;
    // The "<=" makes one level more than MaxIfDepth. The closing loop uses the same bound, so the
    // blocks balance and the depth is the only reason for the refusal.
    for (int i = 0; i <= Parser3::MaxIfDepth; ++i) {
        code += "<<if 1 eq 1>>";
    }
    for (int i = 0; i <= Parser3::MaxIfDepth; ++i) {
        code += "<<endif>>";
    }
    EXPECT_THROW(Passage::CreatePassage("deep", code), ScriptParseException);

    std::string allowed;
    // Exactly MaxIfDepth levels must still parse and run, so the limit itself is allowed.
    for (int i = 0; i < Parser3::MaxIfDepth; ++i) {
        allowed += "<<if 1 eq 1>>";
    }
    allowed += "core";
    for (int i = 0; i < Parser3::MaxIfDepth; ++i) {
        allowed += "<<endif>>";
    }
    EXPECT_EQ(RunCode(allowed), "core");
}

// Implements nothing but PrintNode, so RunScriptNodes meets a node that is none of the classes it
// knows how to run. The printed name then identifies the node in the error.
class UnknownNode : public IScriptNode {
public:
    std::string PrintNode() const override { return "Mystery"; }
};

TEST_F(PassageTest, AnUnknownNodeClassIsARunTimeError) {
    ScriptNodeList nodes;
    nodes.push_back(std::make_unique<UnknownNode>());
    std::string out;
    try {
        RunScriptNodes(nodes, out);
        FAIL() << "ran";
    } catch (const ScriptParseException& error) {
        // Compares the whole message: nodes run outside a passage have no file, passage name or
        // line to add to it.
        EXPECT_STREQ(error.what(), "Unknown node type in execution: Mystery");
    }
}

TEST_F(PassageTest, DebugTextsDescribeTheNodes) {
    // The closing <<endif>> adds no node of its own, so the text and four macros give four nodes.
    // The set node prints its value as written, blanks included, not as tokens.
    Passage passage = Passage::CreatePassage("p", "hi<<set $a = 1 + $b>><<$a>><<if 1 eq 1>><<endif>>");
    std::vector<std::string> printed;
    for (const auto& node : passage.getNodeChain()) {
        printed.push_back(node->PrintNode());
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"TextNode: hi", "SET Variable: TARGET: $a ~ VALUE: 1 + $b",
                                                 "Read Variable Script Node: $a", "Conditional Node "}));
    // A value that matches no operator prints "ERROR" and does not throw, so printing a damaged
    // token cannot hide the problem being traced.
    EXPECT_EQ(OperatorToken{static_cast<OperatorType>(9)}.printToken(), "ERROR");
}

} // namespace
} // namespace game
