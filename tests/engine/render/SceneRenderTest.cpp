/*
 * Loads the scene "RenderTest" into a headless renderer, steps frames by hand and checks the
 * picture, the camera's conversions, material sharing and the triangle count. Each test makes the
 * fixture's resources current, loads the scene through the stepper and sets the current resources
 * back to null at its end. The renderer is attached to the stepper's engine, so calls to Step
 * drive the drawing, and counters and screenshots are read after them.
 */
#include "tests/support/FrameStepper.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/LogCapture.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

// Members are destroyed in reverse order, so the renderer goes before the stepper whose engine it
// is attached to, and the resources outlive both. The log capture is built before them and so also
// hears what they report while starting up.
class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        auto made = Renderer::Create({.headless = true, .width = 160, .height = 120});
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // renderer without a null check.
        ASSERT_TRUE(made) << made.Error();
        renderer = std::move(made).Value();
        renderer->Attach(stepper.Engine());
    }

    const std::filesystem::path output = VYN_TEST_OUTPUT_DIR;
    test::LogCapture log;
    Resources resources{std::filesystem::path(VYN_TEST_DATA_DIR) / "scene"};
    test::FrameStepper stepper;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(SceneRenderTest, SceneFromTemplatesDrawsExactlyAsTheReference) {
    Resources::SetCurrent(&resources);
    ASSERT_TRUE(stepper.Scene().LoadScene("RenderTest")) << log.All();
    std::filesystem::create_directories(output);
    const auto actual = output / "scene-render.png";
    // A picture left by an earlier run would satisfy the exists check below even if this run wrote
    // nothing.
    std::filesystem::remove(actual);
    renderer->ScreenshotAt(2, actual);
    // Three steps carry the run past the requested frame 2, and they give a message logged per
    // frame the chance to show up more than once.
    stepper.Step(3);
    Resources::SetCurrent(nullptr);

    ASSERT_TRUE(std::filesystem::exists(actual)) << log.All();
    EXPECT_EQ(renderer->FailedScreenshots(), 0);
    EXPECT_TRUE(testsupport::MatchesReference(
        actual, std::filesystem::path(VYN_TEST_DATA_DIR) / "scene-render.png", output));
    // The material with a missing texture draws nothing and says so once, not once per frame.
    EXPECT_EQ(log.Count("Textures/NoSuchTexture"), 1) << log.All();
}

TEST_F(SceneRenderTest, MainCameraConvertsWithTheScreenOfTheFrame) {
    Resources::SetCurrent(&resources);
    ASSERT_TRUE(stepper.Scene().LoadScene("RenderTest")) << log.All();
    stepper.Step(1);
    Resources::SetCurrent(nullptr);
    EXPECT_EQ(Screen::Width(), 160);
    EXPECT_EQ(Screen::Height(), 120);
    Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetObject().Name(), "Main Camera");
    EXPECT_EQ(main->PixelWidth(), 160);
    // The view shows 80 by 60 world units on 160 by 120 pixels, two pixels a unit. Pixel (0, 0) at
    // depth 10 is the world origin, and world (80, 60, 0) comes back as pixel (160, 120) at depth
    // 10.
    const Vector3 world = main->ScreenToWorldPoint({0, 0, 10});
    EXPECT_EQ(world, (Vector3{0, 0, 0}));
    EXPECT_EQ(main->WorldToScreenPoint({80, 60, 0}), (Vector3{160, 120, 10}));
    // A disabled camera no longer counts as the main one, and with no other to take over the
    // answer is null.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(SceneRenderTest, OwnMaterialCopiesLeaveTheSharedAssetAlone) {
    Resources::SetCurrent(&resources);
    ASSERT_TRUE(stepper.Scene().LoadScene("RenderTest")) << log.All();
    auto* back = stepper.Scene().Find("Back")->GetComponent<MeshRenderer>();
    auto* turned = stepper.Scene().Find("Group/Turned")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(back && turned);
    // Both use the same material asset, so they share it.
    EXPECT_EQ(back->SharedMaterial(), turned->SharedMaterial());
    // Asking for the own material gives this renderer a copy, which its SharedMaterial then
    // answers too. The red goes into that copy, so the other renderer keeps the white, textured
    // asset.
    back->OwnMaterial()->SetColor({1, 0, 0, 1});
    EXPECT_NE(back->SharedMaterial(), turned->SharedMaterial());
    EXPECT_EQ(turned->SharedMaterial()->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(turned->SharedMaterial()->MainTexture());
    Resources::SetCurrent(nullptr);
}

TEST_F(SceneRenderTest, DrawingFollowsChangesToTheSceneBetweenFrames) {
    Resources::SetCurrent(&resources);
    ASSERT_TRUE(stepper.Scene().LoadScene("RenderTest")) << log.All();
    stepper.Step(1);
    // The count belongs to the latest frame and is no running total, so each later check is a
    // difference from this full frame. Each quad that goes or comes changes it by 2.
    const std::size_t all = renderer->TrianglesDrawn();
    Scene& scene = stepper.Scene();
    Object* back = scene.Find("Back");
    back->SetActive(false);
    stepper.Step(1);
    EXPECT_EQ(renderer->TrianglesDrawn(), all - 2);
    scene.Find("Front")->GetComponent<MeshRenderer>()->SetEnabled(false);
    stepper.Step(1);
    EXPECT_EQ(renderer->TrianglesDrawn(), all - 4);
    // A new object draws from its first frame.
    Object* extra = scene.CreateObject("Extra");
    extra->AddComponent<MeshFilter>()->SetMesh(back->GetComponent<MeshFilter>()->GetMesh());
    extra->AddComponent<MeshRenderer>()->SetSharedMaterial(
        back->GetComponent<MeshRenderer>()->SharedMaterial());
    stepper.Step(1);
    EXPECT_EQ(renderer->TrianglesDrawn(), all - 2);
    // Meshes and materials are read every frame, whatever else changed.
    scene.Find("Gradient")->GetComponent<MeshFilter>()->SetMesh(nullptr);
    extra->GetComponent<MeshRenderer>()->SetSharedMaterial(nullptr);
    stepper.Step(1);
    // Back and Front are still off (4), and Gradient without a mesh takes 2 more. Extra had made
    // up for 2 until it lost its material, so the total is 6 below the full frame.
    EXPECT_EQ(renderer->TrianglesDrawn(), all - 6);
    scene.Destroy(extra);
    back->SetActive(true);
    stepper.Step(2);
    // Extra drew nothing any more, so destroying it changes no count. Back returns with its 2
    // triangles, which leaves Front and Gradient missing: 6 - 2 = 4.
    EXPECT_EQ(renderer->TrianglesDrawn(), all - 4);
    Resources::SetCurrent(nullptr);
}

} // namespace
