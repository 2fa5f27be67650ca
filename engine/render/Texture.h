// A texture: RGBA pixels decoded from a PNG or made at run time, uploaded to the renderer on first use.
#pragma once

#include "engine/core/Color.h"
#include "engine/platform/Result.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

// The renderer a texture is uploaded to. The token dies with the renderer, so a texture that outlives
// its renderer knows its upload went with it.
struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    std::weak_ptr<const void> token;
};

class Texture {
public:
    // Decodes PNG data; `name` is what errors call it (the resource path or file).
    static Result<std::shared_ptr<Texture>> FromPng(std::span<const std::byte> bytes, std::string_view name);
    static Result<std::shared_ptr<Texture>> LoadPngFile(const std::filesystem::path& file);
    // A texture of the given size filled with one colour, e.g. the 1x1 white texture of an overlay.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int Width() const;
    int Height() const;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Pixel access with (0, 0) at the bottom left, as texture coordinates count. Out-of-range
    // reads answer clear, writes are ignored. Writes reach the screen at the next draw.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // The pixels, RGBA32, top line first. Owned by the texture.
    const SDL_Surface* Surface() const { return surface_; }

    // The renderer's copy of the texture (nearest-neighbour sampling, alpha blending), made or
    // refreshed on first use after a change. Game thread only; null when the upload fails.
    SDL_Texture* Native(const RenderContext& context);

private:
    Texture(SDL_Surface* surface, std::string name);
    void ReleaseNative();

    SDL_Surface* surface_ = nullptr;
    std::string name_;
    SDL_Texture* native_ = nullptr;
    SDL_Renderer* nativeRenderer_ = nullptr;
    std::weak_ptr<const void> nativeToken_;
    bool dirty_ = true;
};

} // namespace engine
