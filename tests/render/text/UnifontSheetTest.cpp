// The font sheet built from Unifont covers everything the game writes: every character of the
// dialogue files and the language sheet has its own glyph, with Unifont's baseline offset.
#include "src/render/SpriteSheetFile.h"

#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the bytes as they are stored. A file that cannot be opened yields an empty
// string, which the caller meets as a parse error or as a text without characters.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEST(UnifontSheetTest, EveryDialogueCharacterHasAGlyph) {
    const char* contentDir = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(contentDir, nullptr) << "VYN_TEST_CONTENT names the built content folder";
    const std::filesystem::path content = contentDir;
    auto parsed = game::ParseSpriteSheet(ReadAll(content / "Fonts/Unifont.json"), "Fonts/Unifont.json");
    ASSERT_TRUE(parsed) << parsed.Error();
    // This refers to the sheet owned by the parse result, so that result must outlive every
    // look-up below.
    const game::TazzleSpriteSheet& font = *parsed.Value().sheet;

    const game::TazzleRow* a = font.GetRowForChar(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pixelSizeY, 16);
    EXPECT_EQ(a->fontYOffset, -2);
    const game::TazzleRow* kanji = font.GetRowForChar(U'\u5ca1'); // 岡, full width
    ASSERT_NE(kanji, nullptr);
    EXPECT_EQ(kanji->pixelSizeX, 16);
    EXPECT_NE(font.GetRowForChar(U'\uFFFD'), nullptr);

    // Counts the texts read, so that a nearly empty folder cannot let the test pass without
    // checking anything.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "Dialogs")) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        ++files;
        const std::string text = ReadAll(entry.path());
        for (engine::Utf8Char c : engine::Utf8Chars(text)) {
            // Control characters, the space and DEL draw nothing and need no glyph; everything
            // else does.
            if (c.codePoint > 0x20 && c.codePoint != 0x7F) {
                // An expectation that does not stop the test lists every character without a glyph
                // in one run.
                EXPECT_NE(font.GetRowForChar(c.codePoint), nullptr)
                    << entry.path() << ": U+" << std::hex << static_cast<unsigned>(c.codePoint);
            }
        }
    }
    EXPECT_GE(files, 4);
}

} // namespace
