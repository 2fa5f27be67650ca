// Sprite-sheet sources: a good source parses and builds a sheet that the game loads; every bad line
// is refused with the file and line named.
#include "tools/vyn-sprites/SpriteSource.h"

#include "src/render/SpriteSheetFile.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Takes one sprite source, kGood, down three paths: straight through the parser, through the
// parser again with one piece of text spoiled, and through the built executable. The spoiled
// copies are checked by their whole error string, the tool by loading the JSON and PNG it wrote
// with the game's own loader. The tests share kGood, and the expected errors count its lines from
// 1 starting at the comment, so a line added near the top shifts their numbers.
constexpr const char* kGood = R"(# two rows
float _platformOffsetX 0
palette
. transparent
r ff0000
g 00ff0080
end

row Blink 3 2
frame 100
r.r
.g.
frame 50 same 0
anim blink PingPong 0-1 speed 2
row A 2 2
font A -1
frame 200
rr
rr
)";

TEST(SpriteSourceTest, GoodSourceParses) {
    std::string error;
    const sprites::SpriteSource source = sprites::ParseSpriteSource(kGood, "Good.sprites", error);
    // Both ASSERTs have to come before the checks below, which index rows[0] and rows[1].
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(source.rows.size(), 2u);
    EXPECT_EQ(source.palette.at('g').a, 0x80);
    EXPECT_EQ(source.rows[0].frames[1].sameAs, 0);
    // A repeated frame keeps the delay of its own line, 50, and not the 100 of the frame it
    // repeats.
    EXPECT_EQ(source.rows[0].frames[1].delay, 50);
    EXPECT_EQ(source.rows[0].animations[0].speed, 2.0f);
    EXPECT_EQ(source.rows[1].fontCharacter, "A");
    EXPECT_EQ(source.rows[1].fontYOffset, -1);
    EXPECT_EQ(source.floats.size(), 1u);
}

// One edit of kGood: the first occurrence of from becomes to, and error is the complete message
// expected.
struct BadSource {
    const char* label;
    std::string from;
    std::string to;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadSource.
void PrintTo(const BadSource& c, std::ostream* out) {
    *out << c.label;
}

class BadSourceTest : public ::testing::TestWithParam<BadSource> {};

TEST_P(BadSourceTest, IsRefusedWithItsLine) {
    std::string text = kGood;
    const std::size_t at = text.find(GetParam().from);
    // Stops a case whose text no longer occurs in kGood; replace() at npos would throw instead.
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, GetParam().from.size(), GetParam().to);
    std::string error;
    sprites::ParseSpriteSource(text, "Bad.sprites", error);
    EXPECT_EQ(error, GetParam().error) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadSourceTest,
    ::testing::Values(
        BadSource{"unknown symbol", "r.r\n", "r.x\n", "Bad.sprites:11: symbol 'x' is not in the palette"},
        BadSource{"short line", "r.r\n", "r.\n",
                  "Bad.sprites:11: a line of row Blink is 3 symbols wide, this one 2"},
        BadSource{"bad colour", "r ff0000", "r red",
                  "Bad.sprites:5: a palette entry is one symbol and a colour "
                  "(RRGGBB, RRGGBBAA or transparent)"},
        BadSource{"symbol twice", "g 00ff0080", "r 00ff0080",
                  "Bad.sprites:6: palette symbol 'r' is given twice"},
        BadSource{"row without size", "row Blink 3 2", "row Blink 3",
                  "Bad.sprites:9: expected: row NAME WIDTH HEIGHT"},
        BadSource{"row twice", "row A 2 2", "row Blink 2 2", "Bad.sprites:15: row Blink is given twice"},
        BadSource{"same of a later frame", "same 0", "same 1",
                  "Bad.sprites:13: \"same\" names an earlier frame of this row by its position"},
        BadSource{"unknown mode", "PingPong", "Bounce", "Bad.sprites:14: unknown animation mode Bounce"},
        BadSource{"frame before a row", "palette", "frame 100\npalette",
                  "Bad.sprites:3: \"frame\" before the first row"},
        BadSource{"grid cut short", "rr\nrr\n", "rr\n",
                  "Bad.sprites:19: a line of row A is 2 symbols wide, this one 0"},
        BadSource{"unknown line", "font A -1", "glyph A", "Bad.sprites:16: unknown line \"glyph\""}));

TEST(SpriteSourceTest, ToolBuildsASheetTheGameReads) {
    namespace fs = std::filesystem;
    const fs::path out = VYN_TEST_OUTPUT_DIR;
    fs::create_directories(out);
    const fs::path source = out / "Good.sprites";
    std::ofstream(source) << kGood;
    const fs::path stem = out / "Sprites" / "Good";
    // The stream that wrote the source was a temporary, closed at the end of its statement, so the
    // tool finds the complete file.
    const std::string command =
        std::string(VYN_SPRITES_EXECUTABLE) + " " + source.string() + " " + stem.string() + " Sprites/Good";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream json(stem.string() + ".json");
    std::stringstream text;
    text << json.rdbuf();
    auto recipe = game::ParseSpriteSheet(text.str(), "Sprites/Good.json");
    ASSERT_TRUE(recipe) << recipe.Error();
    const auto& sheet = *recipe.Value().sheet;
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0].cells.size(), 2u);
    EXPECT_EQ(recipe.Value().cellPixels[0], recipe.Value().cellPixels[1])
        << "a repeated frame shares its pixels";
    // PingPong 0-1 is stored as the plain range; the way back is not unrolled into the list.
    EXPECT_EQ(sheet.rows[0].animations[0].frames, (std::vector<int>{0, 1}));
    EXPECT_NE(sheet.rows[0].cells[0].key, sheet.rows[1].cells[0].key);

    SDL_Surface* loaded = IMG_Load((stem.string() + ".png").c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha, which the indices 0 to 3
    // below rely on.
    SDL_Surface* atlas = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto [x, y, w, h] = recipe.Value().cellPixels[0];
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Reads relative to the first cell's place in the atlas: pixel(1, 1) is the g in the middle of
    // ".g.", green with alpha 0x80.
    const auto pixel = [&](int px, int py) {
        return static_cast<const Uint8*>(atlas->pixels) + (y + py) * atlas->pitch + (x + px) * 4;
    };
    EXPECT_EQ(pixel(0, 0)[0], 255);
    EXPECT_EQ(pixel(1, 0)[3], 0) << "transparent";
    EXPECT_EQ(pixel(1, 1)[1], 255);
    EXPECT_EQ(pixel(1, 1)[3], 0x80);
    SDL_FreeSurface(atlas);

    // Moves the recipe out, so this must follow the last use of it.
    auto finished =
        game::FinishSpriteSheet(std::move(recipe).Value(), engine::Texture::Create(64, 64, {1, 1, 1, 1}));
    EXPECT_TRUE(finished) << "the cells lie inside the atlas";
}

} // namespace
