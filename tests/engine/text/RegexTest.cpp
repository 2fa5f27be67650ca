/*
 * Pins the behaviour of the Regex wrapper by running small patterns on texts with known answers.
 * Patterns that should compile go through Compiled, and Texts turns match lists into plain strings
 * that compare in one step. Failures arrive as a status with an error text, so the tests read
 * those instead of catching exceptions.
 */
#include "engine/text/Regex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace engine {
namespace {

// Uses EXPECT because ASSERT needs a void function. After a failed compile the test is marked
// failed but carries on with whatever value the result holds.
Regex Compiled(std::string_view pattern, const RegexOptions& options = {}) {
    RegexResult<Regex> result = Regex::Compile(pattern, options);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.value;
}

// Picks one group out of each match, 0 being the whole match, and copies it into an owned string.
std::vector<std::string> Texts(const RegexResult<std::vector<RegexMatch>>& matches, std::size_t group = 0) {
    std::vector<std::string> out;
    for (const RegexMatch& match : matches.value) {
        out.emplace_back(match.Group(group));
    }
    return out;
}

TEST(RegexTest, CompileErrorsAreResultsNamingTheOffset) {
    // One pattern for each kind of mistake: unclosed group, stray close, reversed range, reversed
    // repeat count, trailing backslash.
    for (const char* bad : {"(", "a)", "[z-a]", "a{3,1}", "\\"}) {
        RegexResult<Regex> result = Regex::Compile(bad);
        EXPECT_EQ(result.status, RegexStatus::Error) << bad;
        EXPECT_NE(result.error.find("offset"), std::string::npos) << result.error;
        EXPECT_FALSE(result.value.IsCompiled());
    }
    // A default-constructed Regex may be searched: it reports Error.
    Regex empty;
    EXPECT_EQ(empty.Search("x").Status(), RegexStatus::Error);
}

TEST(RegexTest, ShortestMatchGroupsStopAtTheFirstCloseAndNeverCrossALineFeed) {
    const Regex macro = Compiled("<<(.*?)>>");
    EXPECT_EQ(Texts(macro.FindAll("a<<set $x = 1>>b<<$x>>"), 1),
              (std::vector<std::string>{"set $x = 1", "$x"}));
    // The open "<<" on the first line has no close on its line, so the next "<<" begins the match.
    EXPECT_EQ(Texts(macro.FindAll("<<a\nb<<c>>")), (std::vector<std::string>{"<<c>>"}));
    // The match starts at the leftmost "<<", the group takes "<a", and the first ">>" ends it,
    // leaving one ">" over.
    EXPECT_EQ(Texts(macro.FindAll("<<<a>>>")), (std::vector<std::string>{"<<<a>>"}));
    // A carriage return is an ordinary character to the dot.
    EXPECT_EQ(Texts(macro.FindAll("<<a\r>>")), (std::vector<std::string>{"<<a\r>>"}));

    // Group 1 is lazy and stops at the first "=", keeping the space before it. Group 2 is greedy
    // and runs to the end of the line, closing brackets included.
    const Regex set = Compiled("set.*?(\\$.*?)=(.*)");
    RegexMatch match = set.Search("<<set $gold = $gold + 5>>");
    ASSERT_TRUE(match);
    EXPECT_EQ(match.Group(1), "$gold ");
    EXPECT_EQ(match.Group(2), " $gold + 5>>");
}

TEST(RegexTest, LookBehindAndLookAheadLeaveTheDelimitersOutside) {
    // Look-around consumes nothing, so the "@" that closes "hello" also opens " and ", which
    // therefore counts as a match.
    const Regex key = Compiled("(?<=@)(.*?)(?=@)");
    EXPECT_EQ(Texts(key.FindAll("say @hello@ and @bye@")),
              (std::vector<std::string>{"hello", " and ", "bye"}));
    RegexMatch match = key.Search("x@k\xE3\x81\x82@");
    ASSERT_TRUE(match);
    EXPECT_EQ(match.Begin(), 2u);
    EXPECT_EQ(match.Group(), "k\xE3\x81\x82");
}

TEST(RegexTest, MatchIsWholeTextSearchFindsAnywhere) {
    const Regex digits = Compiled("[0-9]+");
    EXPECT_TRUE(digits.Match("123"));
    EXPECT_FALSE(digits.Match("123a"));
    EXPECT_EQ(digits.Search("ab 42 7").Group(), "42");
    // Offset 5 is the space after "42", so only "7" is left to find.
    EXPECT_EQ(digits.Search("ab 42 7", 5).Group(), "7");
    // A start beyond the end of the text is no match, not an error.
    EXPECT_EQ(digits.Search("ab", 10).Status(), RegexStatus::NoMatch);
    const Regex optional = Compiled("(a)|(b)");
    RegexMatch match = optional.Search("b");
    // A group that took no part reads as empty text, so only Matched tells it from one that
    // matched nothing.
    EXPECT_FALSE(match.Matched(1));
    EXPECT_TRUE(match.Matched(2));
    EXPECT_EQ(match.Group(1), "");
    EXPECT_EQ(optional.CaptureCount(), 2u);
}

TEST(RegexTest, DotMatchesWholeCharactersAndSkipsInvalidBytes) {
    EXPECT_EQ(Compiled("^.$").Match("\xE3\x81\x82").Status(), RegexStatus::Ok);
    // Broken UTF-8 does not fail the search: the bad byte just matches nothing.
    const Regex word = Compiled("[a-z]+");
    // The literal is split because "c" and "d" are hex digits and would be read as part of the
    // \xFF escape.
    EXPECT_EQ(Texts(word.FindAll("ab\xFF"
                                 "cd")),
              (std::vector<std::string>{"ab", "cd"}));
}

TEST(RegexTest, EmptyMatchesAdvanceOneCharacter) {
    const Regex empty = Compiled("x*");
    // Empty matches fall at bytes 0, 1 and 4. Stepping by bytes would give five, two of them
    // inside the kana.
    EXPECT_EQ(Texts(empty.FindAll("a\xE3\x81\x82")), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(empty.ReplaceAll("ab", "-").value, "-a-b-");
}

TEST(RegexTest, ReplaceAllExpandsGroupReferences) {
    const Regex pair = Compiled("(\\w+)=(\\w+)");
    EXPECT_EQ(pair.ReplaceAll("a=1 b=2", "$2:$1").value, "1:a 2:b");
    // The braces end the group number, so the 0 is literal text, and "$$" gives one dollar sign.
    EXPECT_EQ(pair.ReplaceAll("a=1", "${1}0$$").value, "a0$");
    // A reference to a group the pattern does not have expands to nothing.
    EXPECT_EQ(pair.ReplaceAll("a=1", "$9").value, "");
    const Regex comment = Compiled("//.*");
    EXPECT_EQ(comment.ReplaceAll("hi // note\nnext // more", "").value, "hi \nnext ");
    const Regex at = Compiled("@(.*?)@");
    RegexResult<std::string> replaced =
        at.ReplaceAll("@a@ and @bb@", [](const RegexMatch& m) { return std::to_string(m.Group(1).size()); });
    EXPECT_EQ(replaced.value, "1 and 2");
}

TEST(RegexTest, SplitKeepsEmptySegments) {
    const Regex comma = Compiled(",");
    // The trailing comma yields a last empty segment.
    EXPECT_EQ(comma.Split("a,,b,").value, (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(comma.Split("none").value, (std::vector<std::string>{"none"}));
}

TEST(RegexTest, CatastrophicBacktrackingFailsWithinTheLimit) {
    // The nested repeats can divide the run of "a" in exponentially many ways, and the final "b"
    // makes every one of them fail.
    const Regex nested = Compiled("^(a+)+$");
    const std::string subject = std::string(5000, 'a') + "b";
    const auto start = std::chrono::steady_clock::now();
    RegexMatch match = nested.Search(subject);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(match.Status(), RegexStatus::LimitExceeded) << match.Error();
    EXPECT_FALSE(match.Error().empty());
    // A generous bound: without limits this pattern would run for longer than the universe has existed.
    EXPECT_LT(elapsed, std::chrono::seconds(20));

    RegexResult<std::vector<RegexMatch>> all = nested.FindAll(subject);
    EXPECT_EQ(all.status, RegexStatus::LimitExceeded);
    EXPECT_FALSE(nested.ReplaceAll(subject, "").Ok());
}

TEST(RegexTest, OptionsChangeCaseAndLineHandling) {
    RegexOptions caseless;
    caseless.caseless = true;
    EXPECT_TRUE(Compiled("true", caseless).Match("TRUE"));
    RegexOptions dotAll;
    dotAll.dotAll = true;
    EXPECT_TRUE(Compiled("a.b", dotAll).Match("a\nb"));
    EXPECT_FALSE(Compiled("a.b").Match("a\nb"));
    RegexOptions multiline;
    multiline.multiline = true;
    // The caret now also matches after a line feed, hence one letter from each line.
    EXPECT_EQ(Texts(Compiled("^\\w", multiline).FindAll("ab\ncd")), (std::vector<std::string>{"a", "c"}));
}

} // namespace
} // namespace engine
