/*
 * Draws one frame through the graphics device and mesh drawer directly, without a scene, and
 * compares the saved PNG with a reference picture. Small textures are generated in code and
 * wrapped in materials, quads are placed as draw items, and an overlay is drawn on top of them.
 * Clearing, drawing the items, drawing the overlay and saving must keep that order, because each
 * works on what the one before left in the frame.
 */
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/ImageCompare.h"

#include "engine/render/Shader.h"

#include <filesystem>

namespace {

using namespace rendertest;

// An 8x8 sprite: a coloured frame, a light body and a dark diagonal, so flips and offsets show.
std::shared_ptr<Texture> SpriteTexture(Color frame) {
    auto texture = Texture::Create(8, 8, {0.9f, 0.85f, 0.7f, 1});
    for (int i = 0; i < 8; ++i) {
        texture->SetPixel(i, 0, frame);
        texture->SetPixel(i, 7, frame);
        texture->SetPixel(0, i, frame);
        texture->SetPixel(7, i, frame);
        // Written after the frame pixels of the same pass, so the diagonal wins at (0, 0). With
        // (7, 7) cleared below, two opposite corners differ from the other two, and a flip on
        // either axis changes the picture.
        texture->SetPixel(i, i, {0.2f, 0.1f, 0.3f, 1});
    }
    // A see-through corner pixel, so alpha blending shows.
    texture->SetPixel(7, 7, Color{0, 0, 0, 0});
    return texture;
}

std::shared_ptr<Texture> Checker() {
    auto texture = Texture::Create(4, 4, {0.15f, 0.2f, 0.3f, 1});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Half of the 16 pixels get the lighter colour: (0, 0) has the even sum 0 and is
            // light, (1, 0) has 1 and keeps the fill.
            if ((x + y) % 2 == 0) {
                texture->SetPixel(x, y, {0.25f, 0.3f, 0.45f, 1});
            }
        }
    }
    return texture;
}

std::shared_ptr<Material> TexturedMaterial(std::shared_ptr<Texture> texture) {
    auto material = std::make_shared<Material>();
    material->SetMainTexture(std::move(texture));
    return material;
}

TEST(ScreenshotTest, HeadlessFrameMatchesTheReferenceExactly) {
    auto made = GraphicsDevice::Create({.headless = true, .width = 160, .height = 120});
    ASSERT_TRUE(made) << made.Error();
    // The result object goes on owning the device, so this reference holds until the end of the
    // test.
    GraphicsDevice& device = *made.Value();
    // Two screen pixels per world unit; the world spans 0..80 by 0..60.
    CameraView camera;
    camera.position = {40, 30, -10};
    // Half the visible height: 2 * 30 = 60 units over 120 pixels. The 160:120 shape makes the
    // width 80, so a camera at (40, 30) puts the world's corner (0, 0) in the corner of the
    // picture.
    camera.orthographicSize = 30;
    camera.screenWidth = device.Width();
    camera.screenHeight = device.Height();

    Mesh background, gradient, back, front, clipped;
    AddQuad(background, 0, 0, 80, 60);
    AddQuad(gradient, 0, 0, 30, 22);
    // One colour for each corner of the quad. It is drawn with a plain white texture, so the blend
    // between the corners is what shows.
    gradient.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
    AddQuad(back, 0, 0, 16, 16);
    AddQuad(front, 0, 0, 16, 16);
    AddQuad(clipped, 0, 0, 24, 20);

    auto checker = TexturedMaterial(Checker());
    auto white = TexturedMaterial(Texture::Create(1, 1, Color{1, 1, 1, 1}));
    auto red = TexturedMaterial(SpriteTexture({0.8f, 0.1f, 0.1f, 1}));
    auto blue = TexturedMaterial(SpriteTexture({0.1f, 0.3f, 0.9f, 1}));
    // At 0.75 alpha the front sprite lets the back one show through where they overlap, from (48,
    // 36) to (56, 44), so a wrong drawing order changes the pixels there.
    blue->SetColor({1, 1, 1, 0.75f});
    auto clip = TexturedMaterial(SpriteTexture({0.1f, 0.7f, 0.2f, 1}));
    clip->SetShader(std::string(kClipShaderName));
    clip->SetVector("_clipping", {48, 8, 62, 18});

    // The item keeps the addresses of the mesh and the material, so both must live until Draw has
    // returned. The locals above do.
    auto at = [](const Mesh& mesh, const Material& material, Vector3 position, std::uint64_t order) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.transform.translation = position;
        item.order = order;
        return item;
    };
    std::vector<DrawItem> items{
        at(background, *checker, {0, 0, 10}, 0),
        // The front sprite is made first but is nearer, so it covers the back one.
        at(front, *blue, {48, 36, 1}, 1),
        at(back, *red, {40, 28, 2}, 2),
        at(gradient, *white, {4, 34, 5}, 3),
        at(clipped, *clip, {44, 4, 0}, 4),
    };

    device.Clear(Color{0, 0, 0, 1});
    MeshDrawer drawer;
    drawer.Draw(device.Context(), camera, items);
    // These rectangles are in screen pixels, not world units: 136 + 16 = 152 lies outside the 80
    // unit world but inside the 160 pixel picture.
    drawer.DrawOverlay(device.Context(),
                       {{{4, 4, 60, 16}, Texture::Create(1, 1, Color{1, 1, 1, 1}), {1, 0, 0, 0.5f}},
                        {{136, 96, 16, 16}, SpriteTexture({1, 1, 0, 1}), Color{1, 1, 1, 1}}});

    const std::filesystem::path output = VYN_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    const auto actual = output / "render-scene.png";
    ASSERT_EQ(device.SavePng(actual), "");
    EXPECT_TRUE(testsupport::MatchesReference(
        actual, std::filesystem::path(VYN_TEST_DATA_DIR) / "render-scene.png", output));
}

} // namespace
