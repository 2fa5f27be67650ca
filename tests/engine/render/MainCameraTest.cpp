// Camera::Main reads the cameras that are live (enabled on an active object) instead of searching
// the scene: it must still answer the first main camera of the current scene in tree order as
// cameras come, go, move and are switched on and off.
#include "tests/support/FrameStepper.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;

engine::Object* WithCamera(engine::Scene& scene, const char* name, engine::Object* parent, bool isMain = true) {
    engine::Object* object = scene.CreateObject(name, parent);
    object->AddComponent<Camera>()->isMain = isMain;
    return object;
}

TEST(MainCameraTest, AnswersTheFirstLiveMainCameraOfTheCurrentSceneInTreeOrder) {
    test::FrameStepper stepper;
    engine::Scene& scene = stepper.Scene();
    EXPECT_EQ(Camera::Main(), nullptr);

    WithCamera(scene, "Side", nullptr, false);
    engine::Object* group = scene.CreateObject("Group");
    engine::Object* inner = WithCamera(scene, "Inner", group);
    engine::Object* last = WithCamera(scene, "Last", nullptr);
    // A camera of a scene that is not the current one is never answered.
    engine::Scene other;
    WithCamera(other, "Elsewhere", nullptr);
    EXPECT_EQ(Camera::Main(), inner->GetComponent<Camera>());

    inner->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), last->GetComponent<Camera>());
    last->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "the side camera is not a main one";

    inner->GetComponent<Camera>()->SetEnabled(true);
    last->SetActive(true);
    EXPECT_EQ(Camera::Main(), inner->GetComponent<Camera>());
    last->SetSiblingIndex(0);
    EXPECT_EQ(Camera::Main(), last->GetComponent<Camera>());
    last->SetParent(group);
    EXPECT_EQ(Camera::Main(), inner->GetComponent<Camera>()) << "now after the inner camera";

    scene.DestroyImmediate(inner);
    EXPECT_EQ(Camera::Main(), last->GetComponent<Camera>());
    scene.DestroyImmediate(last->GetComponent<Camera>());
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::Live().Items().size(), 2u) << "the side camera and the other scene's are live";
}

} // namespace
