/*
 * Keeps each texture's pixels in an RGBA32 surface in main memory and copies them to an SDL
 * texture on demand. Loading from a file goes through the in-memory PNG decoder, and both end in
 * one converted surface that the Texture frees. Pixel writes touch only that surface and set
 * dirty_; Native later uploads the whole surface, so many writes between draws cost one upload.
 * The SDL texture belongs to one renderer, which a weak token tracks, and is made anew when
 * another renderer asks.
 */
#include "engine/render/Texture.h"
#include "engine/render/TextureAlpha.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamps before scaling, so 1.5 gives 255, and rounds to nearest: 0.5 becomes 127.5, then 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Flips y because the surface stores its top line first: with height 4, y 0 is row 3. Rows are
// stepped by pitch, which may exceed width x 4. Callers check the range first.
Uint8* PixelAt(SDL_Surface* surface, int x, int yFromBottom) {
    const int row = surface->h - 1 - yFromBottom;
    return static_cast<Uint8*>(surface->pixels) + row * surface->pitch + x * 4;
}

} // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {}

Texture::~Texture() {
    ReleaseNative();
    SDL_FreeSurface(surface_);
}

Result<std::shared_ptr<Texture>> Texture::FromPng(std::span<const std::byte> bytes, std::string_view name) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (!decoded) {
        return Fail(std::string(name) + ": cannot decode PNG: " + IMG_GetError());
    }
    // PixelAt relies on four bytes per pixel in R, G, B, A order, whatever layout the PNG decoded
    // to.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return Fail(std::string(name) + ": cannot convert pixels: " + SDL_GetError());
    }
    return std::shared_ptr<Texture>(new Texture(rgba, std::string(name)));
}

Result<std::shared_ptr<Texture>> Texture::LoadPngFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    SDL_RWops* stream = SDL_RWFromFile(name.c_str(), "rb");
    if (!stream) {
        return Fail(name + ": cannot open: " + SDL_GetError());
    }
    Sint64 size = SDL_RWsize(stream);
    // An unknown (negative) or zero size leaves data empty; that passes the read check below and
    // fails in FromPng instead.
    std::string data(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    const size_t read = data.empty() ? 0 : SDL_RWread(stream, data.data(), 1, data.size());
    SDL_RWclose(stream);
    if (read != data.size()) {
        return Fail(name + ": read error");
    }
    return FromPng(std::as_bytes(std::span(data)), name);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    // Sizes below one are raised, so Create(0, 5) makes a 1x5 texture.
    width = std::max(width, 1);
    height = std::max(height, 1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(surface, "(run-time texture)"));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, fill);
        }
    }
    return texture;
}

int Texture::Width() const {
    return surface_->w;
}
int Texture::Height() const {
    return surface_->h;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return Color{0, 0, 0, 0};
    }
    const Uint8* p = PixelAt(surface_, x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return;
    }
    Uint8* p = PixelAt(surface_, x, y);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    dirty_ = true;
}

SDL_Texture* Texture::Native(const RenderContext& context) {
    // The pointer alone is not enough, since a new renderer may get a dead one's address. Neither
    // token ordering before the other means both share one owner.
    const bool sameRenderer = native_ && nativeRenderer_ == context.renderer && !nativeToken_.expired() &&
                              !context.token.owner_before(nativeToken_) &&
                              !nativeToken_.owner_before(context.token);
    if (sameRenderer && !dirty_) {
        return native_;
    }
    if (sameRenderer) {
        SDL_UpdateTexture(native_, nullptr, surface_->pixels, surface_->pitch);
        // Marked again after each upload, as the new pixels may differ in alpha and need a new
        // serial.
        MarkOpaqueOrClear(native_, surface_);
        dirty_ = false;
        return native_;
    }
    ReleaseNative();
    // Always RGBA32: SDL converts for renderers that want another layout, so updates stay simple.
    native_ = SDL_CreateTexture(context.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                surface_->w, surface_->h);
    // ReleaseNative has already cleared native_, so the next call tries again.
    if (!native_) {
        return nullptr;
    }
    SDL_UpdateTexture(native_, nullptr, surface_->pixels, surface_->pitch);
    MarkOpaqueOrClear(native_, surface_);
    SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native_, SDL_ScaleModeNearest);
    nativeRenderer_ = context.renderer;
    nativeToken_ = context.token;
    dirty_ = false;
    return native_;
}

void Texture::ReleaseNative() {
    // A renderer takes its textures with it when it goes; only a live one still owns ours.
    if (native_ && !nativeToken_.expired()) {
        SDL_DestroyTexture(native_);
    }
    native_ = nullptr;
    nativeRenderer_ = nullptr;
    nativeToken_.reset();
}

} // namespace engine
