// Scenes of textured quads drawn through the whole renderer and read back, for the tests that compare
// one way of drawing a frame with another pixel for pixel.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace rendertest {

// One quad of `w` x `h` units showing texels [u0, u1) x [v0, v1) of its texture (fractions exact in
// floats); u0 > u1 mirrors it.
inline std::shared_ptr<engine::Mesh> AtlasQuad(float w, float h, float u0 = 0, float u1 = 1, float v0 = 0,
                                               float v1 = 1) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, h, 0}, {w, h, 0}, {w, 0, 0}, {0, 0, 0}});
    mesh->SetUvs({{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}});
    mesh->SetColors({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
}

// A scene object drawing `mesh` with `material`.
inline engine::Object* AddMeshObject(engine::Scene& scene, const char* name,
                                     std::shared_ptr<engine::Mesh> mesh,
                                     const std::shared_ptr<engine::Material>& material,
                                     engine::Vector3 position, engine::Vector3 scale = {1, 1, 1}) {
    engine::Object* object = scene.CreateObject(name);
    object->SetLocalPosition(position);
    object->SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return object;
}

// What the device shows, as 0xRRGGBB values row by row from the top (the alpha left out).
inline std::vector<Uint32> ScreenRgb(engine::GraphicsDevice& device) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(device.Width() * device.Height()));
    SDL_RenderReadPixels(device.Context().renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         device.Width() * 4);
    for (Uint32& p : pixels) {
        p &= 0xffffff;
    }
    return pixels;
}

// Whether two screens of `width` pixels a row are the same, saying how many pixels differ and where
// the first one lies when they are not.
inline ::testing::AssertionResult SamePixels(const std::vector<Uint32>& actual,
                                             const std::vector<Uint32>& expected, int width) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size();
    }
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (actual[i] != expected[i] && differing++ == 0) {
            first = i;
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    const auto w = static_cast<std::size_t>(width);
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at x " << first % w << ", y " << first / w;
}

} // namespace rendertest
