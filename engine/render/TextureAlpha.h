// Whether a texture's pixels are each fully opaque or fully clear. Drawn with alpha blending, such a
// texture replaces or keeps each pixel under it, whatever was there, so a layer of such pixels can be
// laid over a frame afterwards (ArtLayers.h). The answer rides on the renderer's texture itself, set
// each time its pixels are uploaded, together with a serial number of that upload, so that a drawing
// kept from an earlier frame can tell whether a texture it used still holds the same pixels.
#pragma once

#include <cstdint>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Marks `texture` by what `pixels` (RGBA32, as uploaded to it) hold, under a new upload serial.
void MarkOpaqueOrClear(SDL_Texture* texture, const SDL_Surface* pixels);
// False for a texture never marked.
bool IsOpaqueOrClear(SDL_Texture* texture);
// The serial of the texture's last upload: different for every upload to any texture in this run, 0
// for a texture never marked (whose pixels nothing vouches for).
std::uintptr_t UploadSerial(SDL_Texture* texture);

} // namespace engine
