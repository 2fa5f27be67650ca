#include "engine/render/TextureAlpha.h"

#include <SDL.h>

#include <atomic>
#include <cstddef>

namespace engine {
namespace {

// A texture's user data holds its last upload's mark: the upload's serial number, shifted up by one
// bit, and in the lowest bit whether the pixels are each opaque or clear. Never-marked textures hold
// null, which no mark is, as serials start at one.
std::atomic<std::uintptr_t> lastSerial{0};
constexpr std::uintptr_t kOpaqueOrClearBit = 1;

std::uintptr_t MarkOf(SDL_Texture* texture) {
    return texture ? reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture)) : 0;
}

bool AllOpaqueOrClear(const SDL_Surface* pixels) {
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row =
            static_cast<const Uint8*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x) {
            const Uint8 alpha = row[x * 4 + 3];
            if (alpha != 0 && alpha != 255) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void MarkOpaqueOrClear(SDL_Texture* texture, const SDL_Surface* pixels) {
    if (texture) {
        const std::uintptr_t serial = lastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
        const std::uintptr_t opaque = pixels && AllOpaqueOrClear(pixels) ? kOpaqueOrClearBit : 0;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>((serial << 1) | opaque));
    }
}

bool IsOpaqueOrClear(SDL_Texture* texture) {
    return (MarkOf(texture) & kOpaqueOrClearBit) != 0;
}

std::uintptr_t UploadSerial(SDL_Texture* texture) {
    return MarkOf(texture) >> 1;
}

} // namespace engine
