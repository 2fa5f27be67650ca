// A 4-vector of floats: material properties such as a clip window (left, bottom, right, top).
#pragma once

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    friend bool operator==(const Vector4&, const Vector4&) = default;
};

} // namespace engine
