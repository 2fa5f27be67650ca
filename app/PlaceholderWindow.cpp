/*
 * Opens an SDL window that is cleared to black each frame and wires it into the engine's hooks and
 * platform switches. Open stores each handle in the object as soon as it is made, so a failed
 * return lets the destructor release what exists. The draw hook and the full-screen switch hold
 * plain SDL pointers, so no frame may run once the object is gone.
 */
#include "app/PlaceholderWindow.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include <string>

namespace app {

engine::Result<std::unique_ptr<PlaceholderWindow>> PlaceholderWindow::Open(engine::Engine& engine, int width,
                                                                           int height) {
    std::unique_ptr<PlaceholderWindow> result(new PlaceholderWindow());
    result->window = SDL_CreateWindow("vyn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!result->window) {
        return engine::Fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    result->renderer =
        SDL_CreateRenderer(result->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!result->renderer) {
        // No accelerated renderer (a virtual display): still play, unpaced by vsync.
        result->renderer = SDL_CreateRenderer(result->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!result->renderer) {
        return engine::Fail(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    engine.SetWindow(result->window, result->renderer);
    engine::InstallSdlEventPump(engine);
    engine.AddHook(engine::FrameHook::Draw, [renderer = result->renderer](engine::Engine&) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    });
    SDL_Window* window = result->window;
    engine::Platform::SetBackend({
        [window](bool fullScreen) {
            SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        },
        [](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); },
        {},
    });
    return result;
}

// Clears the backend first, because its full-screen switch still points at the window, then
// destroys the renderer before the window it belongs to. Either handle can be null after a failed
// Open, hence the checks.
PlaceholderWindow::~PlaceholderWindow() {
    engine::Platform::SetBackend({});
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
}

} // namespace app
