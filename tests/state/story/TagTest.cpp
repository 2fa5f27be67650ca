// The markup tag matcher: row order, the three matcher kinds, skipping unknown tags, field splitting.
#include "src/state/Tag.h"
#include "src/state/Memory.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace game {
namespace {

// The shared fixture supplies the log that one test counts lines in.
class TagTest : public testsupport::StateFixture {};

// Takes the matcher kind before the closing handler, while the Tag constructor wants it last. All
// of them are strings, so a swap would compile. The opening handler is made from the identifier:
// "end" gives "Onend".
std::shared_ptr<const Tag> Row(std::string_view id, std::string_view kind, std::string_view onClose = {}) {
    return std::make_shared<Tag>(id, "On" + std::string(id), onClose, kind);
}

TEST_F(TagTest, MatcherKindsTable) {
    struct Case {
        std::string_view kind;
        std::string id;
        std::string text;
        TagResponse response;
    };
    // STANDARD wants the whole tag to match, so "<end now>" fails. PARAMETERIZED looks only at how
    // an opening tag begins, which is why "set" also accepts "<settings>", yet it wants the
    // closing form exact: a blank before the ">" is enough to refuse it. TOKEN needs the final ">"
    // and knows no closing form.
    const std::vector<Case> cases = {
        {TagValidation::STANDARD, "end", "<end>", TagResponse::VALID},
        {TagValidation::STANDARD, "end", "</end>", TagResponse::VALID_END},
        {TagValidation::STANDARD, "end", "<end now>", TagResponse::INVALID},
        {TagValidation::STANDARD, "end", "<endDialog>", TagResponse::INVALID},
        {TagValidation::PARAMETERIZED, "color", "<color=255,0,0>", TagResponse::VALID},
        {TagValidation::PARAMETERIZED, "color", "<color>", TagResponse::VALID},
        {TagValidation::PARAMETERIZED, "color", "</color>", TagResponse::VALID_END},
        {TagValidation::PARAMETERIZED, "color", "</color >", TagResponse::INVALID},
        {TagValidation::PARAMETERIZED, "color", "<colo>", TagResponse::INVALID},
        {TagValidation::PARAMETERIZED, "set", "<settings>", TagResponse::VALID},
        {TagValidation::TOKEN, "$", "<$name>", TagResponse::VALID},
        {TagValidation::TOKEN, "$", "</$>", TagResponse::INVALID},
        {TagValidation::TOKEN, "$", "<$", TagResponse::INVALID},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Row(c.id, c.kind)->Valid(c.text), c.response) << c.kind << " " << c.id << " " << c.text;
    }
}

TEST_F(TagTest, AnUnknownMatcherNameLogsAndAccepts) {
    // "<y>" has nothing to do with the identifier "x", so the acceptance comes from the fallback
    // and not from a match.
    EXPECT_EQ(Row("x", "CheckNothing")->Valid("<y>"), TagResponse::VALID);
    EXPECT_EQ(log.Count("--- NO VALID CALL FOR CheckNothing"), 1);
}

TEST_F(TagTest, LongerIdentifiersAreTriedFirst) {
    // The shorter identifier stands first on purpose, and the empty row in the middle checks that
    // sorting copes with null.
    TagTable table = {Row("set", TagValidation::PARAMETERIZED), nullptr,
                      Row("setText", TagValidation::PARAMETERIZED)};
    struct Case {
        std::string text;
        std::string row;
    };
    // "<setText a=b>" also begins with "<set", so trying the short row first would give it to the
    // wrong tag. "<settings>" is refused by "setText" and falls through to "set". The table is
    // shared by the cases, so later ones meet it already sorted.
    for (const Case& c :
         std::vector<Case>{{"<setText a=b>", "setText"}, {"<set $x=1>", "set"}, {"<settings>", "set"}}) {
        std::size_t index = 0;
        TagCheckResult result;
        ASSERT_TRUE(Tag::CheckTags(table, index, c.text, result)) << c.text;
        ASSERT_TRUE(result.CheckedTag) << c.text;
        EXPECT_EQ(result.CheckedTag->Identifier, c.row) << c.text;
        // The index is left on the closing ">", not behind it. A caller's loop must take the last
        // step itself.
        EXPECT_EQ(index, c.text.size() - 1) << c.text;
    }
    // Sorted in place: longest first, the empty row last.
    EXPECT_EQ(table[0]->Identifier, "setText");
    EXPECT_EQ(table[2], nullptr);
}

TEST_F(TagTest, CheckTagsWalksOneTagAtTheIndex) {
    TagTable table = {Row("end", TagValidation::STANDARD, "OffEnd"),
                      Row("color", TagValidation::PARAMETERIZED)};
    struct Case {
        std::string text;
        std::size_t index;
        bool found;
        TagResponse response;
        std::string tagString;
        std::size_t indexAfter;
    };
    // A true return with INVALID means an unknown tag was stepped over. A false return means no
    // tag was found: the index stays put and TagString holds the rest of the text. In
    // "ab<pause>cd" the "<" is at 2 and the ">" at 8, so the index ends at 8. A start beyond the
    // end of the text gives an empty string and no exception.
    const std::vector<Case> cases = {
        {"ab<pause>cd", 2, true, TagResponse::INVALID, "<pause>", 8},
        {"x <color=1,2,3>y", 2, true, TagResponse::VALID, "<color=1,2,3>", 14},
        {"</end> more>", 0, true, TagResponse::VALID_END, "</end>", 5},
        {"x < y", 2, false, TagResponse::INVALID, "< y", 2},
        {"<", 0, false, TagResponse::INVALID, "<", 0},
        {"ab<", 2, false, TagResponse::INVALID, "<", 2},
        {"<a <b>", 0, true, TagResponse::INVALID, "<a <b>", 5},                      // consumed whole
        {"<say text=\"a>b\">", 0, true, TagResponse::INVALID, "<say text=\"a>", 12}, // cut at the first ">"
        {"abc", 10, false, TagResponse::INVALID, "", 10},
    };
    for (const Case& c : cases) {
        std::size_t index = c.index;
        TagCheckResult result;
        EXPECT_EQ(Tag::CheckTags(table, index, c.text, result), c.found) << c.text;
        EXPECT_EQ(result.Response, c.response) << c.text;
        EXPECT_EQ(result.TagString, c.tagString) << c.text;
        EXPECT_EQ(index, c.indexAfter) << c.text;
        // No row is handed out unless one accepted the tag, so callers must test CheckedTag before
        // using it.
        if (c.response == TagResponse::INVALID) {
            EXPECT_EQ(result.CheckedTag, nullptr) << c.text;
        }
    }
}

TEST_F(TagTest, AnEmptyTableOnlySkipsTagsThatCloseBeforeTheNextOpen) {
    TagTable empty;
    struct Case {
        std::string text;
        bool found;
        std::size_t indexAfter;
    };
    // With no rows, "<a>" is stepped over when no other "<" follows, and "<a <b>" is taken in one
    // piece up to the ">" at 5. Where nothing is skipped, the index must stay at 0.
    const std::vector<Case> cases = {
        {"<a>", true, 2},
        {"<a> <b", false, 0}, // its ">" comes before the next "<"
        {"<a <b>", true, 5},
        {"<a", false, 0},
    };
    for (const Case& c : cases) {
        std::size_t index = 0;
        TagCheckResult result;
        EXPECT_EQ(Tag::CheckTags(empty, index, c.text, result), c.found) << c.text;
        EXPECT_EQ(index, c.indexAfter) << c.text;
    }
}

TEST_F(TagTest, FieldsSplitIntoBareWordsAndPairs) {
    struct Case {
        std::string id;
        std::string text;
        std::vector<std::string> components;
        std::map<std::string, std::string> evaluated;
    };
    // A word equal to the row's identifier is dropped wherever it stands: "<say  x say>" loses
    // both and keeps the empty word and "x". Quotes hold blanks together and are removed from the
    // value, and an unclosed quote runs to the end of the tag without its ">". In "a=1=2" what
    // follows the second "=" is lost.
    const std::vector<Case> cases = {
        {"playSound",
         "<playSound name=door volume=0.5 loop>",
         {"loop"},
         {{"name", "door"}, {"volume", "0.5"}}},
        {"glyph", "<glyph setup path=a numGlyphs=5>", {"setup"}, {{"path", "a"}, {"numGlyphs", "5"}}},
        {"sendMessage",
         "<sendMessage target=Door message=\"two words\">",
         {},
         {{"target", "Door"}, {"message", "two words"}}},
        {"say", "<say text=\"never closes and more>", {}, {{"text", "never closes and more"}}},
        {"say", "<say a=1=2 b=>", {}, {{"a", "1"}, {"b", ""}}},
        {"say", "<say  x say>", {"", "x"}, {}},                  // two blanks give an empty word
        {"say", "<say k=first k=second>", {}, {{"k", "first"}}}, // a repeated key keeps its first value
        {"say", "<say q=\"\">", {}, {{"q", ""}}},
        {"say", "<>", {""}, {}},
    };
    for (const Case& c : cases) {
        const TagFieldResult fields = Tag(c.id, "On").GetFieldsFromTag(c.text);
        EXPECT_EQ(fields.Components, c.components) << c.text;
        // Copied into an ordered map so that the comparison does not depend on the order of the
        // pairs in Evaluated.
        const std::map<std::string, std::string> evaluated(fields.Evaluated.begin(), fields.Evaluated.end());
        EXPECT_EQ(evaluated, c.evaluated) << c.text;
    }
}

TEST_F(TagTest, FieldValuesReadAsNumbersAndVariables) {
    // Stored with its quotes, so that the check on "target" below can see them being removed.
    Memory::Set("$door", "\"Front Door\"");
    Memory::Set("$count", "3");
    const TagFieldResult fields =
        Tag("move", "Move").GetFieldsFromTag("<move x=12.5 y=abc target=$door n=$count plain=$ raw=a$b>");
    EXPECT_FLOAT_EQ(fields.Float("x", 1), 12.5f);
    EXPECT_FLOAT_EQ(fields.Float("y", 7), 0.0f); // present but no number: 0, not the default
    // There is no z in the tag, and only then does the caller's default count.
    EXPECT_FLOAT_EQ(fields.Float("z", 7), 7.0f);
    // "12.5" is not a whole number, so the result is 0: neither 12 nor the default 1.
    EXPECT_EQ(fields.Int("x", 1), 0);
    EXPECT_EQ(fields.Resolved("target"), "Front Door"); // one pair of quotes removed
    EXPECT_EQ(fields.Resolved("n"), "3");
    // Text returns the field as written, while Resolved looks the variable up.
    EXPECT_EQ(fields.Text("target"), "$door");
    // Only a leading "$" makes a value a variable, so one in the middle is plain text. A lone "$"
    // does count as a variable, one without a value.
    EXPECT_EQ(fields.Resolved("raw"), "a$b");
    EXPECT_EQ(fields.Resolved("plain"), Memory::UNDEFINED_STRING);
    EXPECT_EQ(fields.Resolved("missing", "fallback"), "fallback");
    EXPECT_EQ(TagFieldResult::ResolveValue("$undefined"), Memory::UNDEFINED_STRING);
    // A variable set to an empty string resolves to that empty string and not to the undefined
    // marker, so set but blank differs from unset.
    Memory::Set("$blank", "");
    EXPECT_EQ(TagFieldResult::ResolveValue("$blank"), "");
}

TEST_F(TagTest, ResultFieldsUseTheAcceptingRow) {
    TagTable table = {Row("playSound", TagValidation::PARAMETERIZED)};
    std::size_t index = 0;
    TagCheckResult result;
    // The text goes on after the tag, so TagString must end at the ">".
    ASSERT_TRUE(Tag::CheckTags(table, index, "<playSound name=a playSound>rest", result));
    EXPECT_EQ(result.TagString, "<playSound name=a playSound>");
    // The second "playSound" is dropped only if Fields splits with the identifier of the row that
    // accepted the tag.
    EXPECT_TRUE(result.Fields().Components.empty());
    EXPECT_EQ(result.Fields().Text("name"), "a");
}

TEST_F(TagTest, SingleParametersSplitAtCommas) {
    // The value runs from the "=" to the ">" and is cut at the commas.
    EXPECT_EQ(Tag::GetSingleParameterFromTag("<color=255,0,0>"), (std::vector<std::string>{"255", "0", "0"}));
    EXPECT_EQ(Tag::GetSingleParameterFromTag("<kerning=2>"), (std::vector<std::string>{"2"}));
    // Without a "=" the split starts at the beginning of the tag, so the "<" stays in the first
    // part.
    EXPECT_EQ(Tag::GetSingleParameterFromTag("<a,b>"), (std::vector<std::string>{"<a", "b"}));
    // An empty value gives one empty string, not an empty list, so the first element can be read
    // here and for the empty text below.
    EXPECT_EQ(Tag::GetSingleParameterFromTag("<c=>"), (std::vector<std::string>{""}));
    EXPECT_EQ(Tag::GetSingleParameterFromTag(""), (std::vector<std::string>{""}));
    EXPECT_EQ(Tag::SplitParameters("1,,2"), (std::vector<std::string>{"1", "", "2"}));
}

TEST_F(TagTest, WalkingHostileTextAlwaysMovesOnAndNeverThrows) {
    // Holds all three matcher kinds, two identifiers with a common beginning and an empty row. The
    // same table is used throughout, so the walk mostly meets it in sorted order.
    TagTable table = {Row("set", TagValidation::PARAMETERIZED), Row("setText", TagValidation::PARAMETERIZED),
                      Row("end", TagValidation::STANDARD), Row("$", TagValidation::TOKEN), nullptr};
    // The pieces are whole delimiters and identifiers, because random single bytes would seldom
    // form anything a row accepts.
    const std::vector<std::string> alphabet = {"<", ">",  "</", "set", "end", "$",
                                               "=", "\"", " ",  "a",   "\xFF"};
    std::mt19937 random(5150);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int iteration = 0; iteration < 2000; ++iteration) {
        std::string text;
        for (int n = 0; n < 30; ++n) {
            text += alphabet[pick(random)];
        }
        // Walk as the typewriter does: at each "<" ask the matcher, then step past the index.
        for (std::size_t index = 0; index < text.size(); ++index) {
            if (text[index] != '<') {
                continue;
            }
            const std::size_t before = index;
            TagCheckResult result;
            // True also covers unknown tags, for which no row is set, so the Fields call in this
            // branch must work without one.
            if (Tag::CheckTags(table, index, text, result)) {
                ASSERT_GE(index, before);
                ASSERT_LT(index, text.size());
                ASSERT_EQ(text[index], '>');
                // TagString has to be exactly the stretch walked over. For "<a>" at 0 the index
                // ends at 2, and substr(0, 3) is the whole tag.
                ASSERT_EQ(text.substr(before, index - before + 1), result.TagString);
                (void)result.Fields();
                (void)Tag::GetSingleParameterFromTag(result.TagString);
            } else {
                // On a refusal the index is unchanged, and the loop's own increment is what gets
                // the walk past this "<".
                ASSERT_EQ(index, before);
            }
        }
    }
}

} // namespace
} // namespace game
