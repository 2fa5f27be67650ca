// The size of the drawing surface in pixels, as read at the start of the current frame.
#pragma once

namespace engine {

class Screen {
public:
    // The window's drawable size (or the headless surface's); 0 before a renderer exists.
    static int Width();
    static int Height();
};

} // namespace engine
