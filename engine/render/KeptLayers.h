// Layers of the frames before, kept with the pixels they drew, so that a layer made of the very same
// pieces as one of the last frame (the same vertices, fills, clips and texture uploads: its key) is
// laid over the screen again instead of being drawn and read back: on the software renderer a still
// backdrop or a clipped window costs more to draw than to lay over. Each frame keeps the layers it
// drew or reused; the last frame's others give their buffers to the next layers kept.
#pragma once

#include "engine/render/GraphicsDevice.h"

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class KeptLayers {
public:
    struct Layer {
        std::vector<std::byte> key;
        // Where the pixels go: the layer's part of its grid (ArtGrid pixels from the top left).
        SDL_Rect area{0, 0, 0, 0};
        std::vector<std::uint32_t> pixels;
        // The opaque runs of a later layer's pixels (the first layer covers the screen whole).
        std::vector<GraphicsDevice::OpaqueRun> runs;
    };

    // The layer the last frame kept under `key`, now kept by this frame too; null when there is none.
    // The pointer holds until the next Take or Keep.
    const Layer* Take(const std::vector<std::byte>& key);
    // Keeps `pixels` and `runs` (none for a first layer), just read for the layer of `key`, for the
    // next frame, handing back in their place buffers no longer needed (or empty ones). Keeps nothing
    // once this frame's kept layers would hold more than the budget's pixels.
    void Keep(const std::vector<std::byte>& key, const SDL_Rect& area, std::vector<std::uint32_t>& pixels,
              std::vector<GraphicsDevice::OpaqueRun>* runs);
    // Ends a frame drawn in layers: what it kept is what the next one may take.
    void EndFrame();
    // Forgets every kept layer: a frame that was not drawn in layers left nothing to take.
    void Clear();
    void SetBudget(std::size_t pixels) { budget_ = pixels; }

    // Layers taken in the last frame that ended.
    std::size_t TakenLastFrame() const { return takenLastFrame_; }

private:
    std::vector<Layer> last_;
    std::vector<Layer> current_;
    // Buffers of layers no frame keeps any more, for the next layers kept.
    std::vector<Layer> spare_;
    std::size_t budget_ = 0;
    std::size_t currentPixels_ = 0;
    std::size_t taken_ = 0;
    std::size_t takenLastFrame_ = 0;
};

} // namespace engine
