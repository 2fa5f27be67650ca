// Frames that lie on more than one art grid (sprites the screen's left and top edges cut are copied a
// pixel off the others' grid under the pixel camera's nudge; the clip shader's cut triangles lie on
// none) are drawn in layers, each at its own resolution and laid over the others: the very pixels of
// drawing the frame at the screen's resolution. And how pieces are put into layers.
#include "engine/render/ArtLayers.h"
#include "tests/engine/render/SceneFrames.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAlpha.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using rendertest::AddMeshObject;
using rendertest::AtlasQuad;
using rendertest::SamePixels;
using rendertest::ScreenRgb;

// Grids of factor 4 through origins 0 and -1, and the screen's own pixels.
const ArtGrid kGridA{4, 0, 0, 80, 45};
const ArtGrid kGridB{4, -1, 0, 81, 45};
const ArtGrid kScreen{1, 0, 0, 320, 180};

struct PlanCase {
    const char* name;
    std::vector<LayerPiece> pieces;
    bool planned;
    // Each planned layer's pieces, first layer first.
    std::vector<std::vector<std::uint32_t>> layers;
};

void PrintTo(const PlanCase& c, std::ostream* out) {
    *out << c.name;
}

class PlanLayersTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanLayersTest, PutsEachPieceInTheEarliestLayerItMayGoTo) {
    const PlanCase& c = GetParam();
    std::vector<ArtLayer> layers;
    ASSERT_EQ(PlanLayers(c.pieces, 3, layers), c.planned);
    if (!c.planned) {
        return;
    }
    ASSERT_EQ(layers.size(), c.layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        EXPECT_EQ(layers[l].pieces, c.layers[l]) << "layer " << l;
        EXPECT_TRUE(SameGrid(layers[l].grid, c.pieces[c.layers[l].front()].grid)) << "layer " << l;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, PlanLayersTest,
    ::testing::Values(
        PlanCase{"OneGrid", {{{0, 0, 8, 8}, kGridA, false}, {{4, 4, 8, 8}, kGridA, false}}, true, {{0, 1}}},
        // The B piece lies over the first A piece; the last A piece is clear of it and joins the first
        // layer, drawn before the B piece, while the one over it must come after it.
        PlanCase{"AroundAPieceOffTheGrid",
                 {{{0, 0, 8, 8}, kGridA, false},
                  {{3, 0, 8, 8}, kGridB, true},
                  {{40, 40, 8, 8}, kGridA, true},
                  {{7, 4, 8, 8}, kGridA, true}},
                 true,
                 {{0, 2}, {1}, {3}}},
        // A later piece of the first grid under none of the second layer's goes back to the first.
        PlanCase{
            "BackToTheFirstLayer",
            {{{0, 0, 8, 8}, kGridA, true}, {{20, 0, 8, 8}, kScreen, true}, {{0, 20, 8, 8}, kGridA, true}},
            true,
            {{0, 2}, {1}}},
        // With no layer left to start, a piece over a layer of screen pixels with no layer of its grid
        // after it joins that layer, which draws anything; a later piece clear of it still goes back
        // to its grid's layer.
        PlanCase{"IntoTheScreenLayer",
                 {{{0, 0, 8, 8}, kGridA, true},
                  {{4, 0, 8, 8}, kGridB, true},
                  {{8, 0, 8, 8}, kScreen, true},
                  {{12, 0, 8, 8}, kGridA, true},
                  {{0, 40, 8, 8}, kGridA, true}},
                 true,
                 {{0, 4}, {1}, {2, 3}}},
        // Touching edges do not overlap.
        PlanCase{"Touching",
                 {{{0, 0, 8, 8}, kGridA, true}, {{8, 0, 8, 8}, kGridB, true}, {{16, 0, 8, 8}, kGridA, true}},
                 true,
                 {{0, 2}, {1}}},
        PlanCase{"EmptyPiecesAreLeftOut",
                 {{{0, 0, 0, 8}, kGridB, false}, {{0, 0, 8, 8}, kGridA, false}},
                 true,
                 {{1}}},
        // A half see-through piece can only be drawn over the clear colour, in the first layer.
        PlanCase{"SeeThroughOverAnotherGrid",
                 {{{0, 0, 8, 8}, kGridA, true}, {{3, 0, 8, 8}, kGridB, false}},
                 false,
                 {}},
        PlanCase{"TooManyLayers",
                 {{{0, 0, 8, 8}, kGridA, true},
                  {{1, 0, 8, 8}, kGridB, true},
                  {{2, 0, 8, 8}, kGridA, true},
                  {{3, 0, 8, 8}, kGridB, true}},
                 false,
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Thousands of small pieces on two grids in turn, none over another: each must be looked for under
// all the others, and planning gives up rather than take longer than drawing them would.
TEST(PlanLayersLimitTest, ManyPiecesOnTwoGridsAreNotPlanned) {
    std::vector<LayerPiece> pieces;
    for (int i = 0; i < 4000; ++i) {
        pieces.push_back({{(i % 80) * 4, (i / 80) * 4, 2, 2}, i % 2 == 0 ? kGridA : kGridB, true});
    }
    std::vector<ArtLayer> layers;
    EXPECT_FALSE(PlanLayers(pieces, 8, layers));
    pieces.resize(40);
    EXPECT_TRUE(PlanLayers(pieces, 8, layers));
    EXPECT_EQ(layers.size(), 2u);
}

// A 4 x 2 atlas of distinct opaque texels with two clear ones, so a texel landing a pixel off shows.
std::shared_ptr<Texture> OpaqueAtlas() {
    auto texture = Texture::Create(4, 2, {0, 0, 0, 0});
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const float alpha = (x + y) % 3 == 2 ? 0.0f : 1.0f;
            texture->SetPixel(x, y, {0.15f + 0.2f * x, 0.8f - 0.5f * y, 0.3f + 0.1f * (x ^ y), alpha});
        }
    }
    return texture;
}

// A 32 x 16 backdrop of opaque texels, each its own colour.
std::shared_ptr<Texture> Backdrop() {
    auto texture = Texture::Create(32, 16, {0, 0, 0, 1});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            texture->SetPixel(x, y, {x / 31.0f, y / 15.0f, ((x * 7 + y * 3) % 11) / 10.0f, 1});
        }
    }
    return texture;
}

struct SceneCase {
    const char* name;
    int width;
    int height;
    // Where the camera looks before the pixel camera's nudge (+0.05, -0.05 units).
    float cameraX;
    float cameraY;
    bool inLayers;
    // A half see-through sprite over the one the left edge cuts: no layer after the first may hold it.
    bool seeThroughOverTheEdge = false;
    // The same sprite faded all the way out: it draws nothing, so it holds the layers up no more.
    bool clearOverTheEdge = false;
    // The backdrop stretched so that its texels cover no whole number of pixels: the first layer is
    // then one of the screen's own pixels.
    bool stretchedBackdrop = false;
};

void PrintTo(const SceneCase& c, std::ostream* out) {
    *out << c.name;
}

class LayeredFrameTest : public ::testing::TestWithParam<SceneCase> {
protected:
    void SetUp() override {
        const SceneCase& c = GetParam();
        Scene::SetCurrent(&scene);
        auto made = Renderer::Create({.headless = true, .width = c.width, .height = c.height});
        ASSERT_TRUE(made) << made.Error();
        renderer = std::move(made).Value();
        Object* cameraObject = scene.CreateObject("Camera");
        cameraObject->SetLocalPosition({c.cameraX + 0.05f, c.cameraY - 0.05f, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 90;
        camera->backgroundColor = {0.2f, 0.1f, 0.3f, 1};

        auto atlas = std::make_shared<Material>();
        atlasTexture = OpaqueAtlas();
        atlas->SetMainTexture(atlasTexture);
        auto tinted = atlas->Copy();
        tinted->SetColor({0.5f, 1, 0.7f, 1});
        auto backdrop = std::make_shared<Material>();
        backdrop->SetMainTexture(Backdrop());
        auto clipped = atlas->Copy();
        clipped->SetShader(std::string(kClipShaderName));
        // The window, in world units: a sprite's texels cut a fraction of an art pixel in.
        clipped->SetVector("_clipping",
                           {c.cameraX + 20.5f, c.cameraY - 60, c.cameraX + 61.25f, c.cameraY - 30});
        const float left = c.cameraX - 160, top = c.cameraY + 90;
        // A backdrop whose top the screen's top edge cuts, a floor of tiles starting at its left edge,
        // sprites over both, a clipped sprite, sprites inside the screen.
        if (c.stretchedBackdrop) {
            AddMeshObject(scene, "Sprite", AtlasQuad(256, 144), backdrop, {c.cameraX - 128, top - 144, 20},
                          {1.013f, 1.013f, 1});
        } else {
            Add(AtlasQuad(256, 144), backdrop, {c.cameraX - 128, top - 144, 20});
        }
        for (int tile = 0; tile < 20; ++tile) {
            Add(AtlasQuad(16, 36), tinted, {left + 16.0f * tile, c.cameraY - 90, 15});
        }
        Add(AtlasQuad(24, 16), atlas, {left + 10, c.cameraY - 80, 10});
        Add(AtlasQuad(16, 24), tinted, {c.cameraX - 60, c.cameraY - 54, 8});
        Add(AtlasQuad(16, 24), atlas, {c.cameraX + 40, top - 24, 8});
        clippedSprite = Add(AtlasQuad(60, 40), clipped, {c.cameraX + 10, c.cameraY - 70, 5});
        if (c.seeThroughOverTheEdge || c.clearOverTheEdge) {
            auto glass = atlas->Copy();
            glass->SetColor({1, 1, 1, c.clearOverTheEdge ? 0.0f : 0.5f});
            Add(AtlasQuad(24, 24), glass, {left + 4, c.cameraY - 85, 4});
        }
    }
    void TearDown() override { Scene::SetCurrent(nullptr); }

    Object* Add(std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material, Vector3 position) {
        return AddMeshObject(scene, "Sprite", std::move(mesh), material, position);
    }

    std::vector<Uint32> Frame(bool artResolution) {
        renderer->SetDrawAtArtResolution(artResolution);
        renderer->DrawFrame(scene);
        return ScreenRgb(renderer->Device());
    }

    Scene scene;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> atlasTexture;
    Object* clippedSprite = nullptr;
};

TEST_P(LayeredFrameTest, EqualsTheFrameDrawnAtScreenResolution) {
    const SceneCase& c = GetParam();
    const std::vector<Uint32> direct = Frame(false);
    EXPECT_FALSE(renderer->DrewInLayers());
    const std::vector<Uint32> layered = Frame(true);
    EXPECT_FALSE(renderer->DrewAtArtResolution());
    EXPECT_EQ(renderer->DrewInLayers(), c.inLayers);
    ASSERT_EQ(layered.size(), direct.size());
    EXPECT_TRUE(SamePixels(layered, direct, c.width));
    // Drawn again through the kept targets, the frame is the same.
    EXPECT_EQ(Frame(true), layered);
}

// A layer made of the same pieces as one of the frame before is laid over from that frame's drawing;
// a change to any piece's texture, place or the clear colour draws what it changes again.
TEST_P(LayeredFrameTest, LayersKeptFromTheFrameBeforeShowOnlyWhatIsStillThere) {
    const SceneCase& c = GetParam();
    const std::vector<Uint32> first = Frame(true);
    EXPECT_EQ(renderer->LayersReused(), 0u);
    EXPECT_EQ(Frame(true), first);
    EXPECT_EQ(renderer->LayersReused() > 0, c.inLayers);

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a texel of the atlas the window and the tiles show",
         [&] {
             atlasTexture->SetPixel(1, 0, {0.9f, 0.1f, 0.6f, 1});
         }},
        {"a texel made clear",
         [&] {
             atlasTexture->SetPixel(0, 0, {0, 0, 0, 0});
         }},
        {"the clipped window moved by an art pixel",
         [&] {
             clippedSprite->SetLocalPosition(clippedSprite->LocalPosition() + Vector3{1, 1, 0});
         }},
        {"the clear colour",
         [&] {
             camera->backgroundColor = {0.6f, 0.5f, 0.1f, 1};
         }},
    };
    for (const auto& change : changes) {
        change.change();
        const std::vector<Uint32> layered = Frame(true);
        EXPECT_EQ(renderer->DrewInLayers(), c.inLayers) << change.what;
        const std::vector<Uint32> direct = Frame(false);
        EXPECT_TRUE(SamePixels(layered, direct, c.width)) << change.what;
        EXPECT_EQ(Frame(true), direct) << change.what << ", drawn again from the kept layers";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Factors, LayeredFrameTest,
    ::testing::Values(SceneCase{"x2", 640, 360, 0, 0, true}, SceneCase{"x3", 960, 540, 3, 2, true},
                      SceneCase{"x4", 1280, 720, 0, 0, true}, SceneCase{"x4Moved", 1280, 720, -7, 5, true},
                      SceneCase{"x6", 1920, 1080, 0, 0, true},
                      // 1000 / 180 screen pixels per art pixel is no whole number: drawn directly.
                      SceneCase{"NotWhole", 1000, 500, 0, 0, false},
                      SceneCase{"SeeThroughOverTheEdge", 1280, 720, 0, 0, false, true},
                      SceneCase{"ClearOverTheEdge", 1280, 720, 0, 0, true, false, true},
                      SceneCase{"StretchedBackdrop", 1280, 720, 0, 0, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The mark follows the pixels through every upload: a texture made half see-through after it was
// first drawn must not be laid over a frame as if it still replaced what is under it.
TEST(TextureAlphaTest, TheMarkFollowsEachUpload) {
    auto device = GraphicsDevice::Create({.headless = true, .width = 8, .height = 8});
    ASSERT_TRUE(device) << device.Error();
    const RenderContext context = device.Value()->Context();
    auto texture = Texture::Create(2, 2, {1, 0, 0, 1});
    texture->SetPixel(1, 1, {0, 0, 0, 0});
    EXPECT_TRUE(IsOpaqueOrClear(texture->Native(context)));
    texture->SetPixel(0, 1, {0, 1, 0, 0.5f});
    EXPECT_FALSE(IsOpaqueOrClear(texture->Native(context)));
    texture->SetPixel(0, 1, {0, 1, 0, 1});
    EXPECT_TRUE(IsOpaqueOrClear(texture->Native(context)));
    EXPECT_FALSE(IsOpaqueOrClear(nullptr));
}

// Kept layers trust a texture's pixels by its upload serial: every upload, to this texture or any
// other, must come with a serial no earlier upload had.
TEST(TextureAlphaTest, EachUploadHasASerialOfItsOwn) {
    auto device = GraphicsDevice::Create({.headless = true, .width = 8, .height = 8});
    ASSERT_TRUE(device) << device.Error();
    const RenderContext context = device.Value()->Context();
    auto first = Texture::Create(2, 2, {1, 0, 0, 1});
    auto second = Texture::Create(2, 2, {1, 0, 0, 1});
    SDL_Texture* native = first->Native(context);
    const std::uintptr_t uploaded = UploadSerial(native);
    EXPECT_NE(uploaded, 0u);
    EXPECT_EQ(first->Native(context), native);
    EXPECT_EQ(UploadSerial(native), uploaded) << "no upload without a change";
    const std::uintptr_t other = UploadSerial(second->Native(context));
    EXPECT_NE(other, uploaded);
    first->SetPixel(0, 0, {0, 0, 1, 1});
    EXPECT_EQ(first->Native(context), native);
    const std::uintptr_t changed = UploadSerial(native);
    EXPECT_NE(changed, uploaded);
    EXPECT_NE(changed, other);
    EXPECT_EQ(UploadSerial(nullptr), 0u);
}

} // namespace
