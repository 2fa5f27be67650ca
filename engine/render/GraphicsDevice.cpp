#include "engine/render/GraphicsDevice.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Result<std::unique_ptr<GraphicsDevice>> GraphicsDevice::Create(const Options& options) {
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    const int width = std::max(options.width, 1);
    const int height = std::max(options.height, 1);
    if (options.headless) {
        device->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!device->target_) {
            return Fail(std::string("render: cannot make the offscreen surface: ") + SDL_GetError());
        }
        device->renderer_ = SDL_CreateSoftwareRenderer(device->target_);
        if (!device->renderer_) {
            return Fail(std::string("render: cannot make the software renderer: ") + SDL_GetError());
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return Fail(std::string("render: cannot start video: ") + SDL_GetError());
        }
        device->videoStarted_ = true;
        device->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!device->window_) {
            return Fail(std::string("render: cannot open the window: ") + SDL_GetError());
        }
        const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!device->renderer_) {
            // Machines without a GPU driver still get a picture, only slower.
            Log(std::string("render: no accelerated renderer (") + SDL_GetError() +
                "); using the software one");
            device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!device->renderer_) {
            return Fail(std::string("render: cannot make a renderer: ") + SDL_GetError());
        }
    }
    SDL_SetRenderDrawBlendMode(device->renderer_, SDL_BLENDMODE_BLEND);
    device->RefreshSize();
    return device;
}

GraphicsDevice::~GraphicsDevice() {
    // Textures that outlive us see the token gone and leave their uploads alone.
    token_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (target_) {
        SDL_FreeSurface(target_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void GraphicsDevice::RefreshSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

void GraphicsDevice::Clear(Color color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderClear(renderer_);
}

void GraphicsDevice::FillRect(const Rect& pixels, Color color) {
    const int left = static_cast<int>(std::lround(pixels.x));
    const int right = static_cast<int>(std::lround(pixels.XMax()));
    const int bottom = static_cast<int>(std::lround(pixels.y));
    const int top = static_cast<int>(std::lround(pixels.YMax()));
    const SDL_Rect rect{left, height_ - top, right - left, top - bottom};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void GraphicsDevice::Present() {
    SDL_RenderPresent(renderer_);
}

std::string GraphicsDevice::SavePng(const std::filesystem::path& file) const {
    const std::string name = file.string();
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (!pixels) {
        return name + ": cannot make the screenshot surface: " + SDL_GetError();
    }
    std::string error;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, pixels->pixels, pixels->pitch) != 0) {
        error = name + ": cannot read the frame: " + SDL_GetError();
    } else if (IMG_SavePNG(pixels, name.c_str()) != 0) {
        error = name + ": cannot write PNG: " + IMG_GetError();
    }
    SDL_FreeSurface(pixels);
    return error;
}

} // namespace engine
