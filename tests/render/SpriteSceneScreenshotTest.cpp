// The demo sprite scene drawn headless at two magnifications must match the committed pictures
// exactly: tiled, nine-sliced, mirrored, tinted, clipped and animated sprites through the pixel camera.
#include "src/render/RenderComponents.h"
#include "src/render/TazzleCamera.h"
#include "src/render/TazzleSprite.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>

namespace {

struct ShotCase {
    const char* name;
    int width;
    int height;
    int magnification;
};

void PrintTo(const ShotCase& c, std::ostream* out) {
    *out << c.name;
}

class SpriteSceneScreenshotTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(SpriteSceneScreenshotTest, MatchesTheReference) {
    const ShotCase& c = GetParam();
    const char* contentDir = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(contentDir, nullptr) << "VYN_TEST_CONTENT names the built content folder";
    engine::RegisterRenderTypes();
    game::RegisterRenderComponents();
    game::TazzleSprite::ClearSharedMaterials();

    engine::Resources resources(contentDir);
    engine::Resources* previousResources = engine::Resources::CurrentOrNull();
    engine::Resources::SetCurrent(&resources);
    auto made = engine::Renderer::Create({.headless = true, .width = c.width, .height = c.height});
    ASSERT_TRUE(made) << made.ErrorText();
    std::unique_ptr<engine::Renderer> renderer = std::move(made).Value();
    {
        engine::Scene scene;
        engine::Scene* previousScene = engine::Scene::CurrentOrNull();
        engine::Scene::SetCurrent(&scene);
        engine::Engine engine(scene);
        renderer->Attach(engine);

        const std::filesystem::path out = std::filesystem::path(VYN_TEST_OUTPUT_DIR);
        std::filesystem::create_directories(out);
        const std::filesystem::path shot = out / (std::string(c.name) + ".png");
        std::filesystem::remove(shot);
        // Frame 40: the walkers are a few steps in, the idle hero still on its first frame.
        renderer->ScreenshotAt(40, shot);
        test::LogCapture log;
        ASSERT_TRUE(scene.LoadScene("SpriteDemo")) << log.All();
        for (int frame = 0; frame < 40; ++frame) {
            engine.RunFrame(1.0 / 60.0);
        }
        EXPECT_EQ(game::TazzleCamera::pixelSize, c.magnification);
        EXPECT_EQ(renderer->FailedScreenshots(), 0);
        EXPECT_EQ(log.Count("No Tazzle sprite"), 0) << log.All();
        ASSERT_TRUE(std::filesystem::exists(shot)) << log.All();
        EXPECT_TRUE(testsupport::MatchesReference(
            shot, std::filesystem::path(VYN_TEST_DATA_DIR) / (std::string(c.name) + ".png"), out));
        engine::Scene::SetCurrent(previousScene);
    }
    renderer.reset();
    engine::Resources::SetCurrent(previousResources);
    game::TazzleSprite::ClearSharedMaterials();
}

INSTANTIATE_TEST_SUITE_P(Magnifications, SpriteSceneScreenshotTest,
                         ::testing::Values(ShotCase{"sprite-demo-x1", 320, 180, 1},
                                           ShotCase{"sprite-demo-x2", 640, 360, 2}),
                         [](const auto& info) { return std::string(info.param.name).substr(12); });

} // namespace
