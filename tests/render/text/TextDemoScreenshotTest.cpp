// The text demo scene (English, Japanese and Spanish with colours, kerning, wrapping, a click region
// and a split) drawn headless from the built Unifont sheet must match the committed picture exactly.
#include "src/render/FontGlyphs.h"
#include "src/render/RenderComponents.h"
#include "src/render/TazzleText.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(TextDemoScreenshotTest, MatchesTheReference) {
    const char* contentDir = std::getenv("VYN_TEST_CONTENT");
    ASSERT_NE(contentDir, nullptr) << "VYN_TEST_CONTENT names the built content folder";
    engine::RegisterRenderTypes();
    game::RegisterRenderComponents();
    game::ResetFallbackLog();

    engine::Resources resources(contentDir);
    engine::Resources* previousResources = engine::Resources::CurrentOrNull();
    engine::Resources::SetCurrent(&resources);
    auto made = engine::Renderer::Create({.headless = true, .width = 320, .height = 180});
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
        const std::filesystem::path shot = out / "text-demo.png";
        std::filesystem::remove(shot);
        renderer->ScreenshotAt(2, shot);
        test::LogCapture log;
        ASSERT_TRUE(scene.LoadScene("TextDemo")) << log.All();
        for (int frame = 0; frame < 2; ++frame) {
            engine.RunFrame(1.0 / 60.0);
        }
        EXPECT_EQ(log.Count("has no glyph"), 0) << log.All();
        engine::Object* english = scene.Find("English");
        ASSERT_NE(english, nullptr);
        auto* text = english->GetComponent<game::TazzleText>();
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->TextColliderDictionary.count("Door"), 1u);
        EXPECT_EQ(renderer->FailedScreenshots(), 0);
        ASSERT_TRUE(std::filesystem::exists(shot)) << log.All();
        EXPECT_TRUE(testsupport::MatchesReference(
            shot, std::filesystem::path(VYN_TEST_DATA_DIR) / "text-demo.png", out));
        engine::Scene::SetCurrent(previousScene);
    }
    renderer.reset();
    engine::Resources::SetCurrent(previousResources);
}

} // namespace
