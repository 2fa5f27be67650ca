/*
 * Hands out change stamps from one atomic counter, and empties a mesh or measures its x/y bounds.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {

std::uint64_t ChangeStamp::Next() {
    static std::atomic<std::uint64_t> last{0};
    // fetch_add answers the old value, so the first stamp is 1. Relaxed order is enough for unique
    // numbers.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Mesh::Clear() {
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    stamp_.Renew();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    float minX = vertices_[0].x, maxX = minX, minY = vertices_[0].y, maxY = minY;
    for (const Vector3& v : vertices_) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Stored as corner and size: x from -1 to 3 gives width 4.
    bounds_ = {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
