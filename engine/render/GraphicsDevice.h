// The drawing surface: an SDL window with an accelerated renderer, or, headless, the software
// renderer on an offscreen surface, so a headless run draws exactly what a player sees.
#pragma once

#include "engine/core/Color.h"
#include "engine/platform/Result.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GraphicsDevice;

class GraphicsDevice {
public:
    struct Options {
        bool headless = true;
        int width = 1280;
        int height = 720;
        std::string title = "vyn";
        bool vsync = true;
    };

    static Result<std::unique_ptr<GraphicsDevice>> Create(const Options& options);
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;
    ~GraphicsDevice();

    bool Headless() const { return window_ == nullptr; }
    // Null when headless.
    SDL_Window* Window() const { return window_; }
    RenderContext Context() const { return {renderer_, token_}; }

    // Reads the drawable size again (windows can be resized) and answers it until the next call.
    void RefreshSize();
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(Color color);
    // Fills a rectangle given in pixels from the bottom left, replacing what is there.
    void FillRect(const Rect& pixels, Color color);
    // Shows the frame in the window; headless frames stay on the surface until the next Clear.
    void Present();
    // Writes what has been drawn since the last Clear as an opaque PNG. Call before Present.
    [[nodiscard]] std::string SavePng(const std::filesystem::path& file) const;

private:
    GraphicsDevice() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
    bool videoStarted_ = false;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
