// The window of a window run until the render module draws the game: an SDL window with an
// accelerated, vsynced renderer that is cleared and presented each frame, so the loop is paced.
#pragma once

#include "engine/platform/Result.h"

#include <memory>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace app {

class PlaceholderWindow {
public:
    // Opens the window (SDL video must be initialised) and plugs it into the engine: the window and
    // renderer, the event pump, the draw step, and the full-screen and cursor switches.
    static engine::Result<std::unique_ptr<PlaceholderWindow>> Open(engine::Engine& engine, int width,
                                                                   int height);
    PlaceholderWindow(const PlaceholderWindow&) = delete;
    PlaceholderWindow& operator=(const PlaceholderWindow&) = delete;
    ~PlaceholderWindow();

private:
    PlaceholderWindow() = default;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

} // namespace app
