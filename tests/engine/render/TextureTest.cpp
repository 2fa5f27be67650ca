/*
 * Checks how textures are made from PNG files, from bytes in memory and at run time, and how
 * pixels are read and written. The PNG test writes its own file with SDL first and then loads it
 * back, so expected colours and file contents stand side by side. Failed loads come back as
 * results whose error names the source.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using engine::Color;
using engine::Texture;

TEST(TextureTest, PngDecodesWithTheBottomLineAsRowZero) {
    // A 2x2 PNG: top line red, green; bottom line blue, white.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Four bytes a pixel in the order red, green, blue, alpha, with the top line first.
    const Uint8 pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    for (int y = 0; y < 2; ++y) {
        // Lines are copied one at a time because SDL may pad them: the target moves by the pitch,
        // the source by 2 pixels * 4 bytes = 8.
        std::memcpy(static_cast<Uint8*>(source->pixels) + y * source->pitch, pixels + y * 8, 8);
    }
    const auto file = std::filesystem::path(VYN_TEST_OUTPUT_DIR) / "texture-test.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(source, file.string().c_str()), 0);
    SDL_FreeSurface(source);

    auto loaded = Texture::LoadPngFile(file);
    ASSERT_TRUE(loaded) << loaded.Error();
    const Texture& texture = *loaded.Value();
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 2);
    // PNG stores the top line first, while row 0 of a texture is the bottom one. The red pixel,
    // first in the file, is therefore found at y = 1. The extra parentheses keep the macro from
    // splitting its arguments at the commas in the braces.
    EXPECT_EQ(texture.GetPixel(0, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture.GetPixel(1, 1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(texture.GetPixel(0, 0), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(texture.GetPixel(1, 0).a, 128 / 255.0f, 1e-6);
    // x = 2 is one past the last column; reading there answers transparent black.
    EXPECT_EQ(texture.GetPixel(2, 0), (Color{0, 0, 0, 0}));
}

TEST(TextureTest, BadDataIsRefusedWithAnErrorNamingTheFile) {
    const char junk[] = "not a png at all";
    // The span covers the whole array with its closing zero, 17 bytes in all. The path only labels
    // the error, and no such file is needed.
    auto result = Texture::FromPng(std::as_bytes(std::span(junk)), "Sprites/junk.png");
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error().find("Sprites/junk.png"), std::string::npos);

    auto missing = Texture::LoadPngFile("/nonexistent/dir/none.png");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("/nonexistent/dir/none.png"), std::string::npos);
}

TEST(TextureTest, RunTimeTextureIsFilledAndWritable) {
    auto texture = Texture::Create(1, 1, Color{1, 1, 1, 1});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color{1, 1, 1, 1}));
    texture->SetPixel(0, 0, {0, 0, 0, 0});
    // A write outside the 1x1 texture is ignored. Had it been wrapped or clamped onto (0, 0), the
    // last check would find white there.
    texture->SetPixel(5, 5, Color{1, 1, 1, 1});
    EXPECT_EQ(texture->GetPixel(0, 0), (Color{0, 0, 0, 0}));
}

} // namespace
