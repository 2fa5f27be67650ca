/*
 * Checks the text, colour, vector and path helpers of Utils, mostly by running tables of inputs
 * against expected results. The helpers that depend on nothing but their arguments use plain TEST.
 * The last two tests need the state fixture, because the save file's act name follows the language
 * set in LanguageManager and the platform name is written to Memory. Table rows are checked with
 * EXPECT, so one wrong row is reported and the rest still run.
 */
#include "src/state/Utils.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using game::Utils;

TEST(UtilsTest, FastSubstring) {
    // A length of zero or less means "to the end". A start equal to the size gives an empty text,
    // while a range past the end throws instead of being cut short: 4 + 3 = 7 exceeds the 6
    // characters.
    EXPECT_EQ(Utils::FastSubstring("abcdef", 2, 0), "cdef");
    EXPECT_EQ(Utils::FastSubstring("abcdef", 2, -5), "cdef");
    EXPECT_EQ(Utils::FastSubstring("abcdef", 2, 2), "cd");
    EXPECT_EQ(Utils::FastSubstring("abcdef", 6, 0), "");
    EXPECT_THROW(Utils::FastSubstring("abcdef", 7, 0), std::out_of_range);
    EXPECT_THROW(Utils::FastSubstring("abcdef", -1, 0), std::out_of_range);
    EXPECT_THROW(Utils::FastSubstring("abcdef", 4, 3), std::out_of_range);
    EXPECT_EQ(Utils::FastConcat("ab", 'c'), "abc");
}

TEST(UtilsTest, StripQuotesRemovesOnePairOnly) {
    // A pair needs two characters, so a lone quote stays, and so does a quote on one side only.
    // Doubled quotes lose just the outer pair.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\"", "\""},       {"\"\"", ""}, {"\"\"x\"\"", "\"x\""}, {"\"x", "\"x"}, {"x\"", "x\""},
        {"plain", "plain"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::StripQuotes(c.text), c.expected) << c.text;
    }
}

TEST(UtilsTest, ReplaceFirst) {
    EXPECT_EQ(Utils::ReplaceFirst("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(Utils::ReplaceFirst("abc", "x", "+"), "abc");
    // An empty search text matches nothing here, so the input comes back unchanged instead of
    // gaining a "+" at the front.
    EXPECT_EQ(Utils::ReplaceFirst("abc", "", "+"), "abc");
    EXPECT_EQ(Utils::ReplaceFirst("<<$v>>", "$v", ""), "<<>>");
}

TEST(UtilsTest, ParseColor) {
    const engine::Color magenta{1, 0, 1, 1};
    // Channels are divided by 255 without clamping, so 510 gives 2 and -255 gives -1. A missing or
    // empty fourth part means opaque; a part that is no whole number, or fewer than three parts,
    // gives magenta.
    const struct {
        std::vector<std::string> parts;
        engine::Color expected;
    } cases[] = {
        {{"255", "128", "0"}, {1, 128.0f / 255.0f, 0, 1}},
        {{"255", "0", "0", ""}, {1, 0, 0, 1}},
        {{"0", "0", "255", "51"}, {0, 0, 1, 0.2f}},
        {{" 510 ", "-255", "+0"}, {2, -1, 0, 1}},
        {{"255", "0", "0", "x"}, magenta},
        {{"1.5", "0", "0"}, magenta},
        {{"255", "0"}, magenta},
        {{}, magenta},
    };
    for (const auto& c : cases) {
        const engine::Color color = Utils::ParseColor(c.parts);
        EXPECT_FLOAT_EQ(color.r, c.expected.r);
        EXPECT_FLOAT_EQ(color.g, c.expected.g);
        EXPECT_FLOAT_EQ(color.b, c.expected.b);
        EXPECT_FLOAT_EQ(color.a, c.expected.a);
    }
    const engine::Color color = Utils::ParseColor("255", "128", "0");
    EXPECT_FLOAT_EQ(color.g, 0.5019608f);
}

TEST(UtilsTest, SnapToIntTruncatesTowardZero) {
    // Rounding down would turn -0.5 into -1 and -2.7 into -3; truncation gives 0 and -2.
    EXPECT_EQ(Utils::SnapToInt({-0.5f, 0.5f, 1.75f}), (engine::Vector3{0, 0, 1}));
    EXPECT_EQ(Utils::SnapToInt({2.7f, -2.7f, -3.0f}), (engine::Vector3{2, -2, -3}));
}

TEST(UtilsTest, PathCombine) {
    // An absolute second path, with a leading slash or a drive letter, replaces the first.
    // Backslashes come out as forward slashes, and no second separator is added after "data/".
    const struct {
        const char* first;
        const char* second;
        const char* expected;
    } cases[] = {
        {"data", "Slot0.vyn", "data/Slot0.vyn"},
        {"data/", "Slot0.vyn", "data/Slot0.vyn"},
        {"data", "/abs/file", "/abs/file"},
        {"", "file", "file"},
        {"dir", "", "dir"},
        {"win\\dir", "sub\\file", "win/dir/sub/file"},
        {"dir", "C:\\x", "C:/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::PathCombine(c.first, c.second), c.expected) << c.first << " + " << c.second;
    }
    EXPECT_EQ(Utils::GetStreamedAssetPath("Audio/x.ogg"), "Audio/x.ogg");
}

class UtilsStateTest : public testsupport::StateFixture {};

TEST_F(UtilsStateTest, ActNamesInBothLanguages) {
    const struct {
        int act;
        const char* english;
        const char* japanese;
    } cases[] = {
        {0, "Prologue", "プロローグ"},
        {1, "Chapter 1", "チャプター1"},
        {6, "Chapter 6", "チャプター6"},
        {7, "Epilogue", "エピローグ"},
        {8, "Endless", "エンドレス"},
        {9, "MAX", "MAX"},
        {-1, "MAX", "MAX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::ActNameFromInt(c.act), c.english);
        game::LanguageManager::SetLocalization(game::LocalizationCode::EN);
        EXPECT_EQ(Utils::SaveFileActName(c.act), c.english);
        game::LanguageManager::SetLocalization(game::LocalizationCode::JP);
        EXPECT_EQ(Utils::SaveFileActName(c.act), c.japanese);
        // Asked again while Japanese is set: ActNameFromInt must stay English whatever the
        // language.
        EXPECT_EQ(Utils::ActNameFromInt(c.act), c.english);
    }
}

TEST_F(UtilsStateTest, SetUpPlatformStoresTheLowerCaseName) {
    Utils::SetUpPlatform();
    EXPECT_EQ(game::Memory::Get("$PLATFORM", "").Text(), "linux");
}

} // namespace
