/*
 * Owns the SDL renderer and what it draws to, a window or, headless, a plain surface, and shows
 * low-resolution frames on it at a whole scale. Between BeginArt and EndArt drawing goes to a
 * small texture, which EndArt widens onto the screen. BeginLayer and EndLayer do the same for part
 * of a grid, but only fully opaque pixels replace what is there. Both read their result back into
 * artPixels_, so its contents last only until the next read. A Begin that returns true must be
 * followed by its End, which points drawing back at the screen.
 */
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

// Channels outside 0 to 1 saturate instead of wrapping round in the byte; 0.5 gives 127.5, which
// rounds to 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Result<std::unique_ptr<GraphicsDevice>> GraphicsDevice::Create(const Options& options) {
    // Owned from the start, so each early return below runs the destructor, which releases just
    // the parts made so far.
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
        // Set only once the start has succeeded, so the destructor's quit balances exactly one
        // successful init.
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
    // With high-DPI output the renderer can have more pixels than the window size asked for, so
    // the size is read back from it.
    device->RefreshSize();
    return device;
}

GraphicsDevice::~GraphicsDevice() {
    // Textures that outlive us see the token gone and leave their uploads alone.
    token_.reset();
    // Textures belong to the renderer and go before it. The renderer draws into the surface or
    // window, so it goes before either of them, and video stops last.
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
    // A failed query or an empty output leaves the previous size in place.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

void GraphicsDevice::Clear(Color color) {
    // A clip rectangle stays on the renderer until it is changed, so this also frees the drawing
    // that follows from an earlier one.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderClear(renderer_);
}

SDL_Rect GraphicsDevice::PixelsFromTop(const Rect& pixels) const {
    // The edges are rounded, not the size, so rectangles that share an edge meet without a gap or
    // an overlap. With height_ 100, y 10.4 and height 20.2, the bottom is 10 and the top 31, which
    // gives a y of 69 from the top and a height of 21.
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
    // The fill replaces what is there, and its alpha is always written as 255 whatever the colour
    // holds. Blending is switched back on afterwards because the rest of the drawing counts on the
    // mode set in Create.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool GraphicsDevice::BeginArt(const ArtGrid& grid) {
    // At factor 1 there is nothing to scale. artUnavailable_ remembers a failed texture, so it is
    // not tried and logged again every frame.
    if (artUnavailable_ || grid.width <= 0 || grid.height <= 0 || grid.factor < 2) {
        return false;
    }
    // The texture is kept from frame to frame. Only its size is compared, since the origin and
    // factor matter only when EndArt scales it.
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
    // When the first span already reaches the screen's far edge, the remainder is zero or negative
    // and no whole span is made.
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
    artPixels_.resize(static_cast<std::size_t>(artWidth_) * static_cast<std::size_t>(artHeight_));
    // SDL reads from the current target, so this has to come before the switch back to the screen.
    // The switch is made even if the read failed, so that EndArt's own copies land on the screen.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, target_->format->format, artPixels_.data(),
                                           artWidth_ * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    return read && LayArtOver(artGrid_, artPixels_);
}

// After a true answer the caller may write to the surface's pixels and must call CloseSurface when
// done.
bool GraphicsDevice::OpenSurface() {
    // What SDL still holds of earlier drawing reaches the surface first.
    SDL_RenderFlush(renderer_);
    return !SDL_MUSTLOCK(target_) || SDL_LockSurface(target_) == 0;
}

void GraphicsDevice::CloseSurface() {
    if (SDL_MUSTLOCK(target_)) {
        SDL_UnlockSurface(target_);
    }
}

bool GraphicsDevice::LayArtOver(const ArtGrid& grid, const std::vector<std::uint32_t>& pixels) {
    // The loops below index `pixels` without further checks, so it must hold exactly one value for
    // each art pixel.
    if (!CanDrawLayers() || grid.factor < 1 || grid.width <= 0 || grid.height <= 0 ||
        pixels.size() != static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height)) {
        return false;
    }
    if (!OpenSurface()) {
        return false;
    }
    // Each art row widened once into its first screen row and copied to the rest of its rows: every
    // screen pixel written once, most of them by memcpy.
    const int factor = grid.factor;
    const std::size_t artWidth = static_cast<std::size_t>(grid.width);
    auto* screen = static_cast<Uint8*>(target_->pixels);
    for (int art = 0; art < grid.height; ++art) {
        // With originY -1 and factor 3, art row 0 would cover screen rows -1 to 1, and only rows 0
        // and 1 are written.
        const int top = std::max(grid.originY + art * factor, 0);
        const int bottom = std::min(grid.originY + (art + 1) * factor, height_);
        if (top >= bottom) {
            continue;
        }
        // Rows are found through the pitch in bytes, since a surface's rows may be longer than its
        // visible pixels.
        auto* row = reinterpret_cast<Uint32*>(screen + static_cast<std::ptrdiff_t>(top) * target_->pitch);
        const Uint32* from = pixels.data() + static_cast<std::size_t>(art) * artWidth;
        if (factor == 1 && grid.originX == 0) {
            // The screen's own pixels (a first layer drawn at them): a row is a copy.
            std::memcpy(row, from, static_cast<std::size_t>(std::min(grid.width, width_)) * 4);
            continue;
        }
        // x carries on from one art column to the next. Starting at 0 instead of originX is what
        // cuts a first column that begins left of the screen.
        int x = 0;
        for (int column = 0; column < grid.width && x < width_; ++column) {
            const int end = std::min(grid.originX + (column + 1) * factor, width_);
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
    CloseSurface();
    return true;
}

// Fills artPixels_ with the current target's pixels, one value per screen pixel and no padding
// between rows, the layout LayArtOver takes for a grid of factor 1.
bool GraphicsDevice::ReadScreenPixels() {
    if (!CanDrawLayers()) {
        return false;
    }
    artPixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    return SDL_RenderReadPixels(renderer_, nullptr, target_->format->format, artPixels_.data(), width_ * 4) ==
           0;
}

// True means the frame went straight onto the surface and artPixels_ still holds its art pixels;
// false means it went through SDL's copies.
bool GraphicsDevice::EndArt() {
    // Headless, the screen is our own surface: widening the pixels ourselves beats SDL's stretch. Should
    // that fail, SDL's copy below still shows the frame.
    if (CanDrawLayers() && ScaleArtOntoSurface()) {
        return true;
    }
    // Needed when the surface path was skipped, as the target is then still the art texture, which
    // cannot be copied onto itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    std::array<Span, 3> across{}, down{};
    const int columns = SpansOf(artGrid_.originX, artGrid_.factor, artWidth_, width_, across);
    const int rows = SpansOf(artGrid_.originY, artGrid_.factor, artHeight_, height_, down);
    // At most three spans each way, so nine copies at the most, and a single one when the grid
    // lines up with the screen's edges.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const SDL_Rect from{across[c].art, down[r].art, across[c].artCount, down[r].artCount};
            const SDL_Rect to{across[c].screen, down[r].screen, across[c].screenCount, down[r].screenCount};
            SDL_RenderCopy(renderer_, art_, &from, &to);
        }
    }
    return false;
}

std::optional<SDL_Rect> GraphicsDevice::AreaUnder(const ArtGrid& grid, const SDL_Rect& screenArea) const {
    // A layer is drawn at grid resolution into a texture of the screen's size, so a grid larger
    // than that would not fit.
    if (!CanDrawLayers() || grid.factor < 1 || grid.width <= 0 || grid.height <= 0 || grid.width > width_ ||
        grid.height > height_) {
        return std::nullopt;
    }
    // The grid pixels the screen area touches, whole ones.
    const int factor = grid.factor;
    const int left = std::max(FloorDiv(screenArea.x - grid.originX, factor), 0);
    const int top = std::max(FloorDiv(screenArea.y - grid.originY, factor), 0);
    // Adding factor - 1 rounds the far edge up, so a partly touched art pixel counts. With origin
    // -1, factor 3 and an area from 4 to 9, left is 5 / 3 = 1 and right is 12 / 3 = 4, which takes
    // art pixels 1 to 3.
    const int right =
        std::min(FloorDiv(screenArea.x + screenArea.w - grid.originX + factor - 1, factor), grid.width);
    const int bottom =
        std::min(FloorDiv(screenArea.y + screenArea.h - grid.originY + factor - 1, factor), grid.height);
    // Reached when the area is empty or lies wholly outside the grid.
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return SDL_Rect{left, top, right - left, bottom - top};
}

bool GraphicsDevice::BeginLayer(const ArtGrid& grid, const SDL_Rect& screenArea) {
    const std::optional<SDL_Rect> area = AreaUnder(grid, screenArea);
    if (!area) {
        return false;
    }
    // Made at the screen's size, so one texture serves every grid AreaUnder accepts and is
    // replaced only when the screen's size changes. After a failure layer_ is null, so the next
    // call tries again.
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
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
        return false;
    }
    layerGrid_ = grid;
    layerArea_ = *area;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Blending has to be off here: a fill of alpha 0 would otherwise change nothing, and pixels of
    // an earlier layer would show up in this one. Only the layer's own area is cleared, as
    // EndLayer reads no more than that.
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
    // Read while the layer is still the target. The rows are packed at area.w pixels each, which
    // is how FindOpaqueRuns and LayLayerOver index them.
    const bool read =
        SDL_RenderReadPixels(renderer_, &area, target_->format->format, artPixels_.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read) {
        FindOpaqueRuns(area);
    }
    // If the read failed, the test stops at its first part, so the runs left over from an earlier
    // layer are not used.
    if (!read || !LayLayerOver(layerGrid_, area, artPixels_, opaqueRuns_)) {
        Log(std::string("render: a layer could not be laid over the frame (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

// Splits each row into stretches [first, end) of pixels with alpha 255. Alphas 0, 255, 255, 0, 255
// give the runs 1 to 3 and 4 to 5. Pixels the layer never drew still have alpha 0 from BeginLayer,
// so they fall outside every run and leave the frame below visible.
void GraphicsDevice::FindOpaqueRuns(const SDL_Rect& area) {
    opaqueRuns_.clear();
    const int shift = target_->format->Ashift;
    auto opaque = [shift](Uint32 pixel) {
        return ((pixel >> shift) & 0xff) == 0xff;
    };
    for (int row = 0; row < area.h; ++row) {
        const Uint32* from =
            artPixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(area.w);
        int column = 0;
        while (column < area.w) {
            while (column < area.w && !opaque(from[column])) {
                ++column;
            }
            const int first = column;
            while (column < area.w && opaque(from[column])) {
                ++column;
            }
            // A row that ends in clear pixels leaves an empty stretch here, which is not stored.
            if (column > first) {
                opaqueRuns_.push_back({row, first, column});
            }
        }
    }
}

bool GraphicsDevice::LayLayerOver(const ArtGrid& grid, const SDL_Rect& area,
                                  const std::vector<std::uint32_t>& pixels,
                                  const std::vector<OpaqueRun>& runs) {
    // The area is counted in grid pixels and must lie inside the grid, and `pixels` covers that
    // area alone, not the whole grid.
    if (!CanDrawLayers() || grid.factor < 1 || area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 ||
        area.x + area.w > grid.width || area.y + area.h > grid.height ||
        pixels.size() != static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h)) {
        return false;
    }
    if (!OpenSurface()) {
        return false;
    }
    // Each run widened once into the first of its screen rows and copied into the rest of them; the
    // screen's edges cut the runs' outer art pixels.
    const int factor = grid.factor;
    auto* screen = static_cast<Uint8*>(target_->pixels);
    for (const OpaqueRun& run : runs) {
        // A run that does not fit the area is passed over by itself and the others are still
        // drawn.
        if (run.row < 0 || run.row >= area.h || run.first < 0 || run.end > area.w || run.first >= run.end) {
            continue;
        }
        const int art = area.y + run.row;
        const int top = std::max(grid.originY + art * factor, 0);
        const int bottom = std::min(grid.originY + (art + 1) * factor, height_);
        // x0 is where the run would start if the screen did not cut it, and the source pixel is
        // counted from there. With x0 -1 and factor 3, screen pixels 0 and 1 take the run's first
        // art pixel and pixel 2 takes the second.
        const int x0 = grid.originX + (area.x + run.first) * factor;
        const int left = std::max(x0, 0);
        const int right = std::min(grid.originX + (area.x + run.end) * factor, width_);
        if (top >= bottom || left >= right) {
            continue;
        }
        const Uint32* from =
            pixels.data() + static_cast<std::size_t>(run.row) * static_cast<std::size_t>(area.w);
        auto* first = reinterpret_cast<Uint32*>(screen + static_cast<std::ptrdiff_t>(top) * target_->pitch);
        if (factor == 1) {
            // At factor 1 the screen pixels cut off at the left are as many art pixels, so left -
            // x0 can be added to the source directly.
            std::memcpy(first + left, from + (left - x0) + run.first,
                        static_cast<std::size_t>(right - left) * 4);
        } else {
            for (int x = left; x < right; ++x) {
                first[x] = from[run.first + (x - x0) / factor];
            }
        }
        for (int y = top + 1; y < bottom; ++y) {
            auto* line = reinterpret_cast<Uint32*>(screen + static_cast<std::ptrdiff_t>(y) * target_->pitch);
            // Only the run's own columns are copied; those beside it belong to the layers
            // underneath and must keep their pixels.
            std::memcpy(line + left, first + left, static_cast<std::size_t>(right - left) * 4);
        }
    }
    CloseSurface();
    return true;
}

void GraphicsDevice::Present() {
    SDL_RenderPresent(renderer_);
}

// Returns an empty string on success and the message otherwise. It reads the current target, so it
// belongs after EndArt or EndLayer, and before Present, since SDL does not promise what the back
// buffer holds after that.
std::string GraphicsDevice::SavePng(const std::filesystem::path& file) const {
    const std::string name = file.string();
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (!pixels) {
        return name + ": cannot make the screenshot surface: " + SDL_GetError();
    }
    std::string error;
    // The surface's own pitch is passed because rows of three-byte pixels may be padded: 5 pixels
    // take 15 bytes, but the row takes 16.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, pixels->pixels, pixels->pitch) != 0) {
        error = name + ": cannot read the frame: " + SDL_GetError();
    } else if (IMG_SavePNG(pixels, name.c_str()) != 0) {
        error = name + ": cannot write PNG: " + IMG_GetError();
    }
    // Both failures above only set the message, so the surface is freed on every path that made
    // it.
    SDL_FreeSurface(pixels);
    return error;
}

} // namespace engine
