// The text demo scene (English, Japanese and Spanish with colours, kerning, wrapping, a click region
// and a split) drawn headless from the built Unifont sheet must match the committed picture exactly.
#include "src/render/FontGlyphs.h"
#include "src/render/TazzleText.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneShot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(TextDemoScreenshotTest, MatchesTheReference) {
    game::ResetMissingGlyphLog();
    testsupport::SceneShot shot(320, 180);
    ASSERT_EQ(shot.Error(), "");
    test::LogCapture log;
    const std::filesystem::path out(VYN_TEST_OUTPUT_DIR);
    ASSERT_TRUE(shot.Run("TextDemo", 2, out, "text-demo")) << log.All();
    EXPECT_EQ(log.Count("has no glyph"), 0) << log.All();
    engine::Object* english = shot.GetScene().Find("English");
    ASSERT_NE(english, nullptr);
    auto* text = english->GetComponent<game::TazzleText>();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->TextColliderDictionary.count("Door"), 1u);
    EXPECT_EQ(shot.GetRenderer().FailedScreenshots(), 0);
    ASSERT_TRUE(std::filesystem::exists(shot.ShotPath())) << log.All();
    EXPECT_TRUE(testsupport::MatchesReference(
        shot.ShotPath(), std::filesystem::path(VYN_TEST_DATA_DIR) / "text-demo.png", out));
}

} // namespace
