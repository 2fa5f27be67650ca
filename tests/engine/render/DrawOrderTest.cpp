// Draw order as the scene changes between frames: the renderer keeps last frame's order and the
// drawer last call's, so every change that could leave either behind is tried here.
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/FrameStepper.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <ostream>
#include <random>
#include <string>

namespace {

using namespace rendertest;

using Rgba = std::array<int, 4>;
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
const Rgba kRedPixel{255, 0, 0, 255}, kGreenPixel{0, 255, 0, 255}, kBluePixel{0, 0, 255, 255};

class SceneDrawOrder;

// Red (made first, z 0) covers blue (z 1); a case changes the scene after a frame has been drawn.
struct OrderCase {
    std::string name;
    std::function<void(SceneDrawOrder&)> change;
    Rgba shown;
};

void PrintTo(const OrderCase& orderCase, std::ostream* out) {
    *out << orderCase.name;
}

class SceneDrawOrder : public ::testing::TestWithParam<OrderCase> {
public:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 8;

    void SetUp() override {
        auto made = Renderer::Create({.headless = true, .width = kWidth, .height = kHeight});
        ASSERT_TRUE(made) << made.Error();
        renderer = std::move(made).Value();
        Object* camera = scene().CreateObject("Camera");
        camera->SetLocalPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
        camera->AddComponent<Camera>()->orthographicSize = kHeight / 2.0f;
        red = Quad("Red", kRed, 0);
        blue = Quad("Blue", kBlue, 1);
    }

    Scene& scene() { return stepper.Scene(); }

    // A quad over the whole screen with its own mesh, so that a stale pointer to a mesh that went
    // would be a use after free.
    Object* Quad(const std::string& name, Color color, float z) {
        Object* object = scene().CreateObject(name);
        object->SetLocalPosition({0, 0, z});
        auto mesh = std::make_shared<Mesh>();
        AddQuad(*mesh, 0, 0, kWidth, kHeight);
        object->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(SolidMaterial(color));
        return object;
    }

    // Draws two frames, the first after whatever changed and the second in the order the first
    // found; both must show the same, which is answered.
    Rgba Shown() {
        renderer->DrawFrame(scene());
        const Rgba first = Pixel();
        renderer->DrawFrame(scene());
        EXPECT_EQ(Pixel(), first) << "the frame drawn in last frame's order differs";
        return first;
    }

    Rgba Pixel() {
        Uint32 value = 0;
        SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
        SDL_RenderReadPixels(renderer->Device().Context().renderer, &one, SDL_PIXELFORMAT_RGBA32, &value, 4);
        const auto* bytes = reinterpret_cast<const Uint8*>(&value);
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }

    test::FrameStepper stepper;
    std::unique_ptr<Renderer> renderer;
    Object* red = nullptr;
    Object* blue = nullptr;
};

TEST_P(SceneDrawOrder, FollowsTheChange) {
    ASSERT_EQ(Shown(), kRedPixel);
    GetParam().change(*this);
    EXPECT_EQ(Shown(), GetParam().shown);
}

MeshRenderer* RendererOf(Object* object) {
    return object->GetComponent<MeshRenderer>();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneDrawOrder,
    ::testing::Values(
        OrderCase{"Nothing", [](SceneDrawOrder&) {}, kRedPixel},
        OrderCase{"MovedBehind",
                  [](SceneDrawOrder& t) {
                      t.red->SetLocalPosition({0, 0, 2});
                  },
                  kBluePixel},
        OrderCase{"MovedToEqualDepthDrawsInCreationOrder",
                  [](SceneDrawOrder& t) {
                      t.red->SetLocalPosition({0, 0, 1});
                  },
                  kBluePixel},
        OrderCase{"RendererDisabled", [](SceneDrawOrder& t) { RendererOf(t.red)->SetEnabled(false); },
                  kBluePixel},
        OrderCase{"RendererEnabledAgain",
                  [](SceneDrawOrder& t) {
                      RendererOf(t.red)->SetEnabled(false);
                      EXPECT_EQ(t.Shown(), kBluePixel);
                      RendererOf(t.red)->SetEnabled(true);
                  },
                  kRedPixel},
        OrderCase{"ObjectDeactivated", [](SceneDrawOrder& t) { t.red->SetActive(false); }, kBluePixel},
        OrderCase{"ObjectDestroyed",
                  [](SceneDrawOrder& t) {
                      t.scene().Destroy(t.red);
                      t.stepper.Step(1);
                  },
                  kBluePixel},
        OrderCase{"RendererDestroyed",
                  [](SceneDrawOrder& t) {
                      t.scene().DestroyImmediate(RendererOf(t.red));
                      t.stepper.Step(1);
                  },
                  kBluePixel},
        OrderCase{"MeshFilterDestroyed",
                  [](SceneDrawOrder& t) {
                      t.scene().DestroyImmediate(t.red->GetComponent<MeshFilter>());
                      t.stepper.Step(1);
                  },
                  kBluePixel},
        OrderCase{
            "MeshReplaced",
            [](SceneDrawOrder& t) { t.red->GetComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>()); },
            kBluePixel},
        OrderCase{"MaterialReplaced",
                  [](SceneDrawOrder& t) { RendererOf(t.red)->SetSharedMaterial(SolidMaterial(kGreen)); },
                  kGreenPixel},
        OrderCase{"OwnMaterialChanged",
                  [](SceneDrawOrder& t) { RendererOf(t.red)->OwnMaterial()->SetColor(kGreen); }, kGreenPixel},
        OrderCase{"NewRendererInFront", [](SceneDrawOrder& t) { t.Quad("Green", kGreen, -1); }, kGreenPixel},
        OrderCase{"NewRendererBehind", [](SceneDrawOrder& t) { t.Quad("Green", kGreen, 5); }, kRedPixel},
        OrderCase{"SecondRendererOnAnObjectTakesOverFromTheFirst",
                  [](SceneDrawOrder& t) {
                      auto* second = t.red->AddComponent<MeshRenderer>();
                      second->SetSharedMaterial(SolidMaterial(kGreen));
                      // Only an object's first drawing renderer draws.
                      EXPECT_EQ(t.Shown(), kRedPixel);
                      RendererOf(t.red)->SetEnabled(false);
                  },
                  kGreenPixel},
        OrderCase{"MovedUnderAParentBehind",
                  [](SceneDrawOrder& t) {
                      Object* holder = t.scene().CreateObject("Holder");
                      holder->SetLocalPosition({0, 0, 3});
                      t.red->SetParent(holder, false);
                      EXPECT_EQ(t.Shown(), kBluePixel);
                      // The parent's own move carries the child along.
                      holder->SetLocalPosition({0, 0, -3});
                  },
                  kRedPixel}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// The drawer keeps its last order and mends it; whatever the change, the order must be the one a
// fresh sort gives (depth far first, then creation order, then place in the list).
class DrawerOrderTest : public RenderFixture {
protected:
    static std::vector<std::uint32_t> Expected(const std::vector<DrawItem>& items) {
        std::vector<std::uint32_t> order(items.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return MeshDrawer::SortKey(items[a].transform.translation.z, items[a].order) <
                   MeshDrawer::SortKey(items[b].transform.translation.z, items[b].order);
        });
        return order;
    }
};

TEST_F(DrawerOrderTest, KeptOrderIsMendedAfterEveryKindOfChange) {
    Mesh quad;
    AddQuad(quad, 0, 0, 4, 4);
    auto material = SolidMaterial(kRed);
    std::mt19937 random(7);
    std::vector<DrawItem> items;
    for (std::uint32_t i = 0; i < 300; ++i) {
        items.push_back(Item(quad, *material, static_cast<float>(random() % 40) - 20, i));
    }
    auto drawnInOrder = [&](const char* after) {
        drawer.Draw(device->Context(), camera, items);
        EXPECT_EQ(drawer.Order(), Expected(items)) << "after " << after;
    };
    drawnInOrder("the first draw");
    drawnInOrder("nothing changed");
    // A few moves: the kept order falls into a few sorted runs.
    items[5].transform.translation.z = 30;
    items[100].transform.translation.z = -30;
    items[299].transform.translation.z = 0;
    drawnInOrder("a few moves");
    // Many moves: sorted afresh.
    for (DrawItem& item : items) {
        item.transform.translation.z = static_cast<float>(random() % 40) - 20;
    }
    drawnInOrder("many moves");
    // The same items in other places of the list, and equal keys broken by place.
    std::shuffle(items.begin(), items.end(), random);
    drawnInOrder("a shuffle");
    items[10] = items[20];
    drawnInOrder("an item twice");
    items.pop_back();
    drawnInOrder("one fewer");
    items[0].transform.translation.z = -0.0f;
    items[1].transform.translation.z = 0.0f;
    drawnInOrder("signed zeros");
}

} // namespace
