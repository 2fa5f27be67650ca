// The pixel camera and the screen fitting components over several screen shapes; the clip window.
#include "src/render/ScreenFitting.h"
#include "src/render/TazzleCamera.h"

#include "src/flow/GUIObjects.h"
#include "src/flow/SceneManager.h"
#include "src/render/RenderDirector.h"
#include "src/state/Installed.h"
#include "tests/render/SpriteFixtures.h"
#include "tests/support/GameServices.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rendertest {
namespace {

using game::CameraResize;
using game::EnforceAspectRatio;
using game::TazzleCamera;

// One row of the screen-shape table. The expected numbers are written out by hand, so a change to
// a fitting formula shows up here rather than being recomputed along with it. The same width and
// height feed three separate calculations, and their results need not agree: the 1024x768 row
// expects half-heights of 128 and 120.
struct ScreenCase {
    const char* label;
    int width, height;
    int pixelSize;
    // Equals height / (2 * pixelSize): 768 / (2 * 3) = 128 for the tablet row.
    float halfHeight;       // the pixel camera's orthographic size
    // The rows up to 16:9 follow 160 / (width / height), so 4:3 gives 120 and 200x120 gives 96.
    // The two wider rows expect the passed 50 back unchanged.
    float resizeHalfHeight; // CameraResize's, from a current value of 50
    // In fractions of the screen, centred. A narrower screen loses height: 4:3 against 16:9 keeps
    // 0.75 of it, with 0.125 below. A wider one loses width: 2:1 keeps 8/9, with 1/18 at the left.
    engine::Rect viewport;  // EnforceAspectRatio at 16:9
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.label;
}

// The components at start on a real (headless) screen of the given size.
struct FittedScene {
    // The stepper member already exists when this body runs, but no frame has been stepped. A
    // component that a test adds afterwards therefore starts with the renderer in place.
    explicit FittedScene(int width, int height) {
        auto made = engine::Renderer::Create({.headless = true, .width = width, .height = height});
        EXPECT_TRUE(made);
        renderer = std::move(made).Value();
        cameraObject = stepper.Scene().CreateObject("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
    }
    // Declared before the stepper, so it is destroyed after it and outlives the scene's cameras
    // and components.
    std::unique_ptr<engine::Renderer> renderer;
    testsupport::ServiceFrames stepper;
    engine::Object* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

class ScreenShapeTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenShapeTest, FitsTheScreen) {
    const ScreenCase& c = GetParam();
    // The expected size is the smaller whole number of times 280 x 155 fits, but at least 1. For
    // 1024x768 that is min(3, 4) = 3; for 200x120 neither side fits once, and the result is 1.
    EXPECT_EQ(TazzleCamera::PixelSizeFor(c.width, c.height, 280, 155), c.pixelSize) << c.label;
    {
        // The pixel camera sets the half-height itself at start, on a screen of that shape.
        FittedScene scene(c.width, c.height);
        scene.cameraObject->AddComponent<TazzleCamera>();
        scene.stepper.Step();
        // A static value shared by all tests in the process, so it is meaningful only after this
        // scene's own camera has started in the step above.
        EXPECT_EQ(TazzleCamera::pixelSize, c.pixelSize) << c.label;
        EXPECT_FLOAT_EQ(scene.camera->orthographicSize, c.halfHeight) << c.label;
    }
    EXPECT_NEAR(CameraResize::OrthographicSizeFor(c.width, c.height, 50), c.resizeHalfHeight, 1e-3)
        << c.label;
    const engine::Rect viewport = EnforceAspectRatio::ViewportFor(c.width, c.height, 1.7777778f);
    EXPECT_NEAR(viewport.x, c.viewport.x, 1e-5) << c.label;
    EXPECT_NEAR(viewport.y, c.viewport.y, 1e-5) << c.label;
    EXPECT_NEAR(viewport.width, c.viewport.width, 1e-5) << c.label;
    EXPECT_NEAR(viewport.height, c.viewport.height, 1e-5) << c.label;
}

// The labels hold characters such as ':' and spaces that GoogleTest does not accept in test names,
// hence the pass through CaseName. The resulting names must also differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenShapeTest,
    ::testing::Values(ScreenCase{"1280x720", 1280, 720, 4, 90, 90, {0, 0, 1, 1}},
                      ScreenCase{"1920x1080", 1920, 1080, 6, 90, 90, {0, 0, 1, 1}},
                      ScreenCase{"4:3 tablet", 1024, 768, 3, 128, 120, {0, 0.125f, 1, 0.75f}},
                      ScreenCase{"2:1 phone", 2160, 1080, 6, 90, 50, {1.0f / 18, 0, 8.0f / 9, 1}},
                      ScreenCase{"2400x1080", 2400, 1080, 6, 90, 50, {0.1f, 0, 0.8f, 1}},
                      ScreenCase{"portrait",
                                 720,
                                 1280,
                                 2,
                                 320,
                                 160.0f / (720.0f / 1280.0f),
                                 {0, (1 - 0.31640625f) / 2, 1, 0.31640625f}},
                      ScreenCase{"smaller than the art", 200, 120, 1, 60, 96, {0, 0.03125f, 1, 0.9375f}}),
    [](const auto& info) { return rendertest::CaseName(info.param.label); });

TEST(TazzleCameraTest, ResetsOnStartAndSnapsHalvesToEvenWithTheNudge) {
    testsupport::ServiceFrames stepper;
    engine::Object* object = stepper.Scene().CreateObject("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* pixel = object->AddComponent<TazzleCamera>();
    object->SetPosition({10.5f, 3.5f, -10});
    pixel->SnapToIntegerPosition();
    // 10.5 rounds to the even 10 and 3.5 to the even 4. The nudge then adds 0.05 to x and takes
    // 0.05 from y, while z keeps its value.
    EXPECT_NEAR(object->Position().x, 10.05f, 1e-5);
    EXPECT_NEAR(object->Position().y, 3.95f, 1e-5);
    EXPECT_EQ(object->Position().z, -10);
    // Without a screen the size is 0 x 0: the camera still gets a magnification of 1.
    stepper.Step();
    EXPECT_EQ(TazzleCamera::pixelSize, 1);
    EXPECT_EQ(camera->orthographicSize, 0);
}

TEST(EnforceAspectRatioTest, FitsOnlyTheCameraItIsGiven) {
    // A 4:3 screen would letterbox; without its own camera the component leaves the main one alone.
    FittedScene scene(1024, 768);
    // MainCamera stays unset here. Had the component fallen back to the scene's camera, the rect
    // would have become y 0.125 and height 0.75.
    scene.stepper.Scene().CreateObject("Fit")->AddComponent<EnforceAspectRatio>();
    scene.stepper.Step();
    EXPECT_EQ(scene.camera->rect.x, 0);
    EXPECT_EQ(scene.camera->rect.y, 0);
    EXPECT_EQ(scene.camera->rect.width, 1);
    EXPECT_EQ(scene.camera->rect.height, 1);
}

TEST(AddGUIOffsetTest, ShiftsOnceByTheCurrentGUIsOffset) {
    testsupport::ServiceFrames stepper;
    engine::Object* plain = stepper.Scene().CreateObject("NoGui");
    plain->SetPosition({1, 2, 3});
    plain->AddComponent<game::AddGUIOffset>();
    stepper.Step();
    EXPECT_EQ(plain->Position(), (engine::Vector3{1, 2, 3})) << "without a GUI nothing happens";

    auto* gui = stepper.Scene().CreateObject("GUI")->AddComponent<game::GUIObjects>();
    gui->offset = {40, -8};
    // Set before the shifted object gets its first step, because the offset is taken then.
    game::SceneManager::Instance().guiObjects = gui;
    engine::Object* shifted = stepper.Scene().CreateObject("Shifted");
    shifted->SetPosition({1, 2, 3});
    shifted->AddComponent<game::AddGUIOffset>();
    // Three steps, so that a shift repeated per frame would show: x would reach 121 instead of 41.
    stepper.Step(3);
    EXPECT_EQ(shifted->Position(), (engine::Vector3{41, -6, 3}));
}

TEST(AddGUIOffsetTest, TakesTheOffsetTheInstalledDirectorGives) {
    struct FakeRenderDirector : game::RenderDirector {
        std::optional<engine::Vector2> offset;
        std::optional<engine::Vector2> GuiOffset() override { return offset; }
    } director;
    // Declared after the director, so it is destroyed first, while the pointer it was given is
    // still valid.
    game::ScopedInstall<game::RenderDirector> installed(&director);
    test::FrameStepper stepper;
    engine::Object* none = stepper.Scene().CreateObject("NoGuiLoaded");
    none->AddComponent<game::AddGUIOffset>();
    stepper.Step();
    // An empty optional means no shift.
    EXPECT_EQ(none->Position(), (engine::Vector3{0, 0, 0}));

    director.offset = engine::Vector2{-3, 5};
    engine::Object* shifted = stepper.Scene().CreateObject("Shifted");
    shifted->SetPosition({1, 1, 2});
    shifted->AddComponent<game::AddGUIOffset>();
    stepper.Step(3);
    EXPECT_EQ(shifted->Position(), (engine::Vector3{-2, 6, 2}));
}

TEST(ClippingWidgetTest, ClipsSpritesBelowAndFollowsTheWidget) {
    SpriteScene scene;
    engine::Object* widget = scene.stepper.Scene().CreateObject("Window");
    widget->SetPosition({100, 50, 0});
    auto* clip = widget->AddComponent<game::ClippingWidget>();
    clip->clipping = {-5, -10, 40, 30};
    // Makes the search for sprites pass through a child that has none.
    engine::Object* holder = scene.stepper.Scene().CreateObject("Holder", widget); // no sprite
    engine::Object* deep = scene.stepper.Scene().CreateObject("Deep", holder);
    auto* deepSprite = deep->AddComponent<TazzleSprite>();
    deepSprite->spriteSheet = scene.sheet;
    deepSprite->refreshMesh();
    // Done before the first step, so that both sprites are below the widget when it starts.
    scene.object->SetParent(widget);
    scene.stepper.Step();

    for (TazzleSprite* sprite : {scene.sprite, deepSprite}) {
        auto* renderer = sprite->GetObject().GetComponent<engine::MeshRenderer>();
        EXPECT_TRUE(sprite->useCustomMaterial);
        EXPECT_EQ(renderer->SharedMaterial()->Shader(), engine::kClipShaderName);
        // The shader takes edges, not a size: left 100 - 5 = 95, bottom 50 - 10 = 40, then right
        // 95 + 40 = 135 and top 40 + 30 = 70.
        EXPECT_EQ(renderer->SharedMaterial()->GetVector("_clipping"), (engine::Vector4{95, 40, 135, 70}));
    }
    EXPECT_NE(scene.object->GetComponent<engine::MeshRenderer>()->SharedMaterial(),
              deep->GetComponent<engine::MeshRenderer>()->SharedMaterial())
        << "each sprite gets a material of its own";

    scene.sprite->GoToFrame(2); // the sprite's refresh keeps the clip material
    EXPECT_EQ(scene.object->GetComponent<engine::MeshRenderer>()->SharedMaterial()->Shader(),
              engine::kClipShaderName);

    widget->SetPosition({110, 50, 0});
    scene.stepper.Step();
    EXPECT_EQ(deep->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetVector("_clipping"),
              (engine::Vector4{105, 40, 145, 70}))
        << "a moved widget applies again in the same frame's step";
}

TEST(ScreenFittingStartTest, PixelCameraOn1280x720) {
    FittedScene scene(1280, 720);
    auto* pixel = scene.cameraObject->AddComponent<TazzleCamera>();
    scene.stepper.Step();
    EXPECT_EQ(TazzleCamera::pixelSize, 4);
    EXPECT_EQ(scene.camera->orthographicSize, 90);
    EXPECT_EQ(pixel->resolutionPixelWidth, 1280);
    EXPECT_EQ(pixel->resolutionPixelHeight, 720);
}

TEST(ScreenFittingStartTest, ResizeAndLetterboxAtStart) {
    FittedScene scene(1024, 768);
    // A start value that differs from the expected 120, so the check proves that the component
    // wrote it.
    scene.camera->orthographicSize = 50;
    scene.cameraObject->AddComponent<CameraResize>();
    auto* fit = scene.stepper.Scene().CreateObject("Fit")->AddComponent<EnforceAspectRatio>();
    // The fitting component sits on another object and reaches the camera through this field,
    // which must be set before the step that starts it.
    fit->MainCamera = scene.camera;
    scene.stepper.Step();
    EXPECT_NEAR(scene.camera->orthographicSize, 120, 1e-4);
    EXPECT_NEAR(scene.camera->rect.y, 0.125f, 1e-6);
    EXPECT_NEAR(scene.camera->rect.height, 0.75f, 1e-6);
}

} // namespace
} // namespace rendertest
