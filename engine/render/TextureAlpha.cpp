#include "engine/render/TextureAlpha.h"

#include <SDL.h>

#include <cstddef>

namespace engine {
namespace {

// The user data of a texture whose pixels are opaque or clear; any other is not.
char opaqueOrClearMark = 0;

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
        SDL_SetTextureUserData(texture, pixels && AllOpaqueOrClear(pixels) ? &opaqueOrClearMark : nullptr);
    }
}

bool IsOpaqueOrClear(SDL_Texture* texture) {
    return texture && SDL_GetTextureUserData(texture) == &opaqueOrClearMark;
}

} // namespace engine
