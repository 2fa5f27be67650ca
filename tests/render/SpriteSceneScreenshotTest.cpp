// The demo sprite scene drawn headless at two magnifications must match the committed pictures
// exactly: tiled, nine-sliced, mirrored, tinted, clipped and animated sprites through the pixel camera.
#include "src/render/TazzleCamera.h"
#include "src/render/TazzleSprite.h"

#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneShot.h"

#include <gtest/gtest.h>

#include <ostream>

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
    game::TazzleSprite::ClearSharedMaterials();
    {
        testsupport::SceneShot shot(c.width, c.height);
        ASSERT_EQ(shot.Error(), "");
        test::LogCapture log;
        // Frame 40: the walkers are a few steps in, the idle hero still on its first frame.
        const std::filesystem::path out(VYN_TEST_OUTPUT_DIR);
        ASSERT_TRUE(shot.Run("SpriteDemo", 40, out, c.name)) << log.All();
        EXPECT_EQ(game::TazzleCamera::pixelSize, c.magnification);
        EXPECT_EQ(shot.GetRenderer().FailedScreenshots(), 0);
        EXPECT_EQ(log.Count("No Tazzle sprite"), 0) << log.All();
        ASSERT_TRUE(std::filesystem::exists(shot.ShotPath())) << log.All();
        EXPECT_TRUE(testsupport::MatchesReference(
            shot.ShotPath(), std::filesystem::path(VYN_TEST_DATA_DIR) / (std::string(c.name) + ".png"), out));
    }
    game::TazzleSprite::ClearSharedMaterials();
}

INSTANTIATE_TEST_SUITE_P(Magnifications, SpriteSceneScreenshotTest,
                         ::testing::Values(ShotCase{"sprite-demo-x1", 320, 180, 1},
                                           ShotCase{"sprite-demo-x2", 640, 360, 2}),
                         [](const auto& info) { return std::string(info.param.name).substr(12); });

} // namespace
