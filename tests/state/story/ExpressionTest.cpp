// The expression language of set and read macros: blanks, tokens, arithmetic and concatenation.
#include "src/state/Memory.h"
#include "src/state/ScriptExpression.h"
#include "src/state/ScriptParseException.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Expressions pass through two stages: ParseTarget turns the text into tokens, and
// EvaluateTargetList works through them from left to right to a single text. Variables are read
// from Memory during evaluation, so a test has to set them first. Broken syntax raises
// ScriptParseException, and a malformed number raises ScriptFormatException.
class ExpressionTest : public testsupport::StateFixture {};

std::string Evaluate(std::string_view expression) {
    return ScriptExpression::EvaluateTargetList(ScriptExpression::ParseTarget(expression));
}

TEST_F(ExpressionTest, ClearSpacesKeepsBlanksInsideQuotesAndAngles) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Blanks are dropped only outside quotes and at angle depth 0. In "<b c> d" the '<' raises the
    // depth to 1 and protects the first blank; the '>' brings it back to 0, so the second blank
    // goes.
    const std::vector<Case> cases = {
        {"$a + 1", "$a+1"},
        {"\"two words\" & $x", "\"two words\"&$x"},
        {"<<set $x = 1>>", "<<set $x = 1>>"},
        {"a > b c", "a>bc"}, // a '>' at depth 0 never goes below 0
        {"<b c> d", "<b c>d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScriptExpression::ClearSpaces(c.in), c.out) << c.in;
    }
    EXPECT_EQ(ScriptExpression::ClearBraces("<<$a>>"), "$a");
    // Removes the first "<<" and the first ">>" wherever they stand, not a matching pair. Here the
    // ">>" after x and the "<<" after y go, and the last ">>" stays.
    EXPECT_EQ(ScriptExpression::ClearBraces("x>>y<<z>>"), "xyz>>");
}

TEST_F(ExpressionTest, TokenisesOperandsAndOperators) {
    struct Case {
        std::string in;
        std::vector<std::string> tokens;
    };
    // Only names starting with "$" become variable tokens. Names starting with "%" or "#" stay
    // literal operands and print without the prefix.
    const std::vector<Case> cases = {
        {"$chapter + 1", {"VARIABLE: $chapter", "ADD", "1"}},
        {"2*3/4-1&x", {"2", "MUL", "3", "DIV", "4", "SUB", "1", "CONCAT", "x"}},
        {"%local", {"%local"}},
        {"#dialog+1", {"#dialog", "ADD", "1"}},
        // Everything from an opening quote on is one literal.
        {"\"a\" & $b", {"\"a\"&$b"}},
        {"$a & \"b c\"", {"VARIABLE: $a", "CONCAT", "\"b c\""}},
        // Operands are taken in runs: a blank outside brackets still joins its two halves, and one
        // inside brackets stays.
        {"$a b + 1", {"VARIABLE: $ab", "ADD", "1"}},
        {"<b c>+1", {"<b c>", "ADD", "1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> printed;
        for (const Token& token : ScriptExpression::ParseTarget(c.in)) {
            printed.push_back(PrintToken(token));
        }
        EXPECT_EQ(printed, c.tokens) << c.in;
    }
}

TEST_F(ExpressionTest, MalformedExpressionsAreParseErrorsQuotingTheText) {
    struct Case {
        std::string in;
        std::string messagePart;
    };
    const std::vector<Case> cases = {
        {"-1", "A Operator can not start a statement"},
        {"1++2", "can not follow another operator"},
        {"$a$b", "A $ can not follow a $"},
        {"x$y", "A $ must follow an operator"},
        {"", "Empty expression"},
        {"   ", "Empty expression"},
        {"1+", "can not end with an operator"},
    };
    for (const Case& c : cases) {
        try {
            ScriptExpression::ParseTarget(c.in);
            ADD_FAILURE() << "accepted: " << c.in;
        } catch (const ScriptParseException& error) {
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
            // The error must quote the input as written, blanks included. For the empty input this
            // check holds trivially, since an empty text is found in any string; the message part
            // above does the work there.
            EXPECT_NE(std::string(error.what()).find(c.in), std::string::npos) << error.what();
        }
    }
}

TEST_F(ExpressionTest, ArithmeticUsesInvariantFloatsWithSevenSignificantDigits) {
    Memory::Set("$ten", "10");
    Memory::Set("$word", "apple");
    Memory::Set("$spaced", " 5");
    Memory::Set("$big", "1,000");
    Memory::Set("$huge", 1e7f); // stored as "1E+07"
    struct Case {
        std::string expression;
        std::string value;
    };
    // Sums are single-precision floats printed with seven significant digits. Above 2^24 such
    // floats are 2 apart, so 16777216 + 1 stays 16777216 and prints as 1.677722E+07. A lone
    // operand takes no part in arithmetic and comes back as it is, quotes included.
    const std::vector<Case> cases = {
        {"10 / 4", "2.5"},
        {"1 / 3", "0.3333333"},
        {"2 + 2", "4"},
        {"$ten * 1.5", "15"},
        {"$undefined + 1", "1"}, // undefined reads as "" and counts as 0
        {"$word + 1", "1"},      // a word counts as 0
        {"true + 1", "1"},
        {"$spaced + 1", "1"}, // a leading blank is not a digit: 0
        {"$big + 1", "1001"}, // thousands separators parse
        {"0.1 + 0.2", "0.3"},
        {"1 - 3", "-2"},
        {"2 - 3 * 4", "-4"}, // strictly left to right: (2 - 3) * 4
        {"16777216 + 1", "1.677722E+07"},
        {"$huge / 1000", "10000"}, // the store's exponent form reads back
        {"$ten", "10"},
        {"\"quoted\"", "\"quoted\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Evaluate(c.expression), c.value) << c.expression;
    }
}

TEST_F(ExpressionTest, NumberLookingTextThatDoesNotParseIsAFormatError) {
    // Text that starts like a number has to parse in full, so "12abc" throws, while "apple" in the
    // test above merely counts as 0. A lone "-" belongs to the number-like texts too.
    for (const char* expression : {"12abc + 1", "1 + 3x", "1 + 1.2.3"}) {
        EXPECT_THROW(Evaluate(expression), ScriptFormatException) << expression;
    }
    Memory::Set("$minus", "-");
    EXPECT_THROW(Evaluate("$minus + 1"), ScriptFormatException);
}

TEST_F(ExpressionTest, ConcatenationAlwaysYieldsOneQuotedText) {
    Memory::Set("$chapter", "3");
    Memory::Set("$quoted", "\"in quotes\"");
    Memory::Set("$lone", "\"");
    struct Case {
        std::string expression;
        std::string value;
    };
    // Each operand loses its surrounding quotes, the texts are joined, and one new pair goes round
    // the whole. Operators still run from left to right: 1 + 1 & 2 first gives 2, then joins "2"
    // and "2" to "22" in quotes.
    const std::vector<Case> cases = {
        {"$chapter & \" apples\"", "\"3 apples\""},
        {"$quoted & $chapter", "\"in quotes3\""},
        {"a & b & c", "\"abc\""},
        {"$lone & x", "\"\"x\""}, // a lone quote is not a quoted text and stays
        {"1 + 1 & 2", "\"22\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Evaluate(c.expression), c.value) << c.expression;
    }
}

} // namespace
} // namespace game
