// An RGBA colour with channels from 0 to 1 (tints, vertex colours, material colours).
#pragma once

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color x, Color y) = default;
};

} // namespace engine
