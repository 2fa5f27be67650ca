// The sheet tools' picture and settings types: pixel access, cutting, pasting and blending.
#include "src/render/TazzleBitmap.h"
#include "src/render/TazzleSettings.h"

#include "engine/render/Texture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Color;
using game::TazzleBitmap;

// Checks pictures pixel by pixel after reading, cutting, pasting and blending, first between
// bitmaps and then into an engine texture, and ends with the settings that hold a palette and a
// clipboard. Small pictures with known colours make each expected value computable by hand.
// Messages are counted through a log capture, which has to exist before the call that reports.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kClear{0, 0, 0, 0};

// The tolerance absorbs float rounding but is below one 8-bit step, 1 / 255 or about 0.0039, so
// neighbouring texture values still differ.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// 3 x 2: pixel (x, y) has red x / 10 and green y / 10.
TazzleBitmap Gradient() {
    TazzleBitmap bitmap(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            bitmap.SetPixel(x, y, {static_cast<float>(x) / 10, static_cast<float>(y) / 10, 0, 1});
        }
    }
    return bitmap;
}

TEST(TazzleBitmapTest, PixelsOutsideAreReportedReadAsBlackAndNotWritten) {
    TazzleBitmap bitmap = Gradient();
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_TRUE(Near(bitmap.pixels[2 + 1 * 3], {0.2f, 0.1f, 0, 1})) << "index x + y * width";
    test::LogCapture log;
    // Pixel (3, 0) would give index 3, which exists among the 6 pixels as (0, 1). The black result
    // and the message show that the coordinates are checked, not just the index.
    EXPECT_TRUE(Near(bitmap.GetPixel(3, 0), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(bitmap.GetPixel(0, 2), {0, 0, 0, 1}));
    bitmap.SetPixel(-1, 0, kRed);
    EXPECT_EQ(log.Count("Array too small (6) (x:3,y:0)"), 1);
    EXPECT_EQ(log.Count("Array too small (6) (x:0,y:2)"), 1);
    EXPECT_EQ(log.Count("Array too small (6) (x:-1,y:0)"), 1);
    EXPECT_EQ(bitmap.pixels, Gradient().pixels);
    EXPECT_EQ(TazzleBitmap().Width(), 0);
    EXPECT_TRUE(TazzleBitmap().pixels.empty());
}

TEST(TazzleBitmapTest, CutAndPasteClipToThePicture) {
    // The arguments are x, y, width and height, so pixel (0, 0) of the part is (1, 1) of the
    // source.
    const TazzleBitmap part = Gradient().GetSubImage(1, 1, 2, 1);
    ASSERT_EQ(part.Width(), 2);
    EXPECT_TRUE(Near(part.GetPixel(0, 0), {0.1f, 0.1f, 0, 1}));
    EXPECT_TRUE(Near(part.GetPixel(1, 0), {0.2f, 0.1f, 0, 1}));

    TazzleBitmap canvas(3, 2);
    test::LogCapture log;
    canvas.PasteBitmap(2, 1, Gradient()); // only its corner lands on the canvas
    EXPECT_EQ(log.Count("Array too small"), 0) << "clipping reads nothing outside";
    EXPECT_TRUE(Near(canvas.GetPixel(2, 1), {0, 0, 0, 1}));
    // Pixels that were not written are transparent black, unlike the opaque black that a read
    // outside returns.
    EXPECT_TRUE(Near(canvas.GetPixel(1, 1), kClear));
    // With x at -1 the source's column 0 falls off the left edge and its column 1 lands in column
    // 0, so canvas (1, 1) receives source (2, 1).
    canvas.PasteBitmap(-1, 0, Gradient());
    EXPECT_TRUE(Near(canvas.GetPixel(0, 0), {0.1f, 0, 0, 1}));
    EXPECT_TRUE(Near(canvas.GetPixel(1, 1), {0.2f, 0.1f, 0, 1}));
}

TEST(TazzleBitmapTest, AlphaPasteBlendsEveryChannelBySourceAlpha) {
    TazzleBitmap canvas(2, 1);
    canvas.SetPixel(0, 0, kBlue);
    canvas.SetPixel(1, 0, {0, 0, 1, 0.5f});
    TazzleBitmap brush(2, 1);
    brush.SetPixel(0, 0, {1, 0, 0, 0.25f});
    brush.SetPixel(1, 0, {1, 1, 0, 1});
    canvas.PasteBitmapAlpha(0, 0, brush);
    // Each channel is source * a + canvas * (1 - a), alpha included: blue gives 0.75, and alpha
    // gives 0.25 * 0.25 + 1 * 0.75 = 0.8125.
    EXPECT_TRUE(Near(canvas.GetPixel(0, 0), {0.25f, 0, 0.75f, 0.8125f}));
    EXPECT_TRUE(Near(canvas.GetPixel(1, 0), {1, 1, 0, 1}));
}

TEST(TazzleBitmapTest, PastingIntoATextureTintsOrErasesInsideTheBounds) {
    auto texture = engine::Texture::Create(4, 4, kBlue);
    TazzleBitmap brush(2, 2);
    brush.SetPixel(0, 0, {1, 1, 1, 1});
    brush.SetPixel(1, 0, {1, 1, 1, 1});
    brush.SetPixel(0, 1, {1, 1, 1, 1}); // (1, 1) stays transparent
    // Bounds of width 2 cover columns 0 and 1. The brush starts at column 1, so only its left
    // column is drawn. Green 0.5 is read back as 128 / 255 because the texture stores bytes.
    brush.PasteToTextureWithBounds(*texture, 1, 1, {0, 0, 2, 4}, {1, 0.5f, 0, 1});
    EXPECT_TRUE(Near(texture->GetPixel(1, 1), {1, 128.0f / 255, 0, 1})) << "multiplied by the colour";
    EXPECT_TRUE(Near(texture->GetPixel(1, 2), {1, 128.0f / 255, 0, 1}));
    EXPECT_TRUE(Near(texture->GetPixel(2, 1), kBlue)) << "outside the bounds";
    EXPECT_TRUE(Near(texture->GetPixel(2, 2), kBlue)) << "a transparent brush pixel";

    // The wider bounds now admit the whole brush, so (3, 3) stays blue only because brush pixel
    // (1, 1) is transparent.
    brush.PasteToTextureWithBounds(*texture, 2, 2, {0, 0, 4, 4}, {1, 0, 0, 0});
    EXPECT_TRUE(Near(texture->GetPixel(2, 2), {1, 0, 0, 0})) << "a colour without alpha erases";
    EXPECT_TRUE(Near(texture->GetPixel(3, 3), kBlue));
}

TEST(TazzleSettingsTest, DefaultsAndARefusedPalette) {
    game::TazzleSettings settings;
    EXPECT_TRUE(settings.showCameraWarnings);
    EXPECT_FALSE(settings.initialSpritesheetGenerated);
    EXPECT_EQ(settings.clipboard().Width(), 0);
    ASSERT_EQ(settings.palette().size(), 2u);
    EXPECT_TRUE(Near(settings.palette()[0], {0, 0, 0, 1}));
    EXPECT_TRUE(Near(settings.palette()[1], {1, 1, 1, 1}));

    // A palette of one colour comes first, so that keeping it after the null can be told from
    // falling back to the two defaults.
    settings.SetPalette(std::make_shared<const std::vector<Color>>(std::vector<Color>{kRed}));
    test::LogCapture log;
    settings.SetPalette(nullptr);
    EXPECT_EQ(log.Count("Null assigned to palette."), 1);
    ASSERT_EQ(settings.palette().size(), 1u);
    EXPECT_TRUE(Near(settings.palette()[0], kRed));

    settings.SetClipboard(TazzleBitmap(5, 4));
    EXPECT_EQ(settings.clipboard().Height(), 4);
}

} // namespace
