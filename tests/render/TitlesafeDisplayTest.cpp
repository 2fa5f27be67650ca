// The title-safe overlay covers the border outside the visible fraction of the screen in red.
#include "src/render/ScreenFitting.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

namespace {

// Reads single pixels back from a headless renderer to check the red border that the title-safe
// overlay draws. The test builds a scene with a camera and the overlay, makes it current, draws
// one frame and then probes each band and the clear middle. Pixels must be read after DrawFrame.
std::array<int, 4> PixelAt(engine::Renderer& renderer, int x, int yFromTop) {
    Uint32 value = 0;
    SDL_Rect one{x, yFromTop, 1, 1};
    // If the read writes nothing, the value stays zero, and its alpha of 0 matches neither
    // expected colour.
    SDL_RenderReadPixels(renderer.Device().Context().renderer, &one, SDL_PIXELFORMAT_RGBA32, &value, 4);
    const auto* bytes = reinterpret_cast<const Uint8*>(&value);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

TEST(TitlesafeDisplayTest, CoversTheBorderOutsideTheVisiblePart) {
    auto made = engine::Renderer::Create({.headless = true, .width = 100, .height = 50});
    ASSERT_TRUE(made) << made.Error();
    std::unique_ptr<engine::Renderer> renderer = std::move(made).Value();
    {
        engine::Scene scene;
        engine::Scene* previous = engine::Scene::CurrentOrNull();
        engine::Scene::SetCurrent(&scene);
        scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        auto* overlay = scene.CreateObject("Titlesafe")->AddComponent<game::TitlesafeDisplay>();
        overlay->PercentVisible = 0.8f; // a tenth of each dimension on each side
        overlay->Alpha = 1;
        renderer->DrawFrame(scene);

        const std::array<int, 4> red{255, 0, 0, 255};
        const std::array<int, 4> black{0, 0, 0, 255};
        EXPECT_EQ(PixelAt(*renderer, 50, 2), red) << "top band, 5 lines";
        EXPECT_EQ(PixelAt(*renderer, 50, 47), red) << "bottom band";
        EXPECT_EQ(PixelAt(*renderer, 5, 25), red) << "left band, 10 columns";
        EXPECT_EQ(PixelAt(*renderer, 95, 25), red) << "right band";
        EXPECT_EQ(PixelAt(*renderer, 50, 25), black) << "the title-safe part stays clear";
        EXPECT_EQ(PixelAt(*renderer, 11, 6), black);
        // Must run before the block ends and destroys the scene.
        engine::Scene::SetCurrent(previous);
    }
}

} // namespace
