// The interpreter finds macros, set-macro targets and comments with linear scans; these tests hold
// each scan to the regular expression it stands for, over many random texts.
#include "engine/text/Regex.h"
#include "src/state/Parser3.h"
#include "src/state/ScriptExpression.h"
#include "src/state/ScriptNode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace game {
namespace {

// Random text over the characters the patterns care about, with some multi-byte UTF-8 between them.
std::string RandomText(std::mt19937& random, std::size_t maxLength) {
    // Whole tokens such as "<<" and "set" are entries of their own, so they turn up often enough
    // to form macros. The multi-byte character is one entry as well, so it is never cut in half.
    // Lengths count entries, not bytes: 40 picks can make up to 120 bytes.
    static const std::vector<std::string> alphabet = {"<", ">", "<<",  ">>", "\n", "\r",           " ", "a",
                                                      "$", "=", "set", "/",  "//", "\xE3\x81\x82", "x"};
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) {
        text += alphabet[pick(random)];
    }
    return text;
}

engine::Regex Compile(std::string_view pattern) {
    engine::RegexResult<engine::Regex> compiled = engine::Regex::Compile(pattern);
    // ASSERT macros need a function returning void, so a pattern that fails to compile is reported
    // here and the function still returns.
    EXPECT_TRUE(compiled.Ok()) << compiled.error;
    return compiled.value;
}

TEST(MacroScanTest, FirstPassFindsWhatTheMacroPatternFinds) {
    const engine::Regex macro = Compile("<<(.*?)>>");
    // A fixed seed makes every run with the same standard library produce the same texts, so a
    // failure can be repeated.
    std::mt19937 random(20261226);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const std::string code = RandomText(random, 40);
        std::vector<std::pair<std::size_t, std::size_t>> expected;
        for (const engine::RegexMatch& match : macro.FindAll(code).value) {
            expected.emplace_back(match.Begin(), match.End());
        }
        // Positions are byte offsets with the end one past the closing ">>", the same form as
        // Begin() and End() of a match. Comparing whole lists also checks order and count.
        const std::vector<std::pair<std::size_t, std::size_t>> found = Parser3::FindMacros(code);
        ASSERT_EQ(found, expected) << "code: " << code;
    }
}

TEST(MacroScanTest, SetMacroMatchEqualsTheSetPattern) {
    // The target runs from a "$" to the next "=", and the value is the rest of the line. From "set
    // $a=1=2" come the target "$a" and the value "1=2".
    const engine::Regex set = Compile("set.*?(\\$.*?)=(.*)");
    std::mt19937 random(7);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const std::string text = RandomText(random, 30);
        const engine::RegexMatch match = set.Search(text);
        const ScriptExpression::SetMacroMatch scan = ScriptExpression::MatchSetMacro(text);
        ASSERT_EQ(scan.matched, static_cast<bool>(match)) << "text: " << text;
        if (scan.matched) {
            ASSERT_EQ(scan.target, match.Group(1)) << "text: " << text;
            ASSERT_EQ(scan.value, match.Group(2)) << "text: " << text;
        }
    }
}

TEST(MacroScanTest, CommentRemovalEqualsRemovingTheCommentPattern) {
    // The dot does not match a line feed, so a comment ends before it and the line break survives:
    // "a//b\nc" becomes "a\nc".
    const engine::Regex comment = Compile("//.*");
    std::mt19937 random(99);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const std::string text = RandomText(random, 30);
        ASSERT_EQ(TextScriptNode::RemoveComments(text), comment.ReplaceAll(text, "").value)
            << "text: " << text;
    }
}

TEST(MacroScanTest, LongLinesOfOpenersStayLinear) {
    // 100,000 "<" whose only ">>" lies past the line's end: the scan must not restart at every "<<".
    const std::string code = std::string(100000, '<') + "\n>>";
    EXPECT_TRUE(Parser3::FindMacros(code).empty());
    // The macro begins at the first "<<", not at the one nearest to the ">>", so the whole text is
    // a single match.
    const std::string many = std::string(100000, '<') + "x>>";
    EXPECT_EQ(Parser3::FindMacros(many),
              (std::vector<std::pair<std::size_t, std::size_t>>{{0, many.size()}}));
    // Every "$" could start a target but no "=" follows, so a scan that tried each one to the end
    // would take quadratic time.
    const std::string dollars = "set" + std::string(100000, '$');
    EXPECT_FALSE(ScriptExpression::MatchSetMacro(dollars).matched);
}

} // namespace
} // namespace game
