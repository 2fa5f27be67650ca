// The renderer keeps each drawn object's world map while the object's transform version stays. Every
// way an object's place can change, its own transform or an ancestor's, directly or through the
// world-space setters or a new parent, must show in the next frame: each case is compared, pixel for
// pixel, with the same scene drawn by a renderer that has kept nothing.
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/SceneFrames.h"
#include "tests/support/FrameStepper.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace rendertest;

class KeptWorldMap;

struct MoveCase {
    std::string name;
    std::function<void(KeptWorldMap&)> change;
};

void PrintTo(const MoveCase& moveCase, std::ostream* out) {
    *out << moveCase.name;
}

// A 2 x 2 quad under a parent under a grandparent, beside a second root, on a 32 x 16 screen at one
// pixel a world unit.
class KeptWorldMap : public ::testing::TestWithParam<MoveCase> {
public:
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 16;

    void SetUp() override {
        renderer = MakeRenderer();
        ASSERT_TRUE(renderer);
        Object* camera = scene().CreateObject("Camera");
        camera->SetLocalPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
        camera->AddComponent<Camera>()->orthographicSize = kHeight / 2.0f;
        grandparent = scene().CreateObject("Grandparent");
        grandparent->SetLocalPosition({4, 2, 0});
        parent = scene().CreateObject("Parent", grandparent);
        parent->SetLocalPosition({3, 1, 0});
        child = scene().CreateObject("Child", parent);
        child->SetLocalPosition({2, 3, 0});
        auto mesh = std::make_shared<Mesh>();
        AddQuad(*mesh, 0, 0, 2, 2);
        child->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
        child->AddComponent<MeshRenderer>()->SetSharedMaterial(SolidMaterial({1, 0, 0, 1}));
        other = scene().CreateObject("Other");
        other->SetLocalPosition({20, 8, 0});
    }

    static std::unique_ptr<Renderer> MakeRenderer() {
        auto made = Renderer::Create({.headless = true, .width = kWidth, .height = kHeight});
        EXPECT_TRUE(made) << made.Error();
        return made ? std::move(made).Value() : nullptr;
    }

    // The scene as a renderer that kept nothing draws it.
    std::vector<Uint32> FreshlyDrawn() {
        auto fresh = MakeRenderer();
        fresh->DrawFrame(scene());
        return ScreenRgb(fresh->Device());
    }

    // Sets another place and then the one the object had: the same world map, a new version.
    static void MoveAndBack(Object& object, Vector3 away) {
        const Vector3 at = object.LocalPosition();
        object.SetLocalPosition(away);
        object.SetLocalPosition(at);
    }

    Scene& scene() { return stepper.Scene(); }

    test::FrameStepper stepper;
    std::unique_ptr<Renderer> renderer;
    Object* grandparent = nullptr;
    Object* parent = nullptr;
    Object* child = nullptr;
    Object* other = nullptr;
};

TEST_P(KeptWorldMap, TheNextFrameShowsTheMove) {
    // Two frames, so the second is drawn in the first's order with the maps it kept.
    renderer->DrawFrame(scene());
    renderer->DrawFrame(scene());
    const std::vector<Uint32> before = ScreenRgb(renderer->Device());
    ASSERT_TRUE(SamePixels(before, FreshlyDrawn(), kWidth));

    GetParam().change(*this);
    const std::vector<Uint32> expected = FreshlyDrawn();
    if (GetParam().name != "MovedAndBack") {
        ASSERT_FALSE(SamePixels(expected, before, kWidth)) << "the case should move the quad";
    }
    for (int frame = 1; frame <= 2; ++frame) {
        renderer->DrawFrame(scene());
        EXPECT_TRUE(SamePixels(ScreenRgb(renderer->Device()), expected, kWidth))
            << "frame " << frame << " after the change";
    }
}

std::vector<MoveCase> Moves() {
    using T = KeptWorldMap;
    return {
        MoveCase{"OwnLocalPosition",
                 [](T& t) {
                     t.child->SetLocalPosition({5, 3, 0});
                 }},
        MoveCase{"ParentLocalPosition",
                 [](T& t) {
                     t.parent->SetLocalPosition({9, 1, 0});
                 }},
        MoveCase{"GrandparentLocalScale",
                 [](T& t) {
                     t.grandparent->SetLocalScale({2, 2, 1});
                 }},
        MoveCase{"GrandparentLocalRotation",
                 [](T& t) {
                     t.grandparent->SetLocalRotation(90);
                 }},
        MoveCase{"OwnWorldPosition",
                 [](T& t) {
                     t.child->SetPosition({12, 4, 0});
                 }},
        MoveCase{"ParentWorldRotation",
                 [](T& t) {
                     t.parent->SetRotation(180);
                 }},
        MoveCase{"ParentLossyScale",
                 [](T& t) {
                     t.parent->SetLossyScale({3, 1, 1});
                 }},
        MoveCase{"NewParentKeepingLocalPlace",
                 [](T& t) {
                     t.child->SetParent(t.other, false);
                 }},
        MoveCase{"ParentUnderANewParent",
                 [](T& t) {
                     t.parent->SetParent(t.other, false);
                 }},
        MoveCase{"ParentMadeARoot",
                 [](T& t) {
                     t.parent->SetParent(nullptr, false);
                 }},
        MoveCase{"MovedAndBack",
                 [](T& t) {
                     T::MoveAndBack(*t.grandparent, {10, 2, 0});
                 }},
    };
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptWorldMap, ::testing::ValuesIn(Moves()),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

} // namespace
