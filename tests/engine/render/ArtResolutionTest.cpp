// A frame drawn at the art's resolution and scaled up must be the very frame drawn at the screen's
// resolution, pixel for pixel; frames that cannot be (a factor that is not whole, a sprite between art
// pixels) are drawn as before.
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/SceneFrames.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine;

// An 8 x 4 atlas of distinct texels, some half see-through and a few clear, so a texel landing one
// pixel off shows.
std::shared_ptr<Texture> Atlas() {
    auto texture = Texture::Create(8, 4, {0, 0, 0, 0});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const float alpha = (x + y) % 5 == 0 ? 0.0f : ((x * y) % 3 == 1 ? 0.5f : 1.0f);
            texture->SetPixel(x, y, {0.1f + 0.11f * x, 0.9f - 0.2f * y, 0.3f + 0.07f * (x ^ y), alpha});
        }
    }
    return texture;
}

using rendertest::AddMeshObject;
using rendertest::AtlasQuad;
using rendertest::SamePixels;
using rendertest::ScreenRgb;

struct FrameCase {
    const char* name;
    int width;
    int height;
    float orthographicSize;
    float cameraX;
    float cameraY;
    bool throughArt; // whether the frame can go through the art target
    // A texel stretched over 50 art pixels: SDL's stepping then lets texels drift by a screen pixel.
    bool wideTexels = false;
    // The camera's viewport; one short of the screen is filled and clipped to, black around it.
    Rect viewport{0, 0, 1, 1};
    // Whether the backdrop and the sprites the screen's edges cut are in the scene.
    bool edgeSprites = true;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class ArtResolutionTest : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        const FrameCase& c = GetParam();
        Scene::SetCurrent(&scene);
        auto made = Renderer::Create({.headless = true, .width = c.width, .height = c.height});
        ASSERT_TRUE(made) << made.Error();
        renderer = std::move(made).Value();
        Object* cameraObject = scene.CreateObject("Camera");
        cameraObject->SetLocalPosition({c.cameraX, c.cameraY, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = c.orthographicSize;
        camera->rect = c.viewport;
        camera->backgroundColor = {0.2f, 0.1f, 0.3f, 1};

        atlas->SetMainTexture(Atlas());
        tinted->SetMainTexture(atlas->MainTexture());
        tinted->SetColor({0.5f, 1, 0.7f, 0.8f});
        // A backdrop wider and taller than the view, so the screen's edges cut art pixels and texels.
        solid->SetMainTexture(Texture::Create(1, 1, {1, 1, 1, 1}));
        solid->SetColor({0.4f, 0.6f, 0.5f, 1});
        if (c.edgeSprites) {
            Add(AtlasQuad(400, 240, 0, 1, 0, 1), c.wideTexels ? atlas : solid, {-200, -120, 30});
            Add(AtlasQuad(48, 32, 0, 1, 0, 1), atlas, {-163, -93, 25});
        }
        Add(AtlasQuad(16, 8, 0.25f, 0.75f, 0.25f, 0.75f), atlas, {-40, -20, 20});
        Add(AtlasQuad(16, 8, 0.75f, 0.25f, 0.25f, 0.75f), atlas, {-30, -16, 10}); // mirrored
        Add(AtlasQuad(8, 4, 0, 1, 0, 1), tinted, {12, 6, 5});                     // tinted
        Add(AtlasQuad(8, 4, 0.5f, 1, 0, 0.5f), atlas, {20, -30, 4}, {3, 2, 1});   // stretched
        if (c.edgeSprites) {
            Add(AtlasQuad(8, 4, 0, 1, 0, 1), tinted, {-159, 80, 3});   // on the edge
            Add(AtlasQuad(32, 16, 0, 1, 0, 1), atlas, {150, -100, 2}); // cut off
        }
        // An empty text's mesh: one clear quad of no size, anywhere, which draws nothing.
        Add(AtlasQuad(0, 0, 0, 0, 0, 0), tinted, {7.3f, -11.6f, 1});
    }
    void TearDown() override { Scene::SetCurrent(nullptr); }

    void Add(std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material, Vector3 position,
             Vector3 scale = {1, 1, 1}) {
        AddMeshObject(scene, "Quad", std::move(mesh), material, position, scale);
    }

    // Draws the scene, with an overlay rectangle off the art grid on top, and reads the screen back.
    std::vector<Uint32> Frame(bool artResolution) { return FrameOf(*renderer, artResolution); }
    std::vector<Uint32> FrameOf(Renderer& drawing, bool artResolution) {
        drawing.SetDrawAtArtResolution(artResolution);
        drawing.QueueOverlay({{13, 7, 21, 11}, atlas->MainTexture(), {1, 1, 1, 0.6f}});
        drawing.DrawFrame(scene);
        return ScreenRgb(drawing.Device());
    }

    Scene scene;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Material> atlas = std::make_shared<Material>();
    std::shared_ptr<Material> tinted = std::make_shared<Material>();
    std::shared_ptr<Material> solid = std::make_shared<Material>();
};

TEST_P(ArtResolutionTest, EqualsTheFrameDrawnAtScreenResolution) {
    const FrameCase& c = GetParam();
    const std::vector<Uint32> direct = Frame(false);
    EXPECT_FALSE(renderer->DrewAtArtResolution());
    const std::vector<Uint32> scaled = Frame(true);
    EXPECT_EQ(renderer->DrewAtArtResolution(), c.throughArt);
    ASSERT_EQ(scaled.size(), direct.size());
    EXPECT_TRUE(SamePixels(scaled, direct, c.width));
    // Drawn again through the kept target, the frame is the same.
    EXPECT_EQ(Frame(true), scaled);
}

// SDL's dummy video driver and its software renderer for the window tests, whatever the
// environment holds, put back when the test ends.
class SoftwareWindows {
public:
    SoftwareWindows() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
    ~SoftwareWindows() {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
};

// A window (SDL's software renderer on the window's surface) scales the target with SDL's own copy;
// the player sees what the headless screenshot shows.
TEST_P(ArtResolutionTest, AWindowOfTheSameSizeShowsTheSamePixels) {
    const FrameCase& c = GetParam();
    const std::vector<Uint32> direct = Frame(false);
    const SoftwareWindows software;
    auto made = Renderer::Create(
        {.headless = false, .width = c.width, .height = c.height, .title = "vyn test", .vsync = false});
    if (!made) {
        GTEST_SKIP() << "no window: " << made.Error();
    }
    std::unique_ptr<Renderer> window = std::move(made).Value();
    if (window->Device().Width() != c.width || window->Device().Height() != c.height) {
        GTEST_SKIP() << "the window is not of the size asked for";
    }
    const std::vector<Uint32> shown = FrameOf(*window, true);
    EXPECT_EQ(window->DrewAtArtResolution(), c.throughArt);
    EXPECT_TRUE(shown == direct);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, ArtResolutionTest,
    ::testing::Values(
        FrameCase{"x1", 320, 180, 90, 0, 0, false}, FrameCase{"x2", 640, 360, 90, 0.5f, 0, true},
        // 964 / 2 = 482 is not a multiple of 3, and at x4 neither half-size is: the grid starts left of
        // and above the screen, whose edges cut the first art pixels.
        FrameCase{"x3", 964, 540, 90, 0, 0, true}, FrameCase{"x4", 1286, 724, 90.5f, 0.5f, 0.25f, true},
        // 500 / 180 screen pixels per art pixel is no whole number.
        FrameCase{"NotWhole", 1000, 500, 90, 0, 0, false},
        // A camera between art pixels puts every sprite between screen pixels' art blocks.
        FrameCase{"BetweenArtPixels", 640, 360, 90, 0.05f, 0, false},
        FrameCase{"WideTexelsAtX3", 964, 540, 90, 0, 0, false, true},
        // Pillarboxed to the middle half: 160 screen pixels of black either side.
        FrameCase{"PillarboxAtX2", 640, 360, 90, 0, 0, true, false, {0.25f, 0, 0.5f, 1}},
        // The pixel camera's nudge (+0.05 across, -0.05 down from whole units): every corner lies a
        // fraction of a screen pixel off the art grid, and SDL's copy cuts each to the pixel left of
        // and above it, the same for all.
        FrameCase{"NudgedAtX2", 640, 360, 90, 0.05f, -0.05f, true, false, {0, 0, 1, 1}, false},
        // At x3 a sprite's nudged corners differ by just under its width in floats, so SDL copies it a
        // pixel narrow, off the grid: that frame is drawn directly.
        FrameCase{"NudgedAtX3", 964, 540, 90, 3.05f, 1.95f, false, false, {0, 0, 1, 1}, false},
        FrameCase{"NudgedAtX4", 1280, 720, 90, -6.95f, -0.05f, true, false, {0, 0, 1, 1}, false},
        FrameCase{"NudgedAtX6", 1920, 1080, 90, 0.05f, 4.95f, true, false, {0, 0, 1, 1}, false},
        // Nudged sprites that the left and top edges cut: there the copy cuts towards zero, to the
        // pixel right of and below the corner, so these are drawn a screen pixel off the others' grid.
        FrameCase{"NudgedAcrossTheEdgesAtX4", 1280, 720, 90, 0.05f, -0.05f, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Scenes of sprites at random whole positions, sizes, stretches, mirrorings and tints, some cut by the
// screen's edges: whenever a frame goes through the art target it must equal the direct drawing, and
// most of them should go through it.
TEST(ArtResolutionRandomTest, FramesThroughTheTargetEqualTheDirectOnes) {
    std::uint32_t seed = 20261229;
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    int throughArt = 0;
    constexpr int kScenes = 24;
    for (int n = 0; n < kScenes; ++n) {
        const int factor = 2 + n % 3;
        const int width = 320 * factor + 2 * next(8);
        const int height = 180 * factor;
        Scene scene;
        Scene::SetCurrent(&scene);
        auto renderer =
            std::move(Renderer::Create({.headless = true, .width = width, .height = height})).Value();
        Object* cameraObject = scene.CreateObject("Camera");
        cameraObject->SetLocalPosition(
            {static_cast<float>(next(9) - 4), static_cast<float>(next(9) - 4), -10});
        cameraObject->AddComponent<Camera>()->orthographicSize = 90;
        auto atlas = std::make_shared<Material>();
        atlas->SetMainTexture(Atlas());
        std::vector<std::shared_ptr<Material>> materials{atlas};
        for (int m = 0; m < 3; ++m) {
            materials.push_back(atlas->Copy());
            materials.back()->SetColor({0.3f + 0.2f * m, 1, 0.8f, 1 - 0.25f * m});
        }
        for (int q = 0; q < 40; ++q) {
            // Texels [u, u + tw) x [v, v + th) of the 8 x 4 atlas, each over `stretch` art pixels.
            const int tw = 1 + next(8), th = 1 + next(4);
            const int u = next(9 - tw), v = next(5 - th);
            const int stretch = 1 + next(6);
            float u0 = u / 8.0f, u1 = (u + tw) / 8.0f;
            if (next(3) == 0) {
                std::swap(u0, u1);
            }
            // The position's draws come before the material's.
            const Vector3 position{static_cast<float>(next(360) - 180), static_cast<float>(next(220) - 110),
                                   static_cast<float>(next(20))};
            AddMeshObject(scene, "Quad",
                          AtlasQuad(static_cast<float>(tw * stretch), static_cast<float>(th * stretch), u0,
                                    u1, v / 4.0f, (v + th) / 4.0f),
                          materials[static_cast<std::size_t>(next(4))], position);
        }
        auto frame = [&](bool art) {
            renderer->SetDrawAtArtResolution(art);
            renderer->DrawFrame(scene);
            return ScreenRgb(renderer->Device());
        };
        const std::vector<Uint32> direct = frame(false);
        const std::vector<Uint32> scaled = frame(true);
        if (renderer->DrewAtArtResolution()) {
            ++throughArt;
            EXPECT_TRUE(scaled == direct)
                << "scene " << n << " at x" << factor << ", " << width << " x " << height;
        }
        Scene::SetCurrent(nullptr);
    }
    EXPECT_GT(throughArt, kScenes / 2);
}

} // namespace
