// A condition on a script variable: each comparison on both sides of its boundary, the variable on
// the left, and a "$" value read once and kept.
#include "src/state/SetOnConditional.h"
#include "src/state/Memory.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

namespace {

using game::Memory;
using Item = game::SetOnConditional::ConditionalItem;
using Eval = Item::Evaluator;

// Needs no scene, since a condition reads script variables alone.
class SetOnConditionalTest : public testsupport::StateFixture {};

TEST_F(SetOnConditionalTest, EachComparisonAtItsBoundary) {
    Memory::Set("$x", "3");
    struct Case {
        Eval eval;
        const char* value;
        bool holds;
    };
    // Equality compares text, so "3" and "3.0" differ, while the ordering comparisons use numbers
    // and find them equal. A text such as "abc" counts as 0 there: 3 < 0 fails and 3 >= 0 holds.
    const Case cases[] = {
        {Eval::EQ, "3", true},    {Eval::EQ, "3.0", false}, {Eval::NEQ, "3", false}, {Eval::NEQ, "4", true},
        {Eval::LT, "3", false},   {Eval::LT, "4", true},    {Eval::LTE, "3", true},  {Eval::LTE, "3.0", true},
        {Eval::LTE, "2", false},  {Eval::LTE, "4", true},   {Eval::GT, "3", false},  {Eval::GT, "2", true},
        {Eval::GTE, "3", true},   {Eval::GTE, "4", false},  {Eval::GTE, "2", true},  {Eval::LT, "abc", false},
        {Eval::GTE, "abc", true},
    };
    for (const Case& c : cases) {
        Item item{"$x", c.eval, c.value};
        EXPECT_EQ(item.EvaluatesTo(), c.holds) << "$x = 3, eval " << static_cast<int>(c.eval) << ", " << c.value;
    }
}

TEST_F(SetOnConditionalTest, AVariableValueIsReadOnceAndKept) {
    Memory::Set("$x", "3");
    Memory::Set("$limit", "3");
    Item item{"$x", Eval::LTE, "$limit"};
    EXPECT_TRUE(item.EvaluatesTo());
    // The first evaluation replaces "$limit" in the item with the value it found. Read again, the
    // new limit would give 3 <= 1 and fail.
    EXPECT_EQ(item.value, "3");
    Memory::Set("$limit", "1");
    EXPECT_TRUE(item.EvaluatesTo()) << "the value read first stays";

    Item undefined{"$nothing", Eval::GTE, "0"};
    EXPECT_TRUE(undefined.EvaluatesTo()) << "an undefined variable counts 0";
    // With the variable counted as 0, 0 >= 0 held above, while 0 > 0 does not.
    undefined.eval = Eval::GT;
    EXPECT_FALSE(undefined.EvaluatesTo());
}

} // namespace
