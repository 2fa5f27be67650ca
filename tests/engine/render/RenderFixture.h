// A headless drawing surface whose camera maps one world unit to one pixel with the world origin at
// the bottom-left pixel, so tests can place quads and read pixels in the same numbers.
#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshDrawer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace rendertest {

using namespace engine;

// Fills a mesh with one quad: corners top left, top right, bottom right, bottom left.
inline void AddQuad(Mesh& mesh, float x, float y, float w, float h, Color color = Color{1, 1, 1, 1}) {
    auto vertices = mesh.Vertices();
    auto uvs = mesh.Uvs();
    auto colors = mesh.Colors();
    auto triangles = mesh.Triangles();
    const int v = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}, {x, y, 0}});
    uvs.insert(uvs.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    colors.insert(colors.end(), {color, color, color, color});
    triangles.insert(triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    mesh.SetVertices(vertices);
    mesh.SetUvs(uvs);
    mesh.SetColors(colors);
    mesh.SetTriangles(triangles);
    mesh.RecalculateBounds();
}

inline std::shared_ptr<Material> SolidMaterial(Color color) {
    auto material = std::make_shared<Material>();
    material->SetMainTexture(Texture::Create(1, 1, Color{1, 1, 1, 1}));
    material->SetColor(color);
    return material;
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        auto made = GraphicsDevice::Create({.headless = true, .width = kWidth, .height = kHeight});
        ASSERT_TRUE(made) << made.Error();
        device = std::move(made).Value();
        camera.position = {kWidth / 2.0f, kHeight / 2.0f, -10};
        camera.orthographicSize = kHeight / 2.0f;
        camera.screenWidth = kWidth;
        camera.screenHeight = kHeight;
        device->Clear(Color{0, 0, 0, 1});
    }

    // The pixel at world (x, y), as RGBA bytes.
    std::array<int, 4> PixelAt(int x, int y) {
        Uint32 value = 0;
        SDL_Rect one{x, kHeight - 1 - y, 1, 1};
        SDL_RenderReadPixels(device->Context().renderer, &one, SDL_PIXELFORMAT_RGBA32, &value, 4);
        const auto* bytes = reinterpret_cast<const Uint8*>(&value);
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }

    int LitPixels() {
        int lit = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                auto p = PixelAt(x, y);
                lit += (p[0] || p[1] || p[2]) ? 1 : 0;
            }
        }
        return lit;
    }

    DrawItem Item(const Mesh& mesh, const Material& material, float z, std::uint64_t order) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.transform.translation = {0, 0, z};
        item.order = order;
        return item;
    }

    std::unique_ptr<GraphicsDevice> device;
    CameraView camera;
    MeshDrawer drawer;
};

} // namespace rendertest
