/*
 * Moves layers between three lists as frames pass: the last frame's, this frame's and spares.
 * During a frame Take or Keep fills this frame's list, and EndFrame then makes it the last frame's
 * and turns what nobody took into spares. Clear empties all three.
 */
#include "engine/render/KeptLayers.h"

#include <algorithm>

namespace engine {
namespace {

// More spare buffers than a frame has layers would only hold memory.
constexpr std::size_t kMaxSpares = 8;

std::size_t PixelsHeld(const std::vector<KeptLayers::Layer>& layers) {
    std::size_t pixels = 0;
    for (const KeptLayers::Layer& layer : layers) {
        pixels += layer.pixels.capacity();
    }
    return pixels;
}

} // namespace

const KeptLayers::Layer* KeptLayers::Take(const std::vector<std::byte>& key) {
    const auto found =
        std::find_if(last_.begin(), last_.end(), [&](const Layer& layer) { return layer.key == key; });
    if (found == last_.end()) {
        return nullptr;
    }
    // The move must come before the erase, which invalidates the iterator. A second Take of the
    // same key finds nothing unless two such layers were kept.
    current_.push_back(std::move(*found));
    last_.erase(found);
    currentPixels_ += current_.back().pixels.size();
    ++taken_;
    return &current_.back();
}

void KeptLayers::Keep(const std::vector<std::byte>& key, const SDL_Rect& area,
                      std::vector<std::uint32_t>& pixels, std::vector<GraphicsDevice::OpaqueRun>* runs) {
    // Taken layers count too: with a budget of 100 and 60 held, 50 more are refused and the
    // caller's buffers stay untouched.
    if (currentPixels_ + pixels.size() > budget_) {
        return;
    }
    Layer layer;
    if (!spare_.empty()) {
        layer = std::move(spare_.back());
        spare_.pop_back();
    }
    layer.key = key;
    layer.area = area;
    layer.pixels.swap(pixels);
    if (runs != nullptr) {
        layer.runs.swap(*runs);
    } else {
        // A reused spare may still hold an older layer's runs.
        layer.runs.clear();
    }
    currentPixels_ += layer.pixels.size();
    current_.push_back(std::move(layer));
}

void KeptLayers::EndFrame() {
    // Spare buffers hold no more than the kept layers may.
    std::size_t sparePixels = PixelsHeld(spare_);
    for (Layer& unused : last_) {
        // Counts capacity, not size, since that is the memory a spare really holds.
        if (spare_.size() < kMaxSpares && sparePixels + unused.pixels.capacity() <= budget_) {
            sparePixels += unused.pixels.capacity();
            spare_.push_back(std::move(unused));
        }
    }
    last_.clear();
    last_.swap(current_);
    currentPixels_ = 0;
    takenLastFrame_ = taken_;
    taken_ = 0;
}

void KeptLayers::Clear() {
    last_.clear();
    current_.clear();
    spare_.clear();
    currentPixels_ = 0;
    takenLastFrame_ = 0;
    taken_ = 0;
}

} // namespace engine
