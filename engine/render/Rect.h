// An axis-aligned rectangle of floats given by its corner (x, y) and its size.
#pragma once

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    // Holds its left and bottom edges, not its right and top ones, so touching rectangles share no point.
    bool Contains(float px, float py) const { return x <= px && px < XMax() && y <= py && py < YMax(); }
};

} // namespace engine
