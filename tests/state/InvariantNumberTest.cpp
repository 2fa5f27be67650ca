/*
 * Pins down the number texts of the saved state in both directions, independent of the system's
 * locale. FormatFloat writes at most seven significant digits, and ParseFloat and ParseInt read
 * those texts back together with looser hand-written forms. ParseInteger is the strict reader for
 * plain whole numbers. Text that a reader refuses gives an empty optional, not an exception or a
 * zero.
 */
#include "src/state/InvariantNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using game::InvariantNumber;

// Rounding to seven digits turns 123456789 into 1.234568E+08 and hides the float error of 0.1 +
// 0.2. The exponent form starts at 1E+07 and below 0.00001, so 9999999 and 0.00001 are still
// written plainly. Negative zero loses its sign.
TEST(InvariantNumberTest, FormatsFloatsAsTheGameStoresThem) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},
        {2.5f, "2.5"},
        {0.05f, "0.05"},
        {-3.25f, "-3.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {10000000.0f, "1E+07"},
        {9999999.0f, "9999999"},
        {123456789.0f, "1.234568E+08"},
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.3333333"},
        {0.00001f, "0.00001"},
        {0.000001f, "1E-06"},
        {-0.0000025f, "-2.5E-06"},
        {16777216.0f, "1.677722E+07"},
        {100.0f, "100"},
        {0.8f, "0.8"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::FormatFloat(c.value), c.text) << "value " << c.value;
    }
}

// Blanks may surround the number, and one sign may stand before or after it, but not both. Commas
// are accepted between digits before the decimal point only: "1,000.5" is 1000.5, while ",5" and
// "1.5,0" are refused. A finite text too large for a float is refused and does not become
// infinity.
TEST(InvariantNumberTest, ParsesTheNumberStyle) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"7", 7.0f},
        {" 7 ", 7.0f},
        {"\t-2.5\r\n", -2.5f},
        {"+3", 3.0f},
        {"3-", -3.0f},
        {"1,000", 1000.0f},
        {"1,000.5", 1000.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"", std::nullopt},
        {" ", std::nullopt},
        {".", std::nullopt},
        {",5", std::nullopt},
        {"1.5,0", std::nullopt},
        // The exponent forms the writer makes, in either case, with the number style around them.
        {"1E+07", 1e7f},
        {"1e+07", 1e7f},
        {" -2.5E-06 ", -2.5e-6f},
        {"1.234568E+08", 123456800.0f},
        {"1e5", 1e5f},
        {"1E+07-", -1e7f},
        {"1E+99999999999", std::nullopt},
        {"1E", std::nullopt},
        {"1E+", std::nullopt},
        {"E+07", std::nullopt},
        {"1E+07.5", std::nullopt},
        {"1E+0 7", std::nullopt},
        {"Infinity", std::numeric_limits<float>::infinity()},
        {"-infinity", -std::numeric_limits<float>::infinity()},
        {"infinite", std::nullopt},
        {"0x10", std::nullopt},
        {"(5)", std::nullopt},
        {"$5", std::nullopt},
        {"- 5", std::nullopt},
        {"-5-", std::nullopt},
        {"five", std::nullopt},
        {"1000000000000000000000000000000000000000000", std::nullopt},
    };
    for (const auto& c : cases) {
        // The comparison is exact, so the parser must hit the nearest float and not merely come
        // close.
        EXPECT_EQ(InvariantNumber::ParseFloat(c.text), c.value) << "text '" << c.text << "'";
    }
}

// The exponent is applied before the fraction is judged: "2.5E+01" is 25, but "2.5E+00" is
// refused. The largest int becomes 2147483648 as a float and is written as "2.147484E+09", which
// lies just above the range; that text is read back as the limit, while "2.147485E+09" and the
// plain "2147483648" are refused.
TEST(InvariantNumberTest, IntegersAcceptOnlyZeroFractions) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"2.0", 2},
        {"2.5", std::nullopt},
        {"1,000", 1000},
        {" -12 ", -12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"0.000", 0},
        {"1E+07", 10000000},
        {"1e+07", 10000000},
        {"2.5E+01", 25},
        {"2.5E+00", std::nullopt},
        {"1.234568E+08", 123456800},
        {"-5E-00", -5},
        {"0E+99999", 0},
        {"5E-01", std::nullopt},
        {"2.147484E+09", 2147483647},
        {"-2.147484E+09", std::numeric_limits<int>::min()},
        {"2.147485E+09", std::nullopt},
        {"1E+10", std::nullopt},
        {"1E+99999", std::nullopt},
        {"Infinity", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::ParseInt(c.text), c.value) << "text '" << c.text << "'";
    }
}

// NaN compares unequal to itself, so it stands outside the table.
TEST(InvariantNumberTest, ReadsTheNotANumberText) {
    for (const char* text : {"NaN", "nan", " NaN "}) {
        const auto value = InvariantNumber::ParseFloat(text);
        // Reading an empty optional is undefined, so a refused text must end the test here.
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_TRUE(std::isnan(*value)) << text;
    }
}

// Blanks around the number and a leading sign are still allowed, but "2.0", which ParseInt reads
// as 2, is refused here.
TEST(InvariantNumberTest, PlainIntegersTakeNoSeparators) {
    EXPECT_EQ(InvariantNumber::ParseInteger(" +255 "), 255);
    EXPECT_EQ(InvariantNumber::ParseInteger("-255"), -255);
    EXPECT_EQ(InvariantNumber::ParseInteger("1,000"), std::nullopt);
    EXPECT_EQ(InvariantNumber::ParseInteger("2.0"), std::nullopt);
    EXPECT_EQ(InvariantNumber::ParseInteger("x"), std::nullopt);
    EXPECT_EQ(InvariantNumber::ParseInteger(""), std::nullopt);
}

} // namespace
