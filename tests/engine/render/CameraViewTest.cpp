/*
 * Checks CameraView's arithmetic between world units and screen pixels without opening a device.
 * Camera builds each view from plain numbers, and a table of cases sends one point through
 * WorldToScreen and ScreenToWorld. Two plain tests then cover the pixel rectangle with its scale,
 * and a view of zero size.
 */
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::CameraView;
using engine::Rect;
using engine::Vector3;

struct ConversionCase {
    const char* name;
    CameraView camera;
    Vector3 world;
    // Pixels counted from the bottom left; z is the depth from the camera, so world z 5 seen from
    // z -10 gives 15.
    Vector3 screen;
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

CameraView Camera(Vector3 position, float size, Rect viewport, int w, int h) {
    CameraView view;
    view.position = position;
    view.orthographicSize = size;
    view.viewport = viewport;
    view.screenWidth = w;
    view.screenHeight = h;
    return view;
}

// Viewports are fractions of the screen, not pixels.
const Rect kFull{0, 0, 1, 1};

class CameraConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CameraConversionTest, WorldToScreenAndBack) {
    const ConversionCase& c = GetParam();
    const Vector3 screen = c.camera.WorldToScreen(c.world);
    EXPECT_FLOAT_EQ(screen.x, c.screen.x);
    EXPECT_FLOAT_EQ(screen.y, c.screen.y);
    EXPECT_FLOAT_EQ(screen.z, c.screen.z);
    // Starts from the expected screen point, not the computed one, so an error in one direction
    // cannot cancel out in the other.
    const Vector3 back = c.camera.ScreenToWorld(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
    EXPECT_NEAR(back.z, c.world.z, 1e-4);
}

// The letterboxed case, worked through: the rectangle starts at 960 * 0.125 = 120 and is 720 high,
// so the scale is 720 / 90 = 8, the centre row is 480, and y 45 lands at 480 + 360 = 840.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversionTest,
    ::testing::Values(
        // 1280x720 at half-height 90: 4 pixels per unit, camera centre at the screen centre.
        ConversionCase{"centre", Camera({0, 0, -10}, 90, kFull, 1280, 720), {0, 0, 0}, {640, 360, 10}},
        ConversionCase{
            "bottom_left_is_origin", Camera({0, 0, -10}, 90, kFull, 1280, 720), {-160, -90, 0}, {0, 0, 10}},
        ConversionCase{"y_up", Camera({0, 0, -10}, 90, kFull, 1280, 720), {10, 20, 0}, {680, 440, 10}},
        ConversionCase{
            "camera_moved", Camera({100, -50, -10}, 90, kFull, 1280, 720), {100, -50, 5}, {640, 360, 15}},
        // Pillarboxed viewport: the view is centred in its own rectangle, scale from its height.
        ConversionCase{"viewport_offset",
                       Camera({0, 0, 0}, 60, {0.25f, 0, 0.5f, 1}, 800, 600),
                       {10, 0, 0},
                       {450, 300, 0}},
        ConversionCase{"letterboxed",
                       Camera({0, 0, 0}, 45, {0, 0.125f, 1, 0.75f}, 1280, 960),
                       {0, 45, 0},
                       {640, 840, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraViewTest, PixelRectAndScaleFollowViewportAndScreen) {
    const CameraView camera = Camera({0, 0, 0}, 90, {0, 0.125f, 1, 0.75f}, 1280, 960);
    const Rect pixels = camera.PixelRect();
    EXPECT_FLOAT_EQ(pixels.x, 0);
    EXPECT_FLOAT_EQ(pixels.y, 120);
    EXPECT_FLOAT_EQ(pixels.width, 1280);
    EXPECT_FLOAT_EQ(pixels.height, 720);
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 4);
}

TEST(CameraViewTest, ZeroSizeViewAnswersTheCameraPositionInsteadOfDividingByZero) {
    const CameraView camera = Camera({3, 4, -10}, 0, kFull, 100, 100);
    const Vector3 world = camera.ScreenToWorld({50, 50, 10});
    // Depth still counts without a usable scale: -10 + 10 gives z 0.
    EXPECT_EQ(world, (Vector3{3, 4, 0}));
}

} // namespace
