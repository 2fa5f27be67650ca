// The motion demo scene drawn headless must match the committed pictures exactly: texts in English,
// Japanese and Spanish with colours and kerning, a highlighted click region, a hero walking its loop
// and a flickering lamp, once in the middle of a full-screen shake and once after it has settled.
#include "src/render/FontGlyphs.h"
#include "src/render/PixelMover.h"
#include "src/render/ScreenShaker.h"
#include "src/render/TazzleSprite.h"
#include "src/render/TazzleText.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneShot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>

namespace {

struct ShotCase {
    const char* name;
    int frame;
    bool shaking;
};

void PrintTo(const ShotCase& c, std::ostream* out) {
    *out << c.name;
}

class MotionDemoScreenshotTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(MotionDemoScreenshotTest, MatchesTheReference) {
    const ShotCase& c = GetParam();
    game::ResetMissingGlyphLog();
    game::TazzleSprite::ClearSharedMaterials();
    {
        testsupport::SceneShot shot(320, 180);
        ASSERT_EQ(shot.Error(), "");
        test::LogCapture log;
        const std::filesystem::path out(VYN_TEST_OUTPUT_DIR);
        ASSERT_TRUE(shot.Run("MotionDemo", c.frame, out, c.name)) << log.All();
        EXPECT_EQ(log.Count("has no glyph"), 0) << log.All();
        EXPECT_EQ(log.Count("No Tazzle sprite"), 0) << log.All();

        // The scene root is off its rest position by whole pixels while the shake runs, back after.
        engine::Object* root = shot.GetScene().Find("Main Camera/SceneRoot");
        ASSERT_NE(root, nullptr);
        const engine::Vector3 offset = root->LocalPosition() - engine::Vector3{0, 0, 10};
        EXPECT_EQ(offset.x, std::trunc(offset.x));
        EXPECT_EQ(offset.y, std::trunc(offset.y));
        EXPECT_EQ(offset.x != 0 || offset.y != 0, c.shaking) << offset.x << ", " << offset.y;
        EXPECT_EQ(static_cast<bool>(game::ScreenShaker::CurrentShake()), c.shaking);

        // The hero has walked off its start, in whole pixels of its parent.
        engine::Object* hero = shot.GetScene().Find("Main Camera/SceneRoot/Hero");
        ASSERT_NE(hero, nullptr);
        const engine::Vector3 local = hero->LocalPosition();
        EXPECT_EQ(local.x, std::trunc(local.x));
        EXPECT_GT(local.x, -120);

        // The highlight lies under the click region's hit box.
        auto* text = shot.GetScene().Find("Main Camera/SceneRoot/English")->GetComponent<game::TazzleText>();
        ASSERT_EQ(text->TextColliderDictionary.count("Door"), 1u);
        const auto& region = *text->TextColliderDictionary.at("Door");
        auto* highlight =
            shot.GetScene().Find("Main Camera/SceneRoot/DoorHighlight")->GetComponent<game::TazzleSprite>();
        // Both hang off the scene root; the highlight's pivot is its bottom-left corner.
        const engine::Vector3 corner = highlight->GetObject().LocalPosition();
        SCOPED_TRACE(testing::Message() << "region from " << region.minPoint.x << ", " << region.minPoint.y
                                        << " to " << region.maxPoint.x << ", " << region.maxPoint.y);
        EXPECT_LE(corner.x, text->GetObject().LocalPosition().x + region.minPoint.x);
        EXPECT_LE(corner.y, text->GetObject().LocalPosition().y + region.minPoint.y);
        EXPECT_GE(corner.x + highlight->pixelSizeX, text->GetObject().LocalPosition().x + region.maxPoint.x);
        EXPECT_GE(corner.y + highlight->pixelSizeY, text->GetObject().LocalPosition().y + region.maxPoint.y);

        EXPECT_EQ(shot.GetRenderer().FailedScreenshots(), 0);
        ASSERT_TRUE(std::filesystem::exists(shot.ShotPath())) << log.All();
        EXPECT_TRUE(testsupport::MatchesReference(
            shot.ShotPath(), std::filesystem::path(VYN_TEST_DATA_DIR) / (std::string(c.name) + ".png"), out));
    }
    game::TazzleSprite::ClearSharedMaterials();
}

INSTANTIATE_TEST_SUITE_P(Frames, MotionDemoScreenshotTest,
                         ::testing::Values(ShotCase{"motion-demo-shaking", 45, true},
                                           ShotCase{"motion-demo-settled", 150, false}),
                         [](const auto& info) { return std::string(info.param.name).substr(12); });

} // namespace
