/*
 * Draws small quads through MeshDrawer onto a headless 64 by 48 surface and reads the pixels back.
 * The fixture clears to opaque black and maps one world unit to one pixel from the bottom left, so
 * quad sizes double as expected positions and as LitPixels counts. Item stores bare pointers to
 * its mesh and material, so each test keeps both alive as locals until Draw has returned. Every
 * test gets a new fixture, and with it a new drawer that has no order left from another test.
 */
#include "tests/engine/render/RenderFixture.h"

#include "engine/platform/Log.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace rendertest;

using Rgba = std::array<int, 4>;
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

class MeshDrawerTest : public RenderFixture {};

TEST_F(MeshDrawerTest, SmallerZIsDrawnOnTopAndEqualZKeepsCreationOrder) {
    Mesh left, right;
    AddQuad(left, 0, 0, 20, 20);
    AddQuad(right, 30, 0, 20, 20);
    auto red = SolidMaterial(kRed), blue = SolidMaterial(kBlue), green = SolidMaterial(kGreen),
         yellow = SolidMaterial(kYellow);
    // Left pair: red is nearer (z 1) although made first. Right pair: same z, yellow made later.
    std::vector<DrawItem> items{Item(left, *red, 1, 0), Item(left, *blue, 2, 1), Item(right, *green, 3, 2),
                                Item(right, *yellow, 3, 3)};
    // The order the items arrive in does not matter.
    std::reverse(items.begin(), items.end());
    drawer.Draw(device->Context(), camera, items);
    // The far blue quad goes first and red covers it, although red has the lower creation number;
    // at equal z the higher number, yellow, ends on top.
    EXPECT_EQ(PixelAt(10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(40, 10), (Rgba{255, 255, 0, 255}));
}

TEST_F(MeshDrawerTest, VertexColoursModulateTextureAndMaterialColour) {
    Mesh mesh;
    AddQuad(mesh, 0, 0, 10, 10, {1, 0.5f, 1, 1});
    auto material = std::make_shared<Material>();
    auto texture = Texture::Create(1, 1, {1, 1, 0, 1});
    material->SetMainTexture(texture);
    material->SetColor({1, 1, 1, 0.5f});
    std::vector<DrawItem> items{Item(mesh, *material, 0, 0)};
    drawer.Draw(device->Context(), camera, items);
    // (1, 0.5, 0) at half opacity over black.
    const Rgba pixel = PixelAt(5, 5);
    // Red is 1 * 1 * 1 at alpha 0.5, about 128; green is 0.5 * 1 * 1 at alpha 0.5, about 64. The
    // tolerance allows for rounding, while blue is exactly 0 because the texture has none.
    EXPECT_NEAR(pixel[0], 128, 2);
    EXPECT_NEAR(pixel[1], 64, 2);
    EXPECT_EQ(pixel[2], 0);
}

TEST_F(MeshDrawerTest, TextureCoordinatesCountFromTheBottomLeft) {
    // A 1x2 texture: bottom texel red, top texel blue, drawn on a 4x8 quad.
    auto texture = Texture::Create(1, 2, kRed);
    // Row 1 is the upper texel. The quad is 8 high, so the colours meet at y 4 and the samples at
    // y 1 and y 6 stay clear of the seam.
    texture->SetPixel(0, 1, kBlue);
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    Mesh mesh;
    AddQuad(mesh, 0, 0, 4, 8);
    std::vector<DrawItem> items{Item(mesh, *material, 0, 0)};
    drawer.Draw(device->Context(), camera, items);
    EXPECT_EQ(PixelAt(1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(1, 6), (Rgba{0, 0, 255, 255}));
}

struct ClipCase {
    const char* name;
    // When false, the material's "_clipping" is never set, which is a different case from a window
    // that is set but empty.
    bool hasWindow;
    Vector4 window; // left, bottom, right, top
    // The area shared by the window and the 40 x 40 quad: for {30, 30, 50, 50} only 30..40
    // overlaps each way, giving 10 * 10 = 100.
    int litPixels;
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

// RenderFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ClipShaderTest : public RenderFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipShaderTest, HidesWhatLiesOutsideTheWindow) {
    const ClipCase& c = GetParam();
    Mesh mesh;
    AddQuad(mesh, 0, 0, 40, 40);
    auto material = SolidMaterial(kGreen);
    material->SetShader(std::string(kClipShaderName));
    if (c.hasWindow) {
        material->SetVector("_clipping", c.window);
    }
    std::vector<DrawItem> items{Item(mesh, *material, 0, 0)};
    drawer.Draw(device->Context(), camera, items);
    EXPECT_EQ(LitPixels(), c.litPixels);
    // The count alone would also accept a window of the right size in the wrong place, so the
    // window's lower-left pixel must be green as well. Negative corners are clamped onto the quad,
    // (-5, -5) becoming (0, 0); cases with nothing lit have no such pixel.
    if (c.litPixels > 0 && c.hasWindow) {
        EXPECT_EQ(
            PixelAt(std::max(0, static_cast<int>(c.window.x)), std::max(0, static_cast<int>(c.window.y)))[1],
            255);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ClipShaderTest,
                         ::testing::Values(ClipCase{"no_window_draws_all", false, {}, 1600},
                                           ClipCase{"window_covers_all", true, {-5, -5, 60, 60}, 1600},
                                           ClipCase{"inner_window", true, {10, 10, 30, 20}, 200},
                                           ClipCase{"window_over_an_edge", true, {30, 30, 50, 50}, 100},
                                           ClipCase{"window_outside", true, {45, 0, 60, 10}, 0},
                                           ClipCase{"empty_window", true, {20, 20, 20, 30}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshDrawerTest, UnknownShaderDrawsAsDefaultAndIsReportedOnce) {
    std::vector<std::string> warnings;
    SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    Mesh mesh;
    AddQuad(mesh, 0, 0, 10, 10);
    auto material = SolidMaterial(kBlue);
    material->SetShader("Shaders/NoSuchThing");
    // Two items drawn twice meet the unknown name four times, yet one warning is expected, so the
    // report must be remembered within a draw and across draws.
    std::vector<DrawItem> items{Item(mesh, *material, 0, 0), Item(mesh, *material, 0, 1)};
    drawer.Draw(device->Context(), camera, items);
    drawer.Draw(device->Context(), camera, items);
    // The sink holds a reference to the local vector, so it is replaced before the test can
    // return. That has to come ahead of ASSERT_EQ, which leaves the function on failure and also
    // guards warnings[0].
    SetLogSink({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Shaders/NoSuchThing"), std::string::npos);
    EXPECT_EQ(PixelAt(5, 5), (Rgba{0, 0, 255, 255}));
}

TEST_F(MeshDrawerTest, NothingIsDrawnForMissingPartsOrBrokenTriangles) {
    Mesh mesh;
    AddQuad(mesh, 0, 0, 10, 10);
    Mesh broken = mesh;
    // The mesh has vertices 0 to 3, so the first triangle reaches past the end with 7, the second
    // has a negative index, and the last two indices do not make a whole triangle.
    broken.SetTriangles({0, 1, 7, 0, -1, 2, 0, 1});
    Material noTexture;
    auto solid = SolidMaterial(kRed);
    // One item lacks a texture, one has only broken triangles, and the last was never given a mesh
    // or material.
    std::vector<DrawItem> items{Item(mesh, noTexture, 0, 0), Item(broken, *solid, 0, 1), DrawItem{}};
    drawer.Draw(device->Context(), camera, items);
    EXPECT_EQ(drawer.TrianglesDrawn(), 0u);
    EXPECT_EQ(LitPixels(), 0);
}

// A triangle whose corners are all fully clear would change no pixel, so it is not handed to SDL; a
// quad with one corner still showing keeps both its triangles' shares of it.
TEST_F(MeshDrawerTest, TrianglesWhoseCornersAreAllFullyClearAreNotDrawn) {
    Mesh faded;
    AddQuad(faded, 0, 0, 10, 10, Color{1, 0, 0, 0});
    Mesh showing;
    AddQuad(showing, 20, 0, 10, 10, Color{1, 0, 0, 0});
    std::vector<Color> colors = showing.Colors();
    // Corner 2 belongs to both of AddQuad's triangles, (0, 1, 2) and (0, 2, 3), so one visible
    // corner keeps both. Corner 1 or 3 would keep only one, and the count below would be 1.
    colors[2] = Color{1, 0, 0, 1};
    showing.SetColors(colors);
    auto white = SolidMaterial(Color{1, 1, 1, 1});
    std::vector<DrawItem> items{Item(faded, *white, 0, 0), Item(showing, *white, 0, 1)};
    drawer.Draw(device->Context(), camera, items);
    EXPECT_EQ(drawer.TrianglesDrawn(), 2u) << "the faded quad's two are left out, the other's two drawn";
    // x 15 lies in the gap between the quads (0..10 and 20..30), so it still shows the cleared
    // background.
    EXPECT_EQ(PixelAt(5, 5), PixelAt(15, 5)) << "the faded quad left the screen as it was";
}

TEST_F(MeshDrawerTest, ObjectTransformScalesRotatesAndMoves) {
    Mesh mesh;
    AddQuad(mesh, 0, 0, 5, 2);
    auto material = SolidMaterial(kRed);
    // Item fills in only a translation, so the whole transform is replaced afterwards.
    DrawItem item = Item(mesh, *material, 0, 0);
    // Twice as large, turned a quarter to the left, then moved to (30, 10): covers x 26..30, y 10..20.
    item.transform = WorldTransform::FromPositionScaleRotation({30, 10, 0}, {2, 2, 1}, 90);
    std::vector<DrawItem> items{item};
    drawer.Draw(device->Context(), camera, items);
    // One sample inside, one just past the right edge at x 30 and one just above the top at y 20.
    // The area is 4 * 10 = 40, with a little room for how edge pixels are rasterised.
    EXPECT_EQ(PixelAt(28, 15)[0], 255);
    EXPECT_EQ(PixelAt(31, 15)[0], 0);
    EXPECT_EQ(PixelAt(28, 21)[0], 0);
    EXPECT_NEAR(LitPixels(), 40, 2);
}

TEST_F(MeshDrawerTest, ViewportKeepsDrawingInsideItsRectangle) {
    Mesh mesh;
    // Spans -100 to 200 both ways, far beyond the screen, so only the viewport can limit what is
    // lit.
    AddQuad(mesh, -100, -100, 300, 300);
    auto material = SolidMaterial(kRed);
    // Covers columns 16 to 47 of 64. The full height is kept, so the scale stays at one pixel per
    // unit.
    camera.viewport = {0.25f, 0, 0.5f, 1};
    std::vector<DrawItem> items{Item(mesh, *material, 0, 0)};
    drawer.Draw(device->Context(), camera, items);
    EXPECT_EQ(LitPixels(), kWidth / 2 * kHeight);
    // Columns 15 and 16 lie on either side of the viewport's left edge, which pins its position
    // where the count gives only its size.
    EXPECT_EQ(PixelAt(15, 10)[0], 0);
    EXPECT_EQ(PixelAt(16, 10)[0], 255);
}

} // namespace
