/*
 * Runs script texts through their conversions to int, bool, float, language and door state,
 * pairing tables of accepted texts with lists that must throw ArgumentError. The text decides the
 * result, while the name given beside it shows up in the error message. Each target type has its
 * own accepted set, so a text that suits one can be refused by another.
 */
#include "src/state/ScriptValue.h"
#include "src/state/ArgumentError.h"
#include "src/state/Memory.h"

#include <gtest/gtest.h>

namespace {

using game::ArgumentError;
using game::ScriptValue;

// Spelled out here, not read from Memory, so the last test also pins Memory's sentinel to this
// exact text.
constexpr const char* Undefined = "[Memory Value Not Defined]";

// Outer spaces, letter case and grouping commas don't matter, and a decimal or exponent form
// passes when its value is whole: "2.0" gives 2, but "2.5" throws. Door-state names give their
// numbers, so "open" is 5.
TEST(ScriptValueTest, IntegerConversion) {
    const struct {
        const char* text;
        int value;
    } accepted[] = {
        {" 7 ", 7},         {"TRUE", 1},    {"false", 0}, {"2.0", 2},     {"1,000", 1000},     {"open", 5},
        {" Destroyed ", 8}, {"blank_w", 3}, {"-4", -4},   {Undefined, 0}, {"1E+07", 10000000}, {"1e3", 1000},
    };
    for (const auto& c : accepted) {
        EXPECT_EQ(ScriptValue(c.text, "$v").ToInt(), c.value) << "text '" << c.text << "'";
    }
    for (const char* bad : {"2.5", "", "abc", "2.5E+00", "[Empty Value]"}) {
        EXPECT_THROW(ScriptValue(bad, "$v").ToInt(), ArgumentError) << "text '" << bad << "'";
    }
}

TEST(ScriptValueTest, BooleanConversion) {
    const struct {
        const char* text;
        bool value;
    } accepted[] = {
        {"True", true}, {" FALSE ", false}, {"1", true}, {"0", false}, {" 1 ", true}, {Undefined, false},
    };
    for (const auto& c : accepted) {
        EXPECT_EQ(ScriptValue(c.text, "$v").ToBool(), c.value) << "text '" << c.text << "'";
    }
    // Stricter than the int conversion: of the numbers just "0" and "1" count, so "1.0" and "2"
    // throw.
    for (const char* bad : {"1.0", "", "yes", "2"}) {
        EXPECT_THROW(ScriptValue(bad, "$v").ToBool(), ArgumentError) << "text '" << bad << "'";
    }
}

TEST(ScriptValueTest, FloatConversion) {
    const struct {
        const char* text;
        float value;
    } accepted[] = {
        {"2.5", 2.5f},     {" TRUE", 1.0f},   {"false", 0.0f}, {"1,000.25", 1000.25f},
        {"-0.05", -0.05f}, {Undefined, 0.0f}, {"1E+07", 1e7f}, {"-2.5E-06", -2.5e-6f},
    };
    for (const auto& c : accepted) {
        EXPECT_FLOAT_EQ(ScriptValue(c.text, "$v").ToFloat(), c.value) << "text '" << c.text << "'";
    }
    // Door-state names are integers only.
    for (const char* bad : {"open", "", "x1", "1e"}) {
        // The whole text has to be a number; "1e" starts with a digit but its exponent is missing.
        EXPECT_THROW(ScriptValue(bad, "$v").ToFloat(), ArgumentError) << "text '" << bad << "'";
    }
}

TEST(ScriptValueTest, LanguageConversionAcceptsTheThreeNamesInAnyCase) {
    EXPECT_EQ(ScriptValue("jp", "language").ToLocalizationCode(), game::LocalizationCode::JP);
    EXPECT_EQ(ScriptValue("Es", "language").ToLocalizationCode(), game::LocalizationCode::ES);
    EXPECT_EQ(ScriptValue("EN", "language").ToLocalizationCode(), game::LocalizationCode::EN);
    // Here a leading space is refused, and the undefined sentinel has no default language.
    for (const char* bad : {"fr", "", Undefined, " en"}) {
        EXPECT_THROW(ScriptValue(bad, "language").ToLocalizationCode(), ArgumentError) << bad;
    }
}

TEST(ScriptValueTest, FailedConversionNamesTheVariableAndTheValue) {
    try {
        (void)ScriptValue("2.5", "$coins").ToInt();
        // FAIL leaves the test at once, so a missing throw also skips the messages below.
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "ScriptValue $coins: the value 2.5 cannot be decoded into an int.");
    }
    try {
        (void)ScriptValue("maybe", "$flag").ToBool();
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "ScriptValue $flag: the value maybe cannot be decoded into a boolean.");
    }
    try {
        (void)ScriptValue("x", "$speed").ToFloat();
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "ScriptValue $speed: the value x cannot be decoded into a float.");
    }
}

TEST(ScriptValueTest, StateAndTextForms) {
    EXPECT_EQ(ScriptValue("locked", "$door").ToState(), game::DoorState::locked);
    EXPECT_EQ(ScriptValue("6", "$door").ToState(), game::DoorState::closed);
    // Spaces survive in the text itself; they are skipped only while converting to a number or
    // boolean.
    const ScriptValue value(" spaced ", "$t");
    EXPECT_EQ(value.ToString(), " spaced ");
    const std::string& text = value;
    EXPECT_EQ(text, " spaced ");
    EXPECT_EQ(value.Name(), "$t");
    EXPECT_EQ(game::Memory::UNDEFINED().Text(), Undefined);
    EXPECT_EQ(game::Memory::UNDEFINED().Name(), "");
}

} // namespace
