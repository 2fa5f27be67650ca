// Four floats: shader vector properties, rectangles given as left, bottom, right, top.
#pragma once

namespace engine {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    friend bool operator==(Vector4 a, Vector4 b) = default;
};

} // namespace engine
