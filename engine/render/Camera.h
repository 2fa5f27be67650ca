// An orthographic camera: what part of the world shows in which part of the screen.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/CameraView.h"
#include "engine/render/LiveList.h"
#include "engine/render/Rect.h"

namespace engine {

// The camera looks along +z from its object's world position. Screen positions are pixels from the
// bottom left, y up; the screen size is the one read at the start of the frame (Screen.h).
class Camera : public Component {
public:
    // Half the view's height in world units.
    float orthographicSize = 5;
    // The part of the screen drawn into, as fractions from the bottom left.
    Rect rect{0, 0, 1, 1};
    // Cameras draw in order of depth, lowest first (equal depths in creation order).
    float depth = 0;
    // Fills the camera's viewport before it draws.
    Color backgroundColor{0, 0, 0, 1};
    // Marks the main camera, the one Main() answers.
    bool isMain = true;

    // The first enabled main camera on an active object of the current scene, in tree order. Reads
    // the live cameras only, whatever the size of the scene.
    static Camera* Main();
    // Every camera enabled on an active object, of every scene.
    static const LiveList<Camera>& Live();

    ~Camera() override;

    CameraView View() const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreen(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorld(screen); }
    int PixelWidth() const;
    int PixelHeight() const;

    static void Register();

protected:
    // A camera is live from OnEnable to OnDisable.
    void OnEnable() final;
    void OnDisable() final;
};

} // namespace engine
