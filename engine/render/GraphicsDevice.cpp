#include "engine/render/GraphicsDevice.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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
    if (art_) {
        SDL_DestroyTexture(art_);
    }
    if (layer_) {
        SDL_DestroyTexture(layer_);
    }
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

SDL_Rect GraphicsDevice::PixelsFromTop(const Rect& pixels) const {
    const int left = static_cast<int>(std::lround(pixels.x));
    const int right = static_cast<int>(std::lround(pixels.XMax()));
    const int bottom = static_cast<int>(std::lround(pixels.y));
    const int top = static_cast<int>(std::lround(pixels.YMax()));
    return {left, height_ - top, right - left, top - bottom};
}

void GraphicsDevice::FillRect(const Rect& pixels, Color color) {
    FillPixels(PixelsFromTop(pixels), color);
}

void GraphicsDevice::FillPixels(const SDL_Rect& rect, Color color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool GraphicsDevice::BeginArt(const ArtGrid& grid) {
    if (artUnavailable_ || grid.width <= 0 || grid.height <= 0 || grid.factor < 2) {
        return false;
    }
    if (!art_ || artWidth_ != grid.width || artHeight_ != grid.height) {
        if (art_) {
            SDL_DestroyTexture(art_);
        }
        // The screen's own format, so that blending in the target rounds as blending on the screen.
        Uint32 format = target_ ? target_->format->format : SDL_GetWindowPixelFormat(window_);
        if (format == SDL_PIXELFORMAT_UNKNOWN) {
            format = SDL_PIXELFORMAT_ARGB8888;
        }
        art_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, grid.width, grid.height);
        if (!art_) {
            // A renderer without target textures draws every frame at the screen's resolution.
            Log(std::string("render: no offscreen target (") + SDL_GetError() +
                "); drawing at the screen's resolution");
            artUnavailable_ = true;
            artWidth_ = artHeight_ = 0;
            return false;
        }
        artWidth_ = grid.width;
        artHeight_ = grid.height;
        // The target replaces what is under it, and each of its pixels becomes a block of screen pixels.
        SDL_SetTextureBlendMode(art_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(art_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer_, art_) != 0) {
        return false;
    }
    artGrid_ = grid;
    return true;
}

namespace {

// One stretch of the scaled copy along an axis: art pixels [art, art + artCount) onto screen pixels
// [screen, screen + screenCount).
struct Span {
    int art, artCount, screen, screenCount;
};

// The art pixels of one axis cut where the screen's edges cut them: a part-covered first one, the
// whole ones, a part-covered last one. Each copy then scales by the whole factor or stretches one
// art pixel, so no copy has to be clipped by the screen, which could move its pixels.
int SpansOf(int origin, int factor, int artCount, int screenSize, std::array<Span, 3>& spans) {
    int count = 0;
    int art = 0;
    int screen = origin;
    if (origin < 0) {
        spans[count++] = {0, 1, 0, std::min(origin + factor, screenSize)};
        art = 1;
        screen = origin + factor;
    }
    const int whole = std::min(artCount - art, (screenSize - screen) / factor);
    if (whole > 0) {
        spans[count++] = {art, whole, screen, whole * factor};
        art += whole;
        screen += whole * factor;
    }
    if (screen < screenSize && art < artCount) {
        spans[count++] = {art, 1, screen, screenSize - screen};
    }
    return count;
}

} // namespace

bool GraphicsDevice::ScaleArtOntoSurface() {
    // The target's pixels, then each art row widened once into its first screen row and copied to
    // the rest of its rows: every screen pixel written once, most of them by memcpy.
    const int factor = artGrid_.factor;
    const std::size_t artWidth = static_cast<std::size_t>(artWidth_);
    artPixels_.resize(artWidth * static_cast<std::size_t>(artHeight_));
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, target_->format->format, artPixels_.data(),
                                           artWidth_ * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!read) {
        return false;
    }
    SDL_RenderFlush(renderer_);
    const bool locked = SDL_MUSTLOCK(target_);
    if (locked && SDL_LockSurface(target_) != 0) {
        return false;
    }
    auto* screen = static_cast<Uint8*>(target_->pixels);
    for (int art = 0; art < artHeight_; ++art) {
        const int top = std::max(artGrid_.originY + art * factor, 0);
        const int bottom = std::min(artGrid_.originY + (art + 1) * factor, height_);
        if (top >= bottom) {
            continue;
        }
        auto* row = reinterpret_cast<Uint32*>(screen + static_cast<std::ptrdiff_t>(top) * target_->pitch);
        const Uint32* from = artPixels_.data() + static_cast<std::size_t>(art) * artWidth;
        int x = 0;
        for (int column = 0; column < artWidth_ && x < width_; ++column) {
            const int end = std::min(artGrid_.originX + (column + 1) * factor, width_);
            const Uint32 pixel = from[column];
            for (; x < end; ++x) {
                row[x] = pixel;
            }
        }
        for (int y = top + 1; y < bottom; ++y) {
            std::memcpy(screen + static_cast<std::ptrdiff_t>(y) * target_->pitch, row,
                        static_cast<std::size_t>(width_) * 4);
        }
    }
    if (locked) {
        SDL_UnlockSurface(target_);
    }
    return true;
}

void GraphicsDevice::EndArt() {
    // Headless, the screen is our own surface: widening the pixels ourselves beats SDL's stretch. Should
    // that fail, SDL's copy below still shows the frame.
    if (target_ && target_->format->BytesPerPixel == 4 && ScaleArtOntoSurface()) {
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    std::array<Span, 3> across{}, down{};
    const int columns = SpansOf(artGrid_.originX, artGrid_.factor, artWidth_, width_, across);
    const int rows = SpansOf(artGrid_.originY, artGrid_.factor, artHeight_, height_, down);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const SDL_Rect from{across[c].art, down[r].art, across[c].artCount, down[r].artCount};
            const SDL_Rect to{across[c].screen, down[r].screen, across[c].screenCount, down[r].screenCount};
            SDL_RenderCopy(renderer_, art_, &from, &to);
        }
    }
}

bool GraphicsDevice::BeginLayer(const ArtGrid& grid, const SDL_Rect& screenArea) {
    if (!CanDrawLayers() || grid.factor < 1 || grid.width <= 0 || grid.height <= 0 || grid.width > width_ ||
        grid.height > height_) {
        return false;
    }
    if (!layer_ || layerWidth_ != width_ || layerHeight_ != height_) {
        if (layer_) {
            SDL_DestroyTexture(layer_);
        }
        layer_ =
            SDL_CreateTexture(renderer_, target_->format->format, SDL_TEXTUREACCESS_TARGET, width_, height_);
        layerWidth_ = layer_ ? width_ : 0;
        layerHeight_ = layer_ ? height_ : 0;
        if (!layer_) {
            return false;
        }
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    }
    // The grid pixels the screen area touches, whole ones.
    const int factor = grid.factor;
    const int left = std::max(FloorDiv(screenArea.x - grid.originX, factor), 0);
    const int top = std::max(FloorDiv(screenArea.y - grid.originY, factor), 0);
    const int right =
        std::min(FloorDiv(screenArea.x + screenArea.w - grid.originX + factor - 1, factor), grid.width);
    const int bottom =
        std::min(FloorDiv(screenArea.y + screenArea.h - grid.originY + factor - 1, factor), grid.height);
    if (right <= left || bottom <= top) {
        return false;
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
        return false;
    }
    layerGrid_ = grid;
    layerArea_ = {left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &layerArea_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool GraphicsDevice::EndLayer() {
    const SDL_Rect area = layerArea_;
    artPixels_.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool read =
        SDL_RenderReadPixels(renderer_, &area, target_->format->format, artPixels_.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    const bool locked = SDL_MUSTLOCK(target_);
    if (!read || (locked && SDL_LockSurface(target_) != 0)) {
        Log(std::string("render: a layer could not be laid over the frame (") + SDL_GetError() + ")");
        return false;
    }
    // Each layer row widened once into the first of its screen rows, its opaque stretches noted,
    // and those stretches copied into the rest of its rows.
    const int factor = layerGrid_.factor;
    const int shift = target_->format->Ashift;
    auto* screen = static_cast<Uint8*>(target_->pixels);
    for (int row = 0; row < area.h; ++row) {
        const int art = area.y + row;
        const int top = std::max(layerGrid_.originY + art * factor, 0);
        const int bottom = std::min(layerGrid_.originY + (art + 1) * factor, height_);
        if (top >= bottom) {
            continue;
        }
        const Uint32* from =
            artPixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(area.w);
        auto* first = reinterpret_cast<Uint32*>(screen + static_cast<std::ptrdiff_t>(top) * target_->pitch);
        layerRuns_.clear();
        int runStart = -1;
        int runEnd = 0;
        for (int column = 0; column < area.w; ++column) {
            const int x0 = layerGrid_.originX + (area.x + column) * factor;
            const int left = std::max(x0, 0);
            const int right = std::min(x0 + factor, width_);
            if (left >= right) {
                continue;
            }
            const Uint32 pixel = from[column];
            if (((pixel >> shift) & 0xff) != 0xff) {
                if (runStart >= 0) {
                    layerRuns_.emplace_back(runStart, runEnd);
                    runStart = -1;
                }
                continue;
            }
            if (runStart < 0) {
                runStart = left;
            }
            for (int x = left; x < right; ++x) {
                first[x] = pixel;
            }
            runEnd = right;
        }
        if (runStart >= 0) {
            layerRuns_.emplace_back(runStart, runEnd);
        }
        for (int y = top + 1; y < bottom; ++y) {
            auto* line = reinterpret_cast<Uint32*>(screen + static_cast<std::ptrdiff_t>(y) * target_->pitch);
            for (const auto& [start, end] : layerRuns_) {
                std::memcpy(line + start, first + start, static_cast<std::size_t>(end - start) * 4);
            }
        }
    }
    if (locked) {
        SDL_UnlockSurface(target_);
    }
    return true;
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
