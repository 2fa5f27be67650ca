// Sheet files: a good file loads with its atlas; every missing or malformed field is refused with the
// file and the field named, and a broken sheet is logged once when a sprite asks for it.
#include "src/render/SpriteSheetFile.h"
#include "tests/render/SpriteFixtures.h"

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "src/render/RenderComponents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using game::TazzleSpriteSheet;

// Checks the two steps that turn JSON text into a usable sheet. ParseSpriteSheet needs only the
// text and a file name and returns either a recipe or an error with the JSON path of the bad
// field; FinishSpriteSheet then takes the recipe and the atlas texture, and turns pixel rects into
// texture coordinates. The refusal cases edit one spot of this good text or bring a whole text of
// their own, so changing it means checking the spans they search for. The last test takes both
// steps through the resource loader, with files on disk.
constexpr const char* kGood = R"({
  "atlas": "Sprites/Atlas",
  "floats": {"_platformOffsetX": 0},
  "rows": [
    {"key": 1, "name": "Hero", "size": [4, 2],
     "cells": [{"key": 10, "rect": [0, 0, 4, 2], "delay": 120}, {"key": 11, "rect": [4, 6, 4, 2], "delay": 80}],
     "animations": [{"name": "walk", "mode": "Loop", "frames": "0-1", "speed": 0.5},
                    {"name": "still", "mode": 4, "startIndex": 1, "endIndex": 0}]},
    {"key": 2, "name": "A", "size": [3, 3], "fontCharacter": "A", "fontYOffset": -1,
     "cells": [{"key": 12, "rect": [0, 5, 3, 3], "delay": 200}]}
  ]
})";

// Replaces the first match only, so `from` must be long enough to hit the intended field: `"key":
// 1,` with its comma skips `"key": 10`. A span that isn't found fails the test, which exposes
// cases left behind by an edit of kGood.
std::string WithReplaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(SpriteSheetFileTest, GoodFileParsesEveryField) {
    auto recipe = game::ParseSpriteSheet(kGood, "Sprites/Good.json");
    // Value() is read only after this check, which ends the test with the parser's message if
    // parsing failed.
    ASSERT_TRUE(recipe) << recipe.Error();
    const TazzleSpriteSheet& sheet = *recipe.Value().sheet;
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0].name, "Hero");
    EXPECT_EQ(sheet.rows[0].pixelSizeX, 4);
    EXPECT_EQ(sheet.rows[0].cells[1].delay, 80);
    EXPECT_EQ(sheet.rows[0].animations[0].frames, (std::vector<int>{0, 1})) << "worked out on load";
    EXPECT_EQ(sheet.rows[0].animations[0].speed, 0.5f);
    // The file gives this mode as the number 4 and the other as the name Loop; both spellings are
    // accepted.
    EXPECT_EQ(sheet.rows[0].animations[1].mode, game::TazzleAnimationMode::PingPong);
    // Without a frame text the frames come from startIndex and endIndex, and a start above the end
    // counts down: 1 to 0 gives {1, 0}.
    EXPECT_EQ(sheet.rows[0].animations[1].frames, (std::vector<int>{1, 0}));
    EXPECT_EQ(sheet.rows[1].fontCharacter, "A");
    EXPECT_EQ(sheet.rows[1].fontYOffset, -1);

    // The recipe is moved away here, so the checks below read the finished sheet instead of the
    // `sheet` reference.
    auto finished = game::FinishSpriteSheet(std::move(recipe).Value(), engine::Texture::Create(8, 8, {}));
    ASSERT_TRUE(finished) << finished.Error();
    // Rects count lines from the top of the atlas but texture coordinates from the bottom, so y is
    // (8 - 6 - 2) / 8 = 0 and the height 2 / 8 = 0.25.
    const auto& cell = finished.Value()->rows[0].cells[1];
    // Pixels (4, 6) to (8, 8) from the top of an 8 x 8 atlas: the bottom-right quarter strip.
    EXPECT_EQ(cell.uv, (engine::Rect{0.5f, 0.0f, 0.5f, 0.25f}));
    EXPECT_EQ(finished.Value()->atlas->GetFloat("_platformOffsetX"), 0.0f);
    // The expected value is itself 0, so this also pins that the entry was really stored.
    EXPECT_TRUE(finished.Value()->atlas->HasFloat("_platformOffsetX"));
}

// An empty `from` means that `to` is the whole sheet text. `error` is the complete message,
// compared exactly, so rewording one in the parser means changing it here too.
struct BadCase {
    const char* label;
    std::string from;
    std::string to;
    const char* error;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.label;
}

class BadSheetTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSheetTest, IsRefusedWithFileAndFieldNamed) {
    const BadCase& c = GetParam();
    const std::string text = c.from.empty() ? c.to : WithReplaced(kGood, c.from, c.to);
    auto recipe = game::ParseSpriteSheet(text, "Sprites/Bad.json");
    ASSERT_FALSE(recipe) << c.label;
    EXPECT_EQ(recipe.Error(), c.error) << c.label;
}

// Paths count rows and cells from 0. Where a field is taken out, its comma goes with it, so the
// text stays valid JSON and the parser gets as far as the field under test. Cell keys must be
// unique across the whole sheet, not just within a row, and the second use is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadSheetTest,
    ::testing::Values(
        BadCase{"not JSON", "", "{rows", "Sprites/Bad.json: /: not valid JSON"},
        BadCase{"not an object", "", "[1]", "Sprites/Bad.json: /: expected an object"},
        BadCase{"no atlas", R"("atlas": "Sprites/Atlas",)", "", "Sprites/Bad.json: /atlas: missing"},
        BadCase{"atlas not a text", R"("Sprites/Atlas")", "3", "Sprites/Bad.json: /atlas: expected a text"},
        BadCase{"no rows", R"("rows": [)", R"("rowz": [)", "Sprites/Bad.json: /rows: missing"},
        BadCase{"empty rows", "", R"({"atlas": "A", "rows": []})",
                "Sprites/Bad.json: /rows: expected a list of at least one row"},
        BadCase{"row without a name", R"("name": "Hero", )", "", "Sprites/Bad.json: /rows/0/name: missing"},
        BadCase{"size of one number", R"("size": [4, 2])", R"("size": [4])",
                "Sprites/Bad.json: /rows/0/size: expected a list of 2 whole numbers"},
        BadCase{"size of zero", R"("size": [4, 2])", R"("size": [0, 2])",
                "Sprites/Bad.json: /rows/0/size/0: expected at least 1"},
        BadCase{"fractional key", R"("key": 1,)", R"("key": 1.5,)",
                "Sprites/Bad.json: /rows/0/key: expected a whole number"},
        BadCase{"no cells", R"("fontYOffset": -1,
     "cells": [{"key": 12, "rect": [0, 5, 3, 3], "delay": 200}])",
                R"("fontYOffset": -1, "cells": [])",
                "Sprites/Bad.json: /rows/1/cells: expected a list of at least one cell"},
        BadCase{"cell without a delay", R"(, "delay": 80)", "",
                "Sprites/Bad.json: /rows/0/cells/1/delay: missing"},
        BadCase{"delay as text", R"("delay": 80)", R"("delay": "80")",
                "Sprites/Bad.json: /rows/0/cells/1/delay: expected a whole number"},
        BadCase{"negative rect", R"([4, 6, 4, 2])", R"([4, -6, 4, 2])",
                "Sprites/Bad.json: /rows/0/cells/1/rect/1: expected at least 0"},
        BadCase{"cell key twice", R"("key": 11)", R"("key": 10)",
                "Sprites/Bad.json: /rows/0/cells/1/key: cell key 10 is used twice in the sheet"},
        BadCase{"cell key twice across rows", R"("key": 12)", R"("key": 11)",
                "Sprites/Bad.json: /rows/1/cells/0/key: cell key 11 is used twice in the sheet"},
        BadCase{"row key twice", R"("key": 2,)", R"("key": 1,)",
                "Sprites/Bad.json: /rows/1/key: row key 1 is used twice"},
        BadCase{"unknown mode", R"("mode": "Loop")", R"("mode": "Bounce")",
                "Sprites/Bad.json: /rows/0/animations/0/mode: expected PlayOnce, PlayOnceReverse, Loop, "
                "LoopReverse "
                "or PingPong"},
        BadCase{"animation without frames", R"(, "frames": "0-1")", "",
                "Sprites/Bad.json: /rows/0/animations/0/frames: missing"},
        BadCase{"speed as text", R"("speed": 0.5)", R"("speed": "fast")",
                "Sprites/Bad.json: /rows/0/animations/0/speed: expected a number"},
        BadCase{"float not a number", R"("_platformOffsetX": 0)", R"("_platformOffsetX": "no")",
                "Sprites/Bad.json: /floats/_platformOffsetX: expected a number"}),
    [](const auto& info) { return rendertest::CaseName(info.param.label); });

TEST(SpriteSheetFileTest, CellOutsideTheAtlasIsRefused) {
    auto recipe = game::ParseSpriteSheet(kGood, "Sprites/Good.json");
    ASSERT_TRUE(recipe);
    auto finished = game::FinishSpriteSheet(std::move(recipe).Value(), engine::Texture::Create(8, 7, {}));
    ASSERT_FALSE(finished);
    EXPECT_EQ(finished.Error(), "Sprites/Good.json: /rows/0/cells/1/rect: lies outside the 8x7 atlas");
}

// Writes a small PNG atlas into the temporary content folder.
void WriteAtlas(const test::TempContent& content, const std::string& relative, int w, int h) {
    // The surface belongs to this function and is released at its end, once the file is written.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    const auto file = content.Root() / relative;
    // IMG_SavePNG doesn't create folders, so the parent folder has to exist first.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
    SDL_FreeSurface(surface);
}

TEST(SpriteSheetFileTest, LoadsThroughTheResourcesWithItsAtlas) {
    engine::RegisterRenderTypes();
    game::RegisterRenderComponents();
    test::TempContent content;
    WriteAtlas(content, "Sprites/Atlas.png", 8, 8);
    content.Write("Sprites/Good.json", kGood);
    // This sheet is well formed but names an atlas that is never written, so only the atlas step
    // can fail.
    content.Write("Sprites/NoAtlas.json", WithReplaced(kGood, "Sprites/Atlas", "Sprites/Gone"));
    // Sheets and atlases are asked for without their extension: this finds Good.json, and its
    // "Sprites/Atlas" finds Atlas.png.
    auto sheet = content.Resources().Load<TazzleSpriteSheet>("Sprites/Good");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->path, "Sprites/Good");
    ASSERT_NE(sheet->atlas->MainTexture(), nullptr);
    EXPECT_EQ(sheet->atlas->MainTexture()->Width(), 8);

    test::LogCapture log;
    EXPECT_EQ(content.Resources().Load<TazzleSpriteSheet>("Sprites/NoAtlas"), nullptr);
    // Asking again must give null again without a second message, or a sprite that keeps asking
    // for a broken sheet would flood the log.
    EXPECT_EQ(content.Resources().Load<TazzleSpriteSheet>("Sprites/NoAtlas"), nullptr);
    EXPECT_EQ(log.Count("Sprites/NoAtlas.json: /atlas:"), 1) << log.All();
}

} // namespace
