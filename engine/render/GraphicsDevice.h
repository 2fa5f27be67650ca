// The drawing surface: an SDL window with an accelerated renderer, or, headless, the software
// renderer on an offscreen surface, so a headless run draws exactly what a player sees.
#pragma once

#include "engine/core/Color.h"
#include "engine/platform/Result.h"
#include "engine/render/ArtGrid.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // The same rectangle in pixels from the top left, as SDL counts them.
    SDL_Rect PixelsFromTop(const Rect& pixels) const;
    // Fills a rectangle in pixels from the top left of what is drawn to, replacing what is there.
    void FillPixels(const SDL_Rect& rect, Color color);

    // Drawing at the art's resolution: BeginArt makes the grid's offscreen target (one pixel per art
    // pixel) what is drawn to; false, changing nothing, when there is none to be had. EndArt makes the
    // screen what is drawn to again and covers it with the target scaled up, nearest neighbour, by the
    // grid's factor; true when it did so by reading the target's pixels onto the headless surface
    // (ReadPixels then holds them), false when SDL's copy did it.
    [[nodiscard]] bool BeginArt(const ArtGrid& grid);
    bool EndArt();
    // Covers the headless surface with art pixels an earlier EndArt read for the same grid, as EndArt
    // did: a frame whose art is what it was needs no drawing. False, the screen as it was, when the
    // pixels do not fit the grid or the surface cannot be written.
    [[nodiscard]] bool LayArtOver(const ArtGrid& grid, const std::vector<std::uint32_t>& pixels);
    // Reads what the headless surface shows into ReadPixels (rows of the screen's width), so that a
    // first layer drawn at the screen's own pixels can be laid again by LayArtOver with the screen's
    // grid (factor 1). False when there is no such surface or it cannot be read.
    [[nodiscard]] bool ReadScreenPixels();
    // Layers over what is drawn, on the headless surface: BeginLayer makes an offscreen target of
    // the grid's pixels (factor 1: the screen's own) what is drawn to, its part under `screenArea`
    // (LayerArea) cleared; EndLayer makes the screen what is drawn to again and sets each screen pixel
    // of that area whose layer pixel is fully opaque to it, leaving the others as they were; the
    // layer's pixels are then in ReadPixels. BeginLayer answers false, changing nothing, when there is
    // no such target.
    bool CanDrawLayers() const { return target_ != nullptr && target_->format->BytesPerPixel == 4; }
    [[nodiscard]] bool BeginLayer(const ArtGrid& grid, const SDL_Rect& screenArea);
    // What BeginLayer drew to as a whole (grid pixels from the top left).
    SDL_Rect LayerBounds() const { return {0, 0, layerGrid_.width, layerGrid_.height}; }
    // The part of the open layer's grid under its screen area (grid pixels from the top left, whole
    // ones), which BeginLayer cleared and EndLayer reads.
    SDL_Rect LayerArea() const { return layerArea_; }
    // False, the screen left as it was, when the layer cannot be read or the screen not written.
    [[nodiscard]] bool EndLayer();
    // A stretch of fully opaque pixels in a layer: columns [first, end) of row `row` of its area.
    struct OpaqueRun {
        int row, first, end;
    };
    // Lays pixels an earlier EndLayer read for `grid` and `area`, with the opaque runs it found in
    // them, over the screen again, as EndLayer did. False, the screen as it was, when they do not fit
    // or the surface cannot be written.
    [[nodiscard]] bool LayLayerOver(const ArtGrid& grid, const SDL_Rect& area,
                                    const std::vector<std::uint32_t>& pixels,
                                    const std::vector<OpaqueRun>& runs);
    // The pixels the last EndArt or EndLayer read from its target (art rows, or the layer area's
    // rows), and the opaque runs EndLayer found in them. A caller keeping them for a later frame may
    // swap them out for buffers of its own.
    std::vector<std::uint32_t>& ReadPixels() { return artPixels_; }
    std::vector<OpaqueRun>& ReadRuns() { return opaqueRuns_; }
    // Shows the frame in the window; headless frames stay on the surface until the next Clear.
    void Present();
    // Writes what has been drawn since the last Clear as an opaque PNG. Call before Present.
    [[nodiscard]] std::string SavePng(const std::filesystem::path& file) const;

private:
    GraphicsDevice() = default;
    // EndArt's way onto the headless surface; false, having left the screen as it was, when the
    // target cannot be read or the surface not locked.
    bool ScaleArtOntoSurface();
    // Writing the headless surface's pixels ourselves: Open hands SDL's pending drawing to it first and
    // locks it where needed (false when it cannot be), Close unlocks it.
    bool OpenSurface();
    void CloseSurface();
    // BeginLayer's area for `grid` and `screenArea`, or none when no layer of that grid can be drawn.
    std::optional<SDL_Rect> AreaUnder(const ArtGrid& grid, const SDL_Rect& screenArea) const;
    // The opaque runs of the layer pixels just read into artPixels_ for `area`.
    void FindOpaqueRuns(const SDL_Rect& area);

    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The art-resolution target, kept from frame to frame while its size holds.
    SDL_Texture* art_ = nullptr;
    int artWidth_ = 0;
    int artHeight_ = 0;
    ArtGrid artGrid_;
    bool artUnavailable_ = false;
    std::vector<std::uint32_t> artPixels_;
    // The layer target, as large as the screen, and the part of it the open layer uses.
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    ArtGrid layerGrid_;
    SDL_Rect layerArea_{0, 0, 0, 0};
    std::vector<OpaqueRun> opaqueRuns_;
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
    bool videoStarted_ = false;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
