// The preview command of the real vyn-sprites executable: a built sheet's row as thumbnails, one
// cell at its own size, and the refusals that name what is wrong.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One 3 x 2 row of two frames (the second green only) and a 2 x 2 row.
constexpr const char* kSource = R"(palette
. transparent
r ff0000
g 00ff00
end
row Blink 3 2
frame 100
r.r
.g.
frame 100
ggg
ggg
row Dot 2 2
frame 100
rr
rr
)";

using Rgba = std::array<int, 4>;

class SheetPreviewTest : public ::testing::Test {
protected:
    SheetPreviewTest() {
        fs::create_directories(out);
        std::ofstream(out / "Preview.sprites") << kSource;
        EXPECT_EQ(Run({(out / "Preview.sprites").string(), stem.string(), "Sprites/Preview"}), 0) << errors;
    }
    ~SheetPreviewTest() override {
        if (picture) {
            SDL_FreeSurface(picture);
        }
    }

    // Runs the tool; answers its exit status, with its error output in `errors`.
    int Run(const std::vector<std::string>& arguments) {
        std::string command = VYN_SPRITES_EXECUTABLE;
        for (const std::string& argument : arguments) {
            command += " '" + argument + "'";
        }
        command += " 2> '" + (out / "errors.txt").string() + "'";
        fs::remove(png);
        const int status = std::system(command.c_str());
        std::ifstream in(out / "errors.txt");
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return status;
    }
    // A preview of the row Blink with these options.
    int Preview(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {"preview", sheet, "Blink", png.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return Run(arguments);
    }
    bool Load() {
        if (picture) {
            SDL_FreeSurface(picture);
            picture = nullptr;
        }
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        if (!loaded) {
            return false;
        }
        picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return picture != nullptr;
    }
    // The pixel at (x, y), y from the top as PNG lines run.
    Rgba At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // A folder per test: CTest runs the tests of this file side by side.
    const fs::path out = fs::path(VYN_TEST_OUTPUT_DIR) / "preview" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path stem = out / "Sprites" / "Preview";
    const std::string sheet = stem.string() + ".json";
    const fs::path png = out / "shots" / "Blink.png";
    std::string errors;
    SDL_Surface* picture = nullptr;
};

const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kClear{0, 0, 0, 0};

TEST_F(SheetPreviewTest, ARowBecomesFramedThumbnailsSideBySide) {
    ASSERT_EQ(Preview({"--size", "30"}), 0) << errors;
    ASSERT_TRUE(Load());
    EXPECT_EQ(picture->w, 2 * 30 + 1);
    EXPECT_EQ(picture->h, 30);
    // The longer side (3) fills 30 pixels: ten a cell pixel; the 2-pixel height leaves the top third clear.
    EXPECT_EQ(At(0, 0), kWhite) << "frame";
    EXPECT_EQ(At(29, 15), kWhite) << "frame";
    EXPECT_EQ(At(5, 25), kClear) << "bottom left of the cell";
    EXPECT_EQ(At(15, 25), kGreen);
    EXPECT_EQ(At(5, 15), kRed) << "top left of the cell";
    EXPECT_EQ(At(15, 15), kClear);
    EXPECT_EQ(At(15, 5), kClear) << "past the cell's height";
    EXPECT_EQ(At(30, 15), kClear) << "the gap";
    EXPECT_EQ(At(31 + 15, 15), kGreen) << "the second cell";
}

TEST_F(SheetPreviewTest, ASelectedCellIsFramedAndTheOthersDimmed) {
    ASSERT_EQ(Preview({"--select", "1", "--size", "30"}), 0) << errors;
    ASSERT_TRUE(Load());
    EXPECT_EQ(At(5, 15), (Rgba{128, 0, 0, 128})) << "every channel halved";
    EXPECT_EQ(At(0, 0), kClear) << "no frame";
    EXPECT_EQ(At(31, 0), kWhite);
    EXPECT_EQ(At(31 + 15, 15), kGreen);
}

TEST_F(SheetPreviewTest, OneCellAtItsOwnSize) {
    ASSERT_EQ(Preview({"--cell", "0"}), 0) << errors;
    ASSERT_TRUE(Load());
    ASSERT_EQ(picture->w, 3);
    ASSERT_EQ(picture->h, 2);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(1, 0), kClear);
    EXPECT_EQ(At(2, 0), kRed);
    EXPECT_EQ(At(0, 1), kClear);
    EXPECT_EQ(At(1, 1), kGreen);
}

TEST_F(SheetPreviewTest, RefusalsNameWhatIsWrongAndWriteNothing) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const std::string pngFile = png.string();
    const Case cases[] = {
        {{"preview", sheet, "Nobody", pngFile}, "no row named \"Nobody\" (rows: Blink, Dot)"},
        {{"preview", sheet, "Blink", pngFile, "--cell", "2"}, "row \"Blink\" has 2 cells"},
        {{"preview", sheet, "Blink", pngFile, "--select", "5"}, "there is no cell 5"},
        {{"preview", sheet, "Blink", pngFile, "--cell", "0", "--select", "1"}, "give only one of them"},
        {{"preview", sheet, "Blink", pngFile, "--cell", "-1"}, "--cell needs a whole number"},
        {{"preview", sheet, "Blink", pngFile, "--size", "0"}, "--size must lie between 1 and 1024"},
        {{"preview", sheet, "Blink", pngFile, "--zoom", "2"}, "unknown option \"--zoom\""},
        {{"preview", sheet, "Blink"}, "usage: vyn-sprites preview"},
        {{"preview", (out / "missing.json").string(), "Blink", pngFile}, "cannot read"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Run(c.arguments), 0) << c.message;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(png)) << c.message;
    }
}

} // namespace
