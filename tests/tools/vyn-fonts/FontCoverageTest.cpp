// Font coverage: the characters the font builder takes from code (the literals, never comments or
// code), and the build refusing a font that lacks a character the game shows.
#include "tools/vyn-fonts/CodeTexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gathers the characters in source order and keeps repeats, so a comparison also catches a wrong
// order or a character reported twice.
std::u32string LiteralCharacters(std::string_view source) {
    std::u32string found;
    fonts::ForEachLiteralCharacter(source, [&](char32_t c) { found.push_back(c); });
    return found;
}

TEST(CodeTextsTest, OnlyLiteralsCountWithTheirEscapesDecoded) {
    struct Case {
        const char* name;
        std::string source;
        std::u32string expected;
    };
    // Sources written as raw strings hand their backslashes to the scanner undecoded; in the
    // ordinary strings the test's own compiler has already resolved one level of escapes. The
    // three bytes E3 82 8F must join into the one character U+308F, while E3 82 alone lacks its
    // last byte and gives a single U+FFFD.
    const Case cases[] = {
        {"a plain string", R"(f("を調べる");)", U"を調べる"},
        {"comments and code are left out", "// 説明\nint x = 1; /* 注 'q' \"w\" */ g(\"a\");", U"a"},
        {"a char32 literal and its escape", R"(c = U'ゎ'; d = U'\u309B';)", U"ゎ\u309B"},
        {"narrow escapes make UTF-8 bytes", R"(s = "\xE3\x82\x8F\t!";)", U"\u308F\t!"},
        {"escaped quotes stay inside", R"(s = "say \"ゐ\" \\"; t = "ゑ";)", U"say \"ゐ\" \\ゑ"},
        {"a raw string", "s = R\"x(ヮ\"ヰ)x\"; t = u8\"ヱ\";", U"ヮ\"ヰヱ"},
        {"digit separators are no quotes", "int n = 1'000'000; char c = 'k';", U"k"},
        {"a broken sequence is U+FFFD", R"(s = "\xE3\x82";)", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LiteralCharacters(c.source), c.expected) << c.name;
    }
}

class FontBuildTest : public ::testing::Test {
protected:
    // `out` is declared further down, but its initializer still runs before this body.
    FontBuildTest() { fs::create_directories(out); }

    // Runs the font builder on one input file and returns the raw result of std::system, of which
    // the tests use just zero or non-zero. What the tool wrote to its error stream is left in
    // `errors`. The option goes into the command unquoted, the paths in single quotes.
    int Build(const std::string& textOption, const std::string& file) {
        // Printable ASCII is always wanted; give it glyphs so that only the tested character is missing.
        std::ofstream hex(out / "ascii.hex");
        // Starts after the space, which gets no glyph here, though a text with a space and a tab
        // is expected to build.
        for (int c = 0x21; c <= 0x7E; ++c) {
            char line[64];
            std::snprintf(line, sizeof line, "%04X:0000000018242442427E424242420000\n", c);
            hex << line;
        }
        hex << "FFFD:0000000018242442427E424242420000\n";
        // Closed before the tool starts, so that the buffered rows are on disk when it reads them.
        hex.close();
        const std::string command = std::string(VYN_FONTS_EXECUTABLE) + " '" + (out / "Font").string() +
                                    "' Fonts/Test --hex '" + (out / "ascii.hex").string() + "' " + textOption +
                                    " '" + file + "' 2> '" + (out / "errors.txt").string() + "'";
        // Without this, the result of an earlier build would satisfy a later check that the font
        // exists.
        fs::remove(out / "Font.json");
        const int status = std::system(command.c_str());
        std::ifstream in(out / "errors.txt");
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return status;
    }

    // A folder per test name keeps the tests from overwriting each other's files. The lookup needs
    // a running test, which holds because gtest builds the fixture anew for each one.
    const fs::path out = fs::path(VYN_TEST_OUTPUT_DIR) /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string errors;
};

TEST_F(FontBuildTest, ACharacterShownInCodeWithoutAGlyphFailsTheBuildNamingIt) {
    // The temporary stream closes at the end of the statement, so the source is complete before
    // the build.
    std::ofstream(out / "Prompt.cpp") << "// 注釈 is a comment, never shown\nconst char* p = \"を調べる\";\n";
    EXPECT_NE(Build("--code", (out / "Prompt.cpp").string()), 0);
    EXPECT_NE(errors.find("no glyph for characters that the game shows"), std::string::npos) << errors;
    EXPECT_NE(errors.find("U+8ABF \xE8\xAA\xBF, shown by " + (out / "Prompt.cpp").string()), std::string::npos)
        << errors;
    // U+6CE8 is the first character of the comment in Prompt.cpp.
    EXPECT_EQ(errors.find("U+6CE8"), std::string::npos) << "comments are not shown";
    EXPECT_FALSE(fs::exists(out / "Font.json"));
}

TEST_F(FontBuildTest, TextsThatTheFontDrawsBuildIt) {
    std::ofstream(out / "Lines.txt") << "ABC xyz\t!\n";
    EXPECT_EQ(Build("--text", (out / "Lines.txt").string()), 0) << errors;
    EXPECT_TRUE(fs::exists(out / "Font.json"));
    // Opening the file again truncates it, so the second build sees this text alone, with U+308E
    // as the character that has no glyph.
    std::ofstream(out / "Lines.txt") << "ABC ゎ\n";
    EXPECT_NE(Build("--text", (out / "Lines.txt").string()), 0);
    EXPECT_NE(errors.find("U+308E"), std::string::npos) << errors;
}

} // namespace
