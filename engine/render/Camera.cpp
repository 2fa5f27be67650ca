/*
 * Keeps one list of the enabled cameras and picks the main camera out of it without walking the
 * scene. OnEnable and OnDisable move a camera in and out of that list. View() takes a snapshot of
 * the camera's fields, its object's position and the screen size, and the CameraView it returns
 * does the pixel arithmetic.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeOrder.h"
#include "engine/render/Screen.h"
#include "engine/templates/ComponentRegistry.h"

#include <cmath>

namespace engine {

// Templates write a viewport as [x, y, width, height].
template <>
struct FieldCodec<Rect> : PlainCodec<Rect> {
    static Result<Rect> Parse(const nlohmann::json& j, FieldParseContext& c) {
        float v[4] = {0, 0, 1, 1};
        if (auto s = detail::ReadNumbers(j, c, v, 4, 4); !s) {
            return std::move(s).TakeFailure();
        }
        return Rect{v[0], v[1], v[2], v[3]};
    }
};

namespace {

LiveList<Camera>& LiveCameras() {
    // Never destroyed, so that cameras of scenes that outlive it at exit still find it.
    static auto* cameras = new LiveList<Camera>();
    return *cameras;
}

} // namespace

Camera* Camera::Main() {
    const Scene* scene = Scene::CurrentOrNull();
    Camera* first = nullptr;
    for (Camera* camera : LiveCameras().Items()) {
        // The scene is compared by address, so with no current scene nothing matches and the
        // answer is null. Among several main cameras tree order decides, not the order in which
        // they were enabled.
        if (camera->isMain && &camera->GetScene() == scene && (!first || PrecedesInTree(*camera, *first))) {
            first = camera;
        }
    }
    return first;
}

const LiveList<Camera>& Camera::Live() {
    return LiveCameras();
}

Camera::~Camera() {
    // A camera already disabled is removed a second time here; one that was not would otherwise
    // leave a dangling pointer in the list.
    LiveCameras().Remove(this);
}

void Camera::OnEnable() {
    LiveCameras().Add(this);
}

void Camera::OnDisable() {
    LiveCameras().Remove(this);
}

CameraView Camera::View() const {
    CameraView view;
    view.position = GetObject().Position();
    view.orthographicSize = orthographicSize;
    view.viewport = rect;
    view.screenWidth = Screen::Width();
    view.screenHeight = Screen::Height();
    return view;
}

int Camera::PixelWidth() const {
    // A half-width viewport on a 1365 pixel screen is 682.5 pixels wide and gives 683.
    return static_cast<int>(std::lround(View().PixelRect().width));
}
int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(View().PixelRect().height));
}

void Camera::Register() {
    RegisterComponent<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain);
}

} // namespace engine
